// References by path inside one object tree: the form templates and scene files use.
#pragma once

#include "engine/data/RefCodec.h"

namespace engine {

class Component;
class GameObject;

/// Writes and reads {"ref": "Hilt/Gem"} for an object ({"ref": ""} is the root itself) and
/// {"ref": "Hilt", "component": "Glow", "index": 1} for a component, where index counts the
/// components of that type on the object (0 when left out). A path is the chain of child names
/// from the root; each step takes the first child with that name, so the writer refuses a target
/// that an earlier namesake hides, and anything outside the tree.
class TreeRefs final : public RefCodec {
 public:
  explicit TreeRefs(GameObject* root) : root_(root) {}
  nlohmann::json Encode(Object* target, std::string& error) override;
  Object* Decode(const nlohmann::json& value, const std::type_info& expected,
                 std::string& error) override;

  /// The part of a reference that picks a component on its object, shared by every codec that
  /// names components this way: sets "component" (and "index" past the first of its type) in
  /// `out`. False, with `error` set, for a component of an unregistered type.
  static bool EncodeComponent(const Component* component, nlohmann::json& out, std::string& error);
  /// What `value` names on `object`: the object itself, or the component its "component" and
  /// "index" pick, checked against `expected` as Decode does. `label` names the object in
  /// messages. Null with `error` set when it names nothing fitting.
  static Object* DecodeComponent(GameObject* object, const nlohmann::json& value,
                                 const std::type_info& expected, const std::string& label,
                                 std::string& error);

 private:
  GameObject* root_;
};

}  // namespace engine
