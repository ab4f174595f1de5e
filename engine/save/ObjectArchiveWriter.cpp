#include "engine/save/ObjectArchiveWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TreeWriter.h"
#include "engine/save/ObjectArchiveRefs.h"

namespace engine {
namespace {

using nlohmann::json;

// Numbers the live objects of a tree in the order TreeWriter writes them.
void Number(ObjectArchiveRefs& refs, size_t tree, GameObject* g) {
  refs.AddObject(tree, g);
  for (Transform* t : g->transform()->children())
    if (!t->gameObject()->IsDestroyed()) Number(refs, tree, t->gameObject());
}

void MarkTemplates(json& node, const std::vector<GameObject*>& objects, size_t& next) {
  if (next >= objects.size()) return;
  const std::string& path = objects[next++]->templatePath();
  if (!path.empty()) node["template"] = path;
  for (json& child : node["children"]) MarkTemplates(child, objects, next);
}

}  // namespace

bool ObjectArchiveWriter::Add(const std::string& name, GameObject* root) {
  std::string error;
  if (!root || root->IsDestroyed())
    error = "ObjectArchive: can't save tree '" + name + "': its object is null or destroyed";
  for (const Tree& t : trees_)
    if (t.name == name) error = "ObjectArchive: a tree named '" + name + "' is already saved";
  if (!error.empty()) {
    Log::Error(error);
    errors_.push_back(error);
    return false;
  }
  trees_.push_back({name, root});
  return true;
}

std::vector<nlohmann::ordered_json> ObjectArchiveWriter::Write() {
  ObjectArchiveRefs refs;
  for (const Tree& t : trees_) Number(refs, refs.AddTree(t.name), t.root);

  std::vector<nlohmann::ordered_json> out;
  out.reserve(trees_.size());
  for (size_t i = 0; i < trees_.size(); ++i) {
    refs.SetCurrent(i);
    TreeWriter::Options o;
    o.refs = &refs;
    o.skipFlags = kNoSave;
    TreeWriter writer(o);
    json tree = writer.Write(trees_[i].root);
    for (const std::string& e : writer.errors()) {
      errors_.push_back("ObjectArchive: tree '" + trees_[i].name + "': " + e);
      Log::Error(errors_.back());
    }
    size_t next = 0;
    MarkTemplates(tree, refs.Objects(i), next);
    out.emplace_back(std::move(tree));
  }
  if (refs.outsideCount() > 0)
    Log::Warn("ObjectArchive: " + std::to_string(refs.outsideCount()) +
              " reference(s) to objects outside the saved trees are saved as null (the first to '" +
              refs.firstOutside() + "')");
  return out;
}

}  // namespace engine
