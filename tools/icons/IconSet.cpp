#include "tools/icons/IconSet.h"

#include <nlohmann/json.hpp>

#include "tools/placeholder/ToolFiles.h"

namespace tools {

bool IconSet::Parse(const std::string& text, const std::string& source, std::string& error) {
  icons_.clear();
  aliases_.clear();
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = source + ": not a JSON object";
    return false;
  }
  if (!doc.contains("icons") || !doc["icons"].is_object()) {
    error = source + ": /icons: expected an object of icons";
    return false;
  }
  // Sizes given at the top apply to every icon that gives none of its own.
  auto number = [](const nlohmann::json& o, const char* key, double fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<double>() : fallback;
  };
  Icon defaults;
  defaults.left = number(doc, "left", 0);
  defaults.top = number(doc, "top", 0);
  defaults.width = number(doc, "width", 16);
  defaults.height = number(doc, "height", defaults.width);
  for (const auto& [name, value] : doc["icons"].items()) {
    if (!value.is_object() || !value.contains("body") || !value["body"].is_string()) {
      error = source + ": /icons/" + name + ": expected an object with a \"body\" text";
      return false;
    }
    Icon icon = defaults;
    icon.body = value["body"].get<std::string>();
    icon.left = number(value, "left", icon.left);
    icon.top = number(value, "top", icon.top);
    icon.width = number(value, "width", icon.width);
    icon.height = number(value, "height", icon.height);
    icons_.emplace(name, std::move(icon));
  }
  // An alias that turns, flips or resizes its parent would need that applied; only plain ones
  // are offered.
  if (auto it = doc.find("aliases"); it != doc.end() && it->is_object()) {
    for (const auto& [name, value] : it->items()) {
      if (value.is_object() && value.size() == 1 && value.contains("parent") &&
          value["parent"].is_string())
        aliases_.emplace(name, value["parent"].get<std::string>());
    }
  }
  return true;
}

bool IconSet::Load(const std::string& path, std::string& error) {
  std::string text;
  return ToolFiles::Read(path, text, error) && Parse(text, path, error);
}

const IconSet::Icon* IconSet::Find(const std::string& name) const {
  std::string current = name;
  // A chain of aliases ends at an icon; a loop (a broken set) ends after a few steps.
  for (int step = 0; step < 8; ++step) {
    if (auto it = icons_.find(current); it != icons_.end()) return &it->second;
    auto alias = aliases_.find(current);
    if (alias == aliases_.end()) return nullptr;
    current = alias->second;
  }
  return nullptr;
}

}  // namespace tools
