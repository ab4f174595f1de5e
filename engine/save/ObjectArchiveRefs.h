// References between the object trees of one save: by tree name and object number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/RefCodec.h"

namespace engine {

class GameObject;

/// The reference form of saved trees. Objects are numbered per tree in the order they are written
/// (depth first, parents before children, the root 0), so a reference reads
///   {"object": 4}                                  an object of the same tree
///   {"tree": "dungeon", "object": 0}               an object of another tree of the archive
///   {"object": 4, "component": "Glow", "index": 1} a component on it (index as in TreeRefs)
/// The writer numbers every tree before any is written, and the reader builds every tree before
/// any field is read, so references may point forwards and across trees. A target outside every
/// tree of the archive, and a tree the reader was not given, read as null: these are counted and
/// the caller notes them once; anything else that does not resolve is an error. A saved object the
/// reader can't build keeps its number (as null), so the numbers after it stay right; a tree whose
/// shape itself was damaged (a list of children replaced) can misplace the references after it,
/// which the field types still check.
class ObjectArchiveRefs final : public RefCodec {
 public:
  /// Numbers a tree (writing) or receives its objects in number order (reading, null for a saved
  /// object that could not be built). Returns the tree's index.
  size_t AddTree(const std::string& name);
  void AddObject(size_t tree, GameObject* object);
  const std::vector<GameObject*>& Objects(size_t tree) const { return trees_[tree].objects; }
  /// The tree whose fields are being written or read: references without "tree" are into it.
  void SetCurrent(size_t tree) { current_ = tree; }

  nlohmann::json Encode(Object* target, std::string& error) override;
  Object* Decode(const nlohmann::json& value, const std::type_info& expected,
                 std::string& error) override;

  /// References that read or were written as null because their target is not in the archive,
  /// with the name of the first (an object's name, or a tree's).
  size_t outsideCount() const { return outsideCount_; }
  const std::string& firstOutside() const { return firstOutside_; }

 private:
  struct Tree {
    std::string name;
    std::vector<GameObject*> objects;
  };
  struct Place {
    size_t tree = 0;
    size_t object = 0;
  };
  void NoteOutside(const std::string& what);

  std::vector<Tree> trees_;
  std::unordered_map<const GameObject*, Place> places_;
  size_t current_ = 0;
  size_t outsideCount_ = 0;
  std::string firstOutside_;
};

}  // namespace engine
