/*
 * Saves live object trees in two steps, so that only the first one touches the objects. Take
 * numbers every tree, then records each one on a JsonTape and copies its template paths in number
 * order. Finish builds JSON from the tapes and puts the paths back by walking the nodes in that
 * same order. Number, TreeWriter and MarkTemplates must therefore agree on depth-first order and
 * on which objects are left out.
 */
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

// Uses one entry per node, parent before children; `next` is shared by the whole recursion. For a
// root with children A and B, where A has a child A1, entries 0 to 3 belong to root, A, A1 and B.
void MarkTemplates(json& node, const std::vector<std::string>& templates, size_t& next) {
  if (next >= templates.size()) return;
  const std::string& path = templates[next++];
  if (!path.empty()) node["template"] = path;
  for (json& child : node["children"]) MarkTemplates(child, templates, next);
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
  // The root is kept as a plain pointer, so it has to stay alive until Take has read it.
  trees_.push_back({name, root});
  return true;
}

std::vector<nlohmann::ordered_json> ObjectArchiveWriter::Write() { return Finish(Take()); }

std::vector<nlohmann::ordered_json> ObjectArchiveWriter::Finish(Taken taken) {
  std::vector<nlohmann::ordered_json> out;
  out.reserve(taken.trees.size());
  for (size_t i = 0; i < taken.trees.size(); ++i) {
    // Building uses up the tape, which is why Finish takes its argument by value.
    json tree = std::move(taken.trees[i]).Build();
    size_t next = 0;
    if (i < taken.templates.size()) MarkTemplates(tree, taken.templates[i], next);
    out.emplace_back(tree);
  }
  return out;
}

ObjectArchiveWriter::Taken ObjectArchiveWriter::Take() {
  ObjectArchiveRefs refs;
  // All trees are numbered before any is recorded, so that a field in the first tree can refer to
  // an object in the last.
  for (const Tree& t : trees_) Number(refs, refs.AddTree(t.name), t.root);

  Taken out;
  out.trees.reserve(trees_.size());
  for (size_t i = 0; i < trees_.size(); ++i) {
    refs.SetCurrent(i);
    TreeWriter::Options o;
    o.refs = &refs;
    o.skipFlags = kNoSave;
    TreeWriter writer(o);
    // Room for what a saved object takes at most, about (an item: a hundred steps, most of a
    // kilobyte of names), so that the tape is not moved as it grows.
    JsonTape tape;
    tape.Reserve(128 * refs.Objects(i).size(), 1024 * refs.Objects(i).size());
    out.trees.push_back(writer.Record(trees_[i].root, std::move(tape)));
    for (const std::string& e : writer.errors()) {
      errors_.push_back("ObjectArchive: tree '" + trees_[i].name + "': " + e);
      Log::Error(errors_.back());
    }
    std::vector<std::string>& templates = out.templates.emplace_back();
    templates.reserve(refs.Objects(i).size());
    // The paths are copied as strings, which lets Finish run without reading a GameObject.
    for (const GameObject* g : refs.Objects(i)) templates.push_back(g->templatePath());
  }
  if (refs.outsideCount() > 0)
    Log::Warn("ObjectArchive: " + std::to_string(refs.outsideCount()) +
              " reference(s) to objects outside the saved trees are saved as null (the first to '" +
              refs.firstOutside() + "')");
  return out;
}

}  // namespace engine
