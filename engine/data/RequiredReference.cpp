/*
 * Keeps the program-wide list of RequiredReference objects, which join it on construction and
 * leave it on destruction.
 */
#include "engine/data/RequiredReference.h"

#include <algorithm>

#include "engine/data/ContentName.h"

namespace engine {
namespace {

std::vector<const RequiredReference*>& Registry() {
  // Created at first use, so declarations in other source files can register during start-up
  // whatever their order of initialisation.
  static std::vector<const RequiredReference*> all;
  return all;
}

}  // namespace

RequiredReference::RequiredReference(const char* type, const char* field,
                                     std::source_location where)
    : type_(type ? type : ""), field_(field ? field : ""), where_(where) {
  Registry().push_back(this);
}

RequiredReference::~RequiredReference() { std::erase(Registry(), this); }

std::string RequiredReference::where() const { return ContentName::Where(where_); }

const std::vector<const RequiredReference*>& RequiredReference::All() { return Registry(); }

}  // namespace engine
