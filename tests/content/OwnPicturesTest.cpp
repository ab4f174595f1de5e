// Every shipped item and enemy shows a picture of its own, so a player tells them apart before
// real art exists: no two templates name the same picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The picture paths ("sprites/...") anywhere in a JSON value, but for an enemy's intent icons,
// which show kinds of action that every enemy shares.
void Pictures(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.rfind("sprites/", 0) == 0) out.push_back(s);
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "intentionSprites") Pictures(*it, out);
  } else if (j.is_array()) {
    for (const auto& v : j) Pictures(v, out);
  }
}

TEST(OwnPictures, EveryItemAndEnemyTemplateNamesAPictureNoOtherTemplateNames) {
  std::map<std::string, std::string> owner;  // picture -> the template that names it
  int templates = 0;
  for (const char* folder : {"templates/items", "templates/enemies"}) {
    for (const auto& entry :
         fs::directory_iterator(std::string(PD_SOURCE_DIR) + "/content/" + folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      std::ifstream in(entry.path());
      std::vector<std::string> pictures;
      Pictures(nlohmann::json::parse(in), pictures);
      EXPECT_FALSE(pictures.empty()) << name << " shows no picture";
      for (const std::string& p : pictures) {
        auto [it, added] = owner.emplace(p, name);
        EXPECT_TRUE(added || it->second == name)
            << name << " shares " << p << " with " << it->second;
      }
      ++templates;
    }
  }
  EXPECT_GT(templates, 0);
}

}  // namespace
