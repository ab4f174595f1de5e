// Writes a live object tree in the tree format of templates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"
#include "engine/data/JsonTape.h"

namespace engine {

class Component;
class GameObject;
class RefCodec;

/// Writes an object, its descendants and the described fields of their components as one
/// template tree (content/README.md), every value included. Components of unregistered types
/// can't be written: they are left out and reported. One writer per tree.
class TreeWriter {
 public:
  struct Options {
    /// Null: references are paths inside the tree (TreeRefs), as template files hold them.
    RefCodec* refs = nullptr;
    /// When set, assets are written as indices into it (see JsonWriteOptions).
    std::vector<std::shared_ptr<Asset>>* assetTable = nullptr;
    uint32_t skipFlags = kNoTemplate;
  };
  /// A written object, in the order of writing (depth first, parents before children), with
  /// the components written for it, in order.
  struct Written {
    GameObject* object = nullptr;
    std::vector<Component*> components;
  };

  explicit TreeWriter(Options options);
  ~TreeWriter();

  /// The tree as one JSON object; null when `root` is null or destroyed.
  nlohmann::json Write(GameObject* root);
  /// What Write returns, not yet built: the part that reads the objects, recorded onto `into`
  /// (empty; reserved by the caller, say). Its Build (any thread) makes the object; a null or
  /// destroyed root records an empty one.
  JsonTape Record(GameObject* root, JsonTape into = {});

  const std::vector<Written>& written() const { return written_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  // Writes the object into the innermost object open on `tape`.
  void WriteNode(JsonTape& tape, GameObject* g, const std::string& label,
                 const std::string& pointer);

  Options options_;
  RefCodec* refs_ = nullptr;
  std::vector<Written> written_;
  std::vector<std::string> errors_;
};

}  // namespace engine
