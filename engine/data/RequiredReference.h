// Designer references the game can't do without, so that the content check can name every
// template, scene or data asset that leaves one unset.
#pragma once

#include <source_location>
#include <string>
#include <vector>

namespace engine {

/// A field of a component or data asset type that the content must set, declared once at
/// namespace scope beside the type that needs it:
///   const engine::RequiredReference kIntentIcon{"Enemy", "enemyIntentPrefab"};
/// `type` is the type as content files name it, `field` the field as its description names it.
/// Every declaration joins a registry that lives as long as the program; `pocketdelve
/// --check-content` reports each component (or data asset) of that type in a content file whose
/// field is left out, `null` or "" (the type's default, which for a reference is none), with the
/// file and the field's JSON path.
class RequiredReference {
 public:
  RequiredReference(const char* type, const char* field,
                    std::source_location where = std::source_location::current());
  ~RequiredReference();
  RequiredReference(const RequiredReference&) = delete;
  RequiredReference& operator=(const RequiredReference&) = delete;

  const std::string& type() const { return type_; }
  const std::string& field() const { return field_; }
  /// Where it is declared, as for ContentName ("combat/Enemy.cpp:40").
  std::string where() const;

  /// Every reference declared in the linked program, in the order of construction.
  static const std::vector<const RequiredReference*>& All();

 private:
  std::string type_;
  std::string field_;
  std::source_location where_;
};

}  // namespace engine
