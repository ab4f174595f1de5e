/*
 * Makes a Template from a JSON object: Create refuses a root of the wrong shape, stores the tree
 * with its path and name, and hands it out only if TreeBuilder::Check finds no problem.
 */
#include "engine/data/Template.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonPath.h"
#include "engine/data/TreeBuilder.h"

namespace engine {

Template::~Template() = default;

std::shared_ptr<Template> Template::Create(const std::string& path, nlohmann::json root,
                                           std::vector<std::string>& errors) {
  if (!root.is_object()) {
    errors.push_back(JsonPath::Message(path, "", "expected a template object"));
    return nullptr;
  }
  if (root.contains("template")) {
    errors.push_back(JsonPath::Message(path, "/template",
                                       "the root of a template file can't be a template instance"));
    return nullptr;
  }
  std::shared_ptr<Template> t(new Template());
  t->root_ = std::make_unique<nlohmann::json>(std::move(root));
  t->SetPath(path);
  auto name = t->root_->find("name");
  // A name that is missing or not a string falls back here without an error of its own.
  t->name_ = name != t->root_->end() && name->is_string() ? name->get<std::string>() : "GameObject";
  // Reads the stored tree, because the parameter has been moved from.
  std::vector<std::string> found = TreeBuilder::Check(*t->root_, false, path, AssetRefs::Defer);
  if (!found.empty()) {
    errors.insert(errors.end(), found.begin(), found.end());
    return nullptr;
  }
  return t;
}

}  // namespace engine
