/*
 * Converts between live object pointers and JSON references made of child names below root_.
 * Encode climbs from the target to the root collecting names, then adds the component part; Decode
 * follows the path down and lets DecodeComponent pick the object or one of its components. Both
 * directions must agree on two rules: a name means the first live child that has it, and an index
 * counts live components of exactly the same type. Failures return null or false with the reason
 * in error.
 */
#include "engine/data/TreeRefs.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/TypeLabel.h"

namespace engine {
namespace {

// The first live child of `parent` with this name, as Transform::Find takes it.
Transform* FirstNamed(const Transform* parent, const std::string& name) {
  // Destroyed children may still be listed; skipping them lets a live sibling of the same name be
  // found.
  for (Transform* c : parent->children())
    if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == name) return c;
  return nullptr;
}

}  // namespace

nlohmann::json TreeRefs::Encode(Object* target, std::string& error) {
  // A component is written as its object's path plus a component part. A null target fails both
  // casts and ends in the error below.
  auto* component = dynamic_cast<Component*>(target);
  GameObject* object = component ? component->gameObject() : dynamic_cast<GameObject*>(target);
  if (!object || !root_) {
    error = "can't write a reference to this kind of object";
    return nullptr;
  }
  std::vector<std::string> names;
  const GameObject* g = object;
  // Climbs until it meets root_ or an object without a parent; the test after the loop tells the
  // two apart.
  for (; g && g != root_; g = g->ParentObject()) {
    if (!g->ParentObject()) break;  // reached another root: outside the tree
    const std::string& name = g->name();
    // A '/' in a name would read back as two steps of the path.
    if (name.find('/') != std::string::npos) {
      error = "can't refer to '" + name + "': its name holds a '/'";
      return nullptr;
    }
    // Reading takes the first child of a name, so with two siblings called "Gem" a path to the
    // second would come back as the first.
    if (FirstNamed(g->ParentObject()->transform(), name) != g->transform()) {
      error = "can't refer to '" + name + "': an earlier sibling has the same name";
      return nullptr;
    }
    names.push_back(name);
  }
  if (g != root_) {
    error = "refers to '" + object->name() + "', which is outside the tree being written";
    return nullptr;
  }
  // Names were collected from the target upwards, so "Gem", "Hilt" becomes "Hilt/Gem". The root
  // itself collects none and gives "".
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += *it;
  }
  nlohmann::json out = {{"ref", path}};
  if (component && !EncodeComponent(component, out, error)) return nullptr;
  return out;
}

bool TreeRefs::EncodeComponent(const Component* component, nlohmann::json& out,
                               std::string& error) {
  const ComponentType* type = TypeRegistry::Of(typeid(*component));
  if (!type || type->name.empty()) {
    error = "refers to a component of an unregistered type";
    return false;
  }
  // Counts the live components of the same exact type that stand before this one. On an object
  // with Glow, Rim, Glow the second Glow gets 1; an index of 0 is left out.
  int index = 0;
  for (auto& c : component->gameObject()->RawComponents()) {
    if (c.get() == component) break;
    if (!c->IsDestroyed() && typeid(*c) == typeid(*component)) ++index;
  }
  out["component"] = type->name;
  if (index > 0) out["index"] = index;
  return true;
}

Object* TreeRefs::Decode(const nlohmann::json& value, const std::type_info& expected,
                         std::string& error) {
  if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
    error = "expected a reference {\"ref\": \"path/in/tree\"} or null";
    return nullptr;
  }
  // One unexpected key fails the whole reference, so a misspelt "index" can't quietly pick the
  // first component.
  for (auto& [key, v] : value.items()) {
    (void)v;
    if (key != "ref" && key != "component" && key != "index") {
      error = "unknown key '" + key + "' in a reference (expected ref, component, index)";
      return nullptr;
    }
  }
  const std::string path = value["ref"].get<std::string>();
  // An empty path means the root. A null root ends in the same error as a path that leads nowhere.
  GameObject* object = root_;
  if (!path.empty()) {
    Transform* t = root_ ? root_->transform()->Find(path) : nullptr;
    object = t ? t->gameObject() : nullptr;
  }
  if (!object) {
    error = "no object at '" + path + "' in the tree";
    return nullptr;
  }
  return DecodeComponent(object, value, expected, path.empty() ? object->name() : path, error);
}

Object* TreeRefs::DecodeComponent(GameObject* object, const nlohmann::json& value,
                                  const std::type_info& expected, const std::string& label,
                                  std::string& error) {
  // An expected type of plain Object accepts either form, an object or a component; GameObject
  // refuses "component", and other types require it.
  const bool wantsObject = expected == typeid(GameObject);
  const bool wantsComponent = !wantsObject && expected != typeid(Object);
  if (wantsObject && value.contains("component")) {
    error = "expected a reference to a GameObject, not to a component";
    return nullptr;
  }
  if (wantsComponent && !value.contains("component")) {
    error = "expected a reference to a " + TypeLabel(expected) +
            " component: name it with \"component\"";
    return nullptr;
  }
  if (!value.contains("component")) {
    if (value.contains("index")) {
      error = "\"index\" needs a \"component\"";
      return nullptr;
    }
    return object;
  }
  if (!value["component"].is_string()) {
    error = "\"component\" expects a component type name";
    return nullptr;
  }
  const std::string typeName = value["component"].get<std::string>();
  const ComponentType* type = TypeRegistry::Find(typeName);
  if (!type) {
    error = "unknown component type '" + typeName + "'";
    return nullptr;
  }
  int64_t index = 0;
  if (value.contains("index")) {
    if (!value["index"].is_number_integer() || value["index"].get<int64_t>() < 0) {
      error = "\"index\" expects a whole number from 0";
      return nullptr;
    }
    index = value["index"].get<int64_t>();
  }
  // Counts as EncodeComponent does, so indices survive a round trip. The comparison uses the count
  // before this match: for index 1 the first match compares 0 and is passed over, the second
  // compares 1 and is returned.
  int64_t seen = 0;
  for (auto& c : object->RawComponents()) {
    if (c->IsDestroyed() || std::type_index(typeid(*c)) != type->type) continue;
    if (seen++ == index) return c.get();
  }
  error = "object '" + label + "' has no " + typeName + " component" +
          (index > 0 ? " number " + std::to_string(index) : std::string());
  return nullptr;
}

}  // namespace engine
