#include "engine/data/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void AddLines(std::vector<std::string>& out, const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> CheckContent(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {dir + ": no such content folder"};

  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".json") files.push_back(fs::relative(it->path(), dir, ec).generic_string());
  }
  std::sort(files.begin(), files.end());

  std::optional<Engine> own;
  if (!Engine::Exists()) {
    EngineOptions options;
    options.contentDir = dir;
    own.emplace(options);
  }
  AssetDatabase::Override database(dir);
  std::vector<std::string> problems;
  for (const std::string& file : files) {
    AssetLoadResult r = AssetDatabase::TryLoad(file);
    if (!r.asset) {
      AddLines(problems, r.error);
      continue;
    }
    std::vector<std::string> found;
    if (auto* t = dynamic_cast<Template*>(r.asset.get()))
      found = TreeBuilder::Check(t->root(), false, file, AssetRefs::Load);
    else if (auto* s = dynamic_cast<SceneFile*>(r.asset.get()))
      found = TreeBuilder::Check(s->roots(), true, file, AssetRefs::Load);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace engine
