#include "engine/data/ContentName.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

std::vector<const ContentName*>& Registry() {
  static std::vector<const ContentName*> all;
  return all;
}

// The source path from the tree's root. The compiler gives it as the build saw it: relative to the
// build folder ("../../items/Status.cpp") or absolute, where the first folder of the tree's top
// level names the root.
std::string_view FromSourceRoot(std::string_view file) {
  while (file.starts_with("../")) file.remove_prefix(3);
  if (!file.starts_with("/")) return file;
  size_t first = std::string_view::npos;
  for (std::string_view top :
       {"/engine/", "/items/", "/backpack/", "/combat/", "/run/", "/dungeon/", "/presentation/",
        "/progression/", "/framework/", "/app/", "/windows/", "/tests/", "/program/", "/bench/"})
    first = std::min(first, file.find(top));
  return first == std::string_view::npos ? file : file.substr(first + 1);
}

}  // namespace

ContentName::ContentName(ContentKind kind, const char* name, ContentStatus status,
                         std::source_location where)
    : kind_(kind), name_(name ? name : ""), status_(status), where_(where) {
  Registry().push_back(this);
}

ContentName::~ContentName() { std::erase(Registry(), this); }

std::string ContentName::where() const { return Where(where_); }

std::string ContentName::Where(const std::source_location& where) {
  return std::string(FromSourceRoot(where.file_name())) + ":" + std::to_string(where.line());
}

const std::vector<const ContentName*>& ContentName::All() { return Registry(); }

const char* ContentName::KindLabel(ContentKind kind) {
  switch (kind) {
    case ContentKind::Sound:
      return "sound";
    case ContentKind::AnimatorState:
      return "animator state";
    case ContentKind::WindowTemplate:
      return "window template";
    case ContentKind::ItemName:
      return "item name";
    case ContentKind::TextKey:
      return "text key";
  }
  return "content name";
}

}  // namespace engine
