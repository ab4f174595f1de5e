// Writes whole object trees for a save file, ready for the file to store each under its key.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/JsonTape.h"

namespace engine {

class GameObject;

/// Saves objects with their descendants and the persisted fields of their components (every
/// described field not marked kNoSave), made by the code that saves a file and dropped after it.
/// Each tree becomes one JSON value in the tree format of templates (content/README.md) with these
/// differences: an object made from a template also holds "template" (its path), so a load
/// re-creates it from there; fields carry saved values only; references are in the form of
/// ObjectArchiveRefs, so they may point into any tree of the same archive; assets are written by
/// their content path. A reference to an object outside every tree is written as null and noted
/// in the log once per Write.
class ObjectArchiveWriter {
 public:
  /// Adds a tree under `name`, unique in this archive (the save file's key for it). Refuses, with
  /// a logged error, a null or destroyed root and a name already added.
  bool Add(const std::string& name, GameObject* root);

  /// Writes every tree added, one value each, in the order they were added. What can be written
  /// is written; every problem (a component of an unregistered type, which is left out; an asset
  /// made in code, written as null) is logged and kept in errors(). The same as Finish(Take()).
  std::vector<nlohmann::ordered_json> Write();

  /// The trees as read from the objects, in the order added, not yet built.
  struct Taken {
    std::vector<JsonTape> trees;
    /// The template path of every object of each tree, in number order ("" for none).
    std::vector<std::vector<std::string>> templates;
  };
  /// The part of Write that reads the objects (main thread), logging and keeping its problems
  /// as Write does. A save takes the trees in its frame and leaves the rest to its writer thread.
  Taken Take();
  /// What Write returns, from what Take returned. Reads no object, so any thread may run it.
  static std::vector<nlohmann::ordered_json> Finish(Taken taken);

  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct Tree {
    std::string name;
    GameObject* root = nullptr;
  };
  std::vector<Tree> trees_;
  std::vector<std::string> errors_;
};

}  // namespace engine
