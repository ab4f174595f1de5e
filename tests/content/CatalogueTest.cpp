// The run director's catalogue in the shipped game scene: item and enemy templates that exist,
// each once, ordered by name, as the item pools and the atlas expect (the characters' own kits,
// carvings and circuit parts, stay out of the item pools).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

json Read(const std::string& contentPath) {
  std::ifstream in(std::string(PD_SOURCE_DIR) + "/content/" + contentPath);
  return json::parse(in, nullptr, true, true);
}

// The catalogue component's fields in the game scene.
json CatalogueFields() {
  const json scene = Read("scenes/Game.json");
  std::vector<const json*> open;
  for (const json& o : scene) open.push_back(&o);
  while (!open.empty()) {
    const json& o = *open.back();
    open.pop_back();
    if (o.contains("components"))
      for (const json& c : o.at("components"))
        if (c.value("type", "") == "DebugItemManager") return c.value("fields", json::object());
    if (o.contains("children"))
      for (const json& child : o.at("children")) open.push_back(&child);
  }
  return json::object();
}

std::set<std::string> TemplatesIn(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(PD_SOURCE_DIR) + "/content/" + folder))
    if (e.path().extension() == ".json") out.insert(folder + "/" + e.path().filename().string());
  return out;
}

TEST(Catalogue, ListsShippedTemplatesOnceOrderedByName) {
  const json fields = CatalogueFields();
  for (const auto& [list, folder] :
       {std::pair{"items", "templates/items"}, std::pair{"enemies", "templates/enemies"}}) {
    SCOPED_TRACE(list);
    const std::vector<std::string> paths = fields.value(list, std::vector<std::string>{});
    const std::set<std::string> shipped = TemplatesIn(folder);
    for (const std::string& path : paths) EXPECT_TRUE(shipped.count(path)) << path;
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size())
        << "listed twice";
    std::vector<std::string> names;
    for (const std::string& path : paths) names.push_back(Read(path).value("name", path));
    for (size_t i = 1; i < names.size(); ++i)
      EXPECT_LE(names[i - 1], names[i]) << paths[i - 1] << " before " << paths[i];
  }
}

}  // namespace
