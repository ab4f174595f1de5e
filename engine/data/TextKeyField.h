// Fields of content types whose text is a key of the text table, so that the content check can
// look up every key a template, scene or data asset gives them.
#pragma once

#include <source_location>
#include <string>
#include <vector>

namespace engine {

/// A field whose value the game looks up in the text table, declared once at namespace scope beside
/// the type that reads it:
///   const engine::TextKeyField kRunTypeNameKey{"RunType", "runTypeLanguageKey"};
/// `type` is the component or data asset type as content files name it; `path` goes down nested
/// records and lists, with "*" for every element of a list: "rows/*/key" is the key of each row.
/// Every declaration joins a registry that lives as long as the program; `pocketdelve
/// --check-content` reads each such field in every content file and reports a key the table lacks,
/// with the file and the path inside it. An empty value is no key (the game shows nothing then).
class TextKeyField {
 public:
  /// The text table as a content path; its first column holds the keys.
  static constexpr const char* kTableFile = "tables/game_dtl12n.tsv";

  TextKeyField(const char* type, const char* path,
               std::source_location where = std::source_location::current());
  ~TextKeyField();
  TextKeyField(const TextKeyField&) = delete;
  TextKeyField& operator=(const TextKeyField&) = delete;

  const std::string& type() const { return type_; }
  /// The path split at "/": {"rows", "*", "key"}.
  const std::vector<std::string>& steps() const { return steps_; }
  const std::string& path() const { return path_; }
  /// Where it is declared, as for ContentName ("progression/RunType.cpp:12").
  std::string where() const;

  /// Every field declared in the linked program, in the order of construction.
  static const std::vector<const TextKeyField*>& All();

 private:
  std::string type_;
  std::string path_;
  std::vector<std::string> steps_;
  std::source_location where_;
};

}  // namespace engine
