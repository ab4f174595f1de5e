/*
 * Translates between object pointers and the tree and number form used in saves. AddTree and
 * AddObject fill two lookups: places_ from object to number for Encode, and each tree's objects
 * list from number to object for Decode. Both directions need the numbering finished and
 * SetCurrent called first, as a reference into the current tree leaves its name out. A null result
 * with an empty error means a target outside the archive, which is counted and not treated as a
 * failure.
 */
#include "engine/save/ObjectArchiveRefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/TreeRefs.h"

namespace engine {

size_t ObjectArchiveRefs::AddTree(const std::string& name) {
  trees_.push_back({name, {}});
  return trees_.size() - 1;
}

void ObjectArchiveRefs::AddObject(size_t tree, GameObject* object) {
  // The size before the push is the new number, so the first object gets 0. A null object takes a
  // number but has no place to look up.
  if (object) places_[object] = {tree, trees_[tree].objects.size()};
  trees_[tree].objects.push_back(object);
}

void ObjectArchiveRefs::NoteOutside(const std::string& what) {
  if (outsideCount_++ == 0) firstOutside_ = what;
}

nlohmann::json ObjectArchiveRefs::Encode(Object* target, std::string& error) {
  auto* component = dynamic_cast<Component*>(target);
  GameObject* object = component ? component->gameObject() : dynamic_cast<GameObject*>(target);
  if (!object) {
    error = "can't write a reference to this kind of object";
    return nullptr;
  }
  auto it = places_.find(object);
  if (it == places_.end()) {
    NoteOutside(object->name());
    return nullptr;
  }
  nlohmann::json out = nlohmann::json::object();
  // With tree 0 current, object 3 of tree 1, named "dungeon", becomes {"tree": "dungeon",
  // "object": 3}; object 3 of tree 0 is just {"object": 3}.
  if (it->second.tree != current_) out["tree"] = trees_[it->second.tree].name;
  out["object"] = it->second.object;
  if (component && !TreeRefs::EncodeComponent(component, out, error)) return nullptr;
  return out;
}

Object* ObjectArchiveRefs::Decode(const nlohmann::json& value, const std::type_info& expected,
                                  std::string& error) {
  // A value that is not an object yields end() and so shares the error for a missing "object" key.
  auto object = value.is_object() ? value.find("object") : value.end();
  if (object == value.end() || !object->is_number_integer() || object->get<int64_t>() < 0) {
    error = "expected a reference {\"object\": number} or null";
    return nullptr;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    if (key != "tree" && key != "object" && key != "component" && key != "index") {
      error = "unknown key '" + key + "' in a reference (expected tree, object, component, index)";
      return nullptr;
    }
  }
  size_t tree = current_;
  if (auto name = value.find("tree"); name != value.end()) {
    if (!name->is_string()) {
      error = "\"tree\" expects the name of a saved tree";
      return nullptr;
    }
    // The tree count serves as the "not found" mark, since valid indices are below it.
    tree = trees_.size();
    for (size_t i = 0; i < trees_.size(); ++i)
      if (trees_[i].name == name->get<std::string>()) tree = i;
    if (tree == trees_.size()) {
      NoteOutside("tree '" + name->get<std::string>() + "'");
      return nullptr;
    }
  }
  const auto& objects = trees_[tree].objects;
  const auto number = object->get<uint64_t>();
  if (number >= objects.size()) {
    error = "no object " + std::to_string(number) + " in tree '" + trees_[tree].name +
            "' (it has " + std::to_string(objects.size()) + ")";
    return nullptr;
  }
  GameObject* g = objects[number];
  if (!g) {
    error = "object " + std::to_string(number) + " of tree '" + trees_[tree].name +
            "' could not be loaded";
    return nullptr;
  }
  return TreeRefs::DecodeComponent(g, value, expected, g->name(), error);
}

}  // namespace engine
