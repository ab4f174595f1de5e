// The texts of the shipped text table's source, by key, for tests of shipped screens.
#pragma once

#include <cctype>
#include <fstream>
#include <map>
#include <string>

#include "app/IL12N.h"

namespace testing_support {

/// Reads content/tables/game_dtl12n.tsv (key, English, ...) once; a key it lacks reads as itself.
/// Keys are compared lower-cased, as the game's table compares them.
class ShippedTexts final : public game::IL12N {
 public:
  ShippedTexts() {
    std::ifstream in(std::string(PD_SOURCE_DIR) + "/content/tables/game_dtl12n.tsv");
    for (std::string line; std::getline(in, line);) {
      const size_t tab = line.find('\t');
      if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
      const size_t end = line.find('\t', tab + 1);
      english_[Lower(line.substr(0, tab))] = line.substr(tab + 1, end - tab - 1);
    }
  }
  std::string GetText(const std::string& key) override {
    auto it = english_.find(Lower(key));
    return it == english_.end() ? key : it->second;
  }
  bool ExistKey(const std::string& key) override { return english_.count(Lower(key)) != 0; }

 private:
  static std::string Lower(std::string key) {
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
  }
  std::map<std::string, std::string> english_;
};

}  // namespace testing_support
