// Loads whole object trees from a save file, re-creating template instances and references.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class ObjectArchiveRefs;
class Template;
class Transform;

/// Loads what ObjectArchiveWriter wrote, made by the code that loads a file and dropped after it.
/// Every tree of one archive goes in through one Read, so references between them resolve.
///
/// A saved object made from a template is instantiated from it and then given its saved state; a
/// template that no longer loads is reported and the object is built from its saved state alone.
/// A tree loads either as a new object or into an existing one, which becomes the tree's root:
///  - its children are matched to the saved children by name and template, in order among
///    namesakes (the second saved "Slot" takes the second existing "Slot"); a saved child with no
///    match is created; an existing child with no saved counterpart is destroyed; the children end
///    in their saved order;
///  - components likewise by type, in order among their kind; missing ones are added, and those of
///    registered types that the save does not hold are destroyed (unregistered ones, which no save
///    can hold, are left);
///  - name, active flag, tag, layer, transform and saved fields are set; fields that saves do not
///    carry (kNoSave) keep their current values, and on new objects their template's or type's
///    defaults.
/// Creation hooks run once everything of every tree exists and holds its fields. A component
/// that existed before and whose saved enabled flag differs gets its enable or disable hook after
/// that. Problems are logged, one line each with the tree and JSON path, and kept in errors(): an
/// unknown template or component type, a reference that does not resolve, a value of the wrong
/// JSON type, an unknown key. The rest loads. A reference into a tree that this Read was not
/// given reads as null, noted once in the log.
class ObjectArchiveReader {
 public:
  ObjectArchiveReader();
  ~ObjectArchiveReader();

  /// Adds a saved tree under its name in the archive. It loads into `target` when given, else
  /// into a new object under `parent` (null: a root of the active scene).
  void Add(const std::string& name, const nlohmann::ordered_json& saved,
           GameObject* target = nullptr, Transform* parent = nullptr);

  /// Loads every tree added. True when nothing went wrong.
  bool Read();

  /// The object a tree loaded into: its target or the new object; null when nothing was built.
  GameObject* Root(const std::string& name) const;
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct Tree;
  struct PendingFields;
  struct Toggle;
  GameObject* BuildNode(size_t tree, const nlohmann::json& node, const std::string& pointer,
                        GameObject* existing, Transform* parent, bool fresh);
  GameObject* FromTemplate(size_t tree, const std::string& path, const std::string& pointer,
                           Transform* parent);
  void MatchComponents(size_t tree, GameObject* g, const nlohmann::json& list,
                       const std::string& pointer, bool fresh);
  void MatchChildren(size_t tree, GameObject* g, const nlohmann::json& list,
                     const std::string& pointer, bool fresh);
  void FillFields();
  void Report(size_t tree, const std::string& pointer, const std::string& message);

  std::vector<Tree> trees_;
  std::unique_ptr<ObjectArchiveRefs> refs_;
  std::vector<PendingFields> pending_;
  std::vector<Toggle> toggles_;
  std::unordered_map<std::string, std::shared_ptr<Template>> templates_;
  std::vector<std::string> errors_;
};

}  // namespace engine
