// How references to game objects and components are written into JSON and read back.
#pragma once

#include <string>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;

/// A policy handed to the JSON field visitors. Templates refer by path inside their own tree
/// (TreeRefs); copies of live objects refer by instance (inside Instantiate); the save library
/// brings its own. Both calls report a problem through `error` (left empty on success).
class RefCodec {
 public:
  virtual ~RefCodec() = default;
  /// The JSON for a non-null target.
  virtual nlohmann::json Encode(Object* target, std::string& error) = 0;
  /// The target a non-null JSON value names; null with `error` set when it names nothing or
  /// plainly not an `expected` (a component where a game object is wanted, say). Finer type
  /// checks are left to the field, which knows the C++ type.
  virtual Object* Decode(const nlohmann::json& value, const std::type_info& expected,
                         std::string& error) = 0;
};

}  // namespace engine
