#include "engine/data/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Text.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentName.h"
#include "engine/data/DataAsset.h"
#include "engine/data/JsonPath.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSortingLayersFile = "sortingLayers.json";

void AddLines(std::vector<std::string>& out, const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// The content paths of the files under `dir` with this extension (lower case, with the dot),
// sorted.
std::vector<std::string> FilesWith(const std::string& dir, const std::string& extension) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (ToLower(it->path().extension().string()) == extension)
      files.push_back(fs::relative(it->path(), dir, ec).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The JSON of a content file, or null when it can't be read or parsed (the file check reports
// that).
nlohmann::json ReadJson(const std::string& dir, const std::string& file) {
  std::ifstream in(fs::path(dir) / file);
  return nlohmann::json::parse(in, nullptr, false);
}

// Runs `check` with the content under `dir` as the current database (a cache of its own), inside
// the running engine or a headless one made for the check.
template <class Check>
std::vector<std::string> OverContent(const std::string& dir, Check check) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {dir + ": no such content folder"};
  std::optional<Engine> own;
  if (!Engine::Exists()) {
    EngineOptions options;
    options.contentDir = dir;
    own.emplace(options);
  }
  AssetDatabase::Override database(dir);
  return check();
}

// What the content holds that names are looked up in.
struct ContentIndex {
  std::set<std::string> animatorStates;
  std::vector<std::string> objectNames;  // the root names of templates, trimmed

  static ContentIndex Of(const std::string& dir) {
    ContentIndex index;
    for (const std::string& file : FilesWith(dir, ".controller")) {
      nlohmann::json j = ReadJson(dir, file);
      if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) continue;
      for (const auto& layer : j["layers"]) {
        if (!layer.is_object() || !layer.contains("states") || !layer["states"].is_array())
          continue;
        for (const auto& state : layer["states"])
          if (state.is_object() && state.contains("name") && state["name"].is_string())
            index.animatorStates.insert(state["name"].get<std::string>());
      }
    }
    for (const std::string& file : FilesWith(dir, ".json")) {
      if (file == kSortingLayersFile) continue;
      // Templates only: a scene is a list, a data asset has a type.
      nlohmann::json j = ReadJson(dir, file);
      if (!j.is_object() || j.contains("type")) continue;
      auto name = j.find("name");
      if (name != j.end() && name->is_string())
        index.objectNames.emplace_back(Trim(name->get<std::string>()));
    }
    return index;
  }
};

bool HasFile(const std::string& path) { return !AssetDatabase::Current().FindFile(path).empty(); }

// Why `name` is not in the content, or empty when it is.
std::string Missing(const ContentName& name, const ContentIndex& index) {
  const std::string& n = name.str();
  switch (name.kind()) {
    case ContentKind::Sound:
      for (const char* ext : {".wav", ".ogg", ".mp3"})
        if (HasFile("sounds/" + n + ext)) return {};
      return "no sounds/" + n + ".wav, .ogg or .mp3";
    case ContentKind::AnimatorState:
      return index.animatorStates.count(n) ? "" : "no state of that name in any .controller file";
    case ContentKind::WindowTemplate:
      if (HasFile(n + ".json") || HasFile(n + ".prefab.json")) return {};
      return "no " + n + ".json" + (n.ends_with(".prefab") ? "" : " or " + n + ".prefab.json");
    case ContentKind::ItemName: {
      const std::string_view wanted = Trim(n);
      for (const std::string& object : index.objectNames)
        if (EqualsIgnoreCase(object, wanted)) return {};
      return "no template whose root object has that name";
    }
  }
  return "unknown kind of content name";
}

}  // namespace

std::vector<std::string> CheckContent(const std::string& dir) {
  return OverContent(dir, [&] {
    std::vector<std::string> problems;
    for (const std::string& file : FilesWith(dir, ".json")) {
      // The sorting layers' list is the render system's, which reads and checks it at start.
      if (file == kSortingLayersFile) continue;
      std::vector<std::string> found = CheckContentFile(file);
      problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
  });
}

std::vector<std::string> CheckContentNames(const std::string& dir,
                                           const std::vector<const ContentName*>& names,
                                           std::vector<std::string>* notMadeYet) {
  auto sorted = [](std::vector<std::string>& lines) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  };
  return OverContent(dir, [&] {
    const ContentIndex index = ContentIndex::Of(dir);
    std::vector<std::string> problems, pending;
    for (const ContentName* name : names) {
      const std::string label = std::string(ContentName::KindLabel(name->kind())) + " '" +
                                name->str() + "' (" + name->where() + ")";
      const std::string why = Missing(*name, index);
      if (name->status() == ContentStatus::Made && !why.empty())
        problems.push_back(label + ": " + why);
      else if (name->status() == ContentStatus::NotMadeYet && why.empty())
        problems.push_back(label + ": the content has it now; drop the NotMadeYet mark");
      else if (!why.empty())
        pending.push_back(label);
    }
    sorted(problems);
    sorted(pending);
    if (notMadeYet) *notMadeYet = std::move(pending);
    return problems;
  });
}

std::vector<std::string> CheckContentFile(const std::string& file) {
  AssetLoadResult r = AssetDatabase::TryLoad(file);
  std::vector<std::string> problems;
  if (!r.asset) {
    AddLines(problems, r.error);
    return problems;
  }
  if (auto* t = dynamic_cast<Template*>(r.asset.get())) {
    if (t->root().empty())
      return {JsonPath::Message(file, "", "the template holds no object (the file is {})")};
    return TreeBuilder::Check(t->root(), false, file, AssetRefs::Load);
  }
  if (auto* s = dynamic_cast<SceneFile*>(r.asset.get()))
    return TreeBuilder::Check(s->roots(), true, file, AssetRefs::Load);
  if (auto* d = dynamic_cast<DataAsset*>(r.asset.get())) return d->missingMedia();
  return problems;
}

}  // namespace engine
