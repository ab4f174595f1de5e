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
#include "engine/data/TextKeyField.h"
#include "engine/data/TreeBuilder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSortingLayersFile = "sortingLayers.json";
constexpr const char* kPhysicsLayersFile = "physicsLayers.json";

// The project's layer lists: read by the render system and the physics world, not as content.
bool IsLayerList(const std::string& file) {
  return file == kSortingLayersFile || file == kPhysicsLayersFile;
}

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

// The keys of the text table, lower-cased and trimmed as the game's lookup compares them (the first
// column of every row after the field line; `#` lines and blank lines are no rows). False when the
// content has no text table.
bool ReadTextKeys(const std::string& dir, std::set<std::string>& keys) {
  std::ifstream in(fs::path(dir) / TextKeyField::kTableFile, std::ios::binary);
  if (!in) return false;
  std::string line;
  bool fieldLine = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).empty() || line.front() == '#') continue;
    if (fieldLine) {
      fieldLine = false;
      continue;
    }
    keys.insert(ToLower(Trim(line.substr(0, line.find('\t')))));
  }
  return true;
}

std::string TextKeyMissing(const std::string& key, const std::set<std::string>& keys, bool table) {
  if (!table) return std::string("no ") + TextKeyField::kTableFile + " in the content";
  if (keys.count(ToLower(Trim(key)))) return {};
  return std::string("no row for it in ") + TextKeyField::kTableFile;
}

// What the content holds that names are looked up in.
struct ContentIndex {
  std::set<std::string> animatorStates;
  std::vector<std::string> objectNames;  // the root names of templates, trimmed
  std::set<std::string> textKeys;
  bool hasTextTable = false;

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
      if (IsLayerList(file)) continue;
      // Templates only: a scene is a list, a data asset has a type.
      nlohmann::json j = ReadJson(dir, file);
      if (!j.is_object() || j.contains("type")) continue;
      auto name = j.find("name");
      if (name != j.end() && name->is_string())
        index.objectNames.emplace_back(Trim(name->get<std::string>()));
    }
    index.hasTextTable = ReadTextKeys(dir, index.textKeys);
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
    case ContentKind::TextKey:
      return TextKeyMissing(n, index.textKeys, index.hasTextTable);
  }
  return "unknown kind of content name";
}

// Follows `steps` from `value` (at `pointer`) and reports each text key found there that the table
// lacks. A step the file does not have is no key: the field keeps its default.
void CheckTextKeyAt(const nlohmann::json& value, const std::vector<std::string>& steps, size_t step,
                    const std::string& file, const std::string& pointer, const ContentIndex& index,
                    std::vector<std::string>& problems) {
  if (step == steps.size()) {
    if (!value.is_string() || Trim(value.get<std::string>()).empty()) return;
    const std::string key = value.get<std::string>();
    const std::string why = TextKeyMissing(key, index.textKeys, index.hasTextTable);
    if (!why.empty())
      problems.push_back(JsonPath::Message(file, pointer, "text key '" + key + "': " + why));
    return;
  }
  if (steps[step] == "*") {
    if (!value.is_array()) return;
    for (size_t i = 0; i < value.size(); ++i)
      CheckTextKeyAt(value[i], steps, step + 1, file, JsonPath::Index(pointer, i), index, problems);
    return;
  }
  if (!value.is_object()) return;
  auto next = value.find(steps[step]);
  if (next != value.end())
    CheckTextKeyAt(*next, steps, step + 1, file, JsonPath::Key(pointer, steps[step]), index,
                   problems);
}

// Every object of the file with a "type" and "fields" (a component or a data asset) whose type has
// text key fields, anywhere in the file.
void CheckTextKeysIn(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                     const std::vector<const TextKeyField*>& fields, const ContentIndex& index,
                     std::vector<std::string>& problems) {
  if (j.is_object()) {
    auto type = j.find("type");
    auto values = j.find("fields");
    if (type != j.end() && type->is_string() && values != j.end())
      for (const TextKeyField* field : fields)
        if (field->type() == type->get<std::string>())
          CheckTextKeyAt(*values, field->steps(), 0, file, JsonPath::Key(pointer, "fields"), index,
                         problems);
    for (auto it = j.begin(); it != j.end(); ++it)
      CheckTextKeysIn(*it, file, JsonPath::Key(pointer, it.key()), fields, index, problems);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      CheckTextKeysIn(j[i], file, JsonPath::Index(pointer, i), fields, index, problems);
  }
}

