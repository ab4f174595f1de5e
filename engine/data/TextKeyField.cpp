/*
 * Keeps the program-wide list of TextKeyField objects and splits each path into steps once, at
 * construction.
 */
#include "engine/data/TextKeyField.h"

#include <algorithm>

#include "engine/data/ContentName.h"

namespace engine {
namespace {

std::vector<const TextKeyField*>& Registry() {
  static std::vector<const TextKeyField*> all;
  return all;
}

// Empty steps are dropped: "/rows//key" gives {"rows", "key"}, and an empty path gives no steps.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) steps.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return steps;
}

}  // namespace

// Split reads path_, so path_ must stay declared before steps_ in the class.
TextKeyField::TextKeyField(const char* type, const char* path, std::source_location where)
    : type_(type ? type : ""), path_(path ? path : ""), steps_(Split(path_)), where_(where) {
  Registry().push_back(this);
}

TextKeyField::~TextKeyField() { std::erase(Registry(), this); }

std::string TextKeyField::where() const { return ContentName::Where(where_); }

const std::vector<const TextKeyField*>& TextKeyField::All() { return Registry(); }

}  // namespace engine