// A designer value that sets nothing: left out, null, or an empty path.
bool Unset(const nlohmann::json& fields, const std::string& field) {
  auto value = fields.find(field);
  return value == fields.end() || value->is_null() ||
         (value->is_string() && Trim(value->get<std::string>()).empty());
}

// The fields of one component (or data asset) `entry` at `pointer` that `required` needs set.
void CheckRequiredIn(const nlohmann::json& entry, const std::string& file,
                     const std::string& pointer,
                     const std::vector<const RequiredReference*>& required,
                     std::vector<std::string>& problems) {
  auto type = entry.find("type");
  if (type == entry.end() || !type->is_string()) return;
  static const nlohmann::json kNoFields = nlohmann::json::object();
  auto found = entry.find("fields");
  const nlohmann::json& fields = found != entry.end() && found->is_object() ? *found : kNoFields;
  for (const RequiredReference* r : required)
    if (r->type() == type->get<std::string>() && Unset(fields, r->field()))
      problems.push_back(
          JsonPath::Message(file, JsonPath::Key(JsonPath::Key(pointer, "fields"), r->field()),
                            r->type() + " needs " + r->field() + " set (" + r->where() + ")"));
}

// Every component list of the objects in `j`, however deep (children, scene roots).
void CheckRequiredInObjects(const nlohmann::json& j, const std::string& file,
                            const std::string& pointer,
                            const std::vector<const RequiredReference*>& required,
                            std::vector<std::string>& problems) {
  if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      CheckRequiredInObjects(j[i], file, JsonPath::Index(pointer, i), required, problems);
    return;
  }
  if (!j.is_object()) return;
  auto components = j.find("components");
  if (components != j.end() && components->is_array())
    for (size_t i = 0; i < components->size(); ++i)
      CheckRequiredIn((*components)[i], file,
                      JsonPath::Index(JsonPath::Key(pointer, "components"), i), required, problems);
  auto children = j.find("children");
  if (children != j.end())
    CheckRequiredInObjects(*children, file, JsonPath::Key(pointer, "children"), required, problems);
}

}  // namespace

std::vector<std::string> CheckRequiredReferences(
    const std::string& dir, const std::vector<const RequiredReference*>& required) {
  std::vector<std::string> problems;
  if (required.empty()) return problems;
  for (const std::string& file : FilesWith(dir, ".json")) {
    if (IsLayerList(file)) continue;
    const nlohmann::json j = ReadJson(dir, file);
    // A data asset is one typed record; a template is an object tree, a scene a list of them.
    if (j.is_object() && j.contains("type"))
      CheckRequiredIn(j, file, "", required, problems);
    else
      CheckRequiredInObjects(j, file, "", required, problems);
  }
  return problems;
}

std::vector<std::string> CheckContent(const std::string& dir) {
  return OverContent(dir, [&] {
    std::vector<std::string> problems;
    for (const std::string& file : FilesWith(dir, ".json")) {
      // The layer lists are read and checked by the render system and the physics world.
      if (IsLayerList(file)) continue;
      std::vector<std::string> found = CheckContentFile(file);
      problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
  });
}

std::vector<std::string> CheckContentNames(const std::string& dir,
                                           const std::vector<const ContentName*>& names,
                                           std::vector<std::string>* notMadeYet,
                                           const std::vector<const TextKeyField*>& textKeyFields) {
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
    // The keys the content gives to text key fields, in file order after the names.
    if (!textKeyFields.empty())
      for (const std::string& file : FilesWith(dir, ".json")) {
        if (IsLayerList(file)) continue;
        CheckTextKeysIn(ReadJson(dir, file), file, "", textKeyFields, index, problems);
      }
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
