// Names of content that code uses (sounds, animator states, window templates, item names, text
// keys), declared where they are used so that the content check can look each one up.
#pragma once

#include <source_location>
#include <string>
#include <vector>

namespace engine {

/// What a ContentName names, and so where the content check looks for it.
enum class ContentKind {
  Sound,           // sounds/NAME.wav, .ogg or .mp3, in the content or the generated content
  AnimatorState,   // a state of that name in one of the content's .controller files
  WindowTemplate,  // the template NAME.json, or NAME.prefab.json ("Prefabs/UI/UIShop.prefab")
  ItemName,        // a template whose root object has that name, ignoring case and outer spaces
  TextKey,         // a row of the text table (TextKeyField.h), compared lower-cased and trimmed
};

/// Whether the content is expected to hold a name yet. A name whose content is still to be made is
/// declared NotMadeYet, which is debt written down: the check lists such names apart instead of
/// failing, and fails once the content has the name, so that the mark is dropped then.
enum class ContentStatus { Made, NotMadeYet };

/// A content name that code uses, declared once at namespace scope beside its use:
///   const engine::ContentName kHitSound{engine::ContentKind::Sound, "hit"};
/// and then passed where the name is wanted (it reads as its text). Every declaration joins a
/// registry that lives as long as the program; `pocketdelve --check-content` looks every one up in
/// the content and reports those it can't find, with the file and line of the declaration. A name
/// that another declaration already holds (a constant of a class) is registered the same way:
///   const engine::ContentName kStoreCardWindow{engine::ContentKind::WindowTemplate,
///                                              UIStoreCard::PrefabPath};
class ContentName {
 public:
  ContentName(ContentKind kind, const char* name, ContentStatus status = ContentStatus::Made,
              std::source_location where = std::source_location::current());
  ~ContentName();
  ContentName(const ContentName&) = delete;
  ContentName& operator=(const ContentName&) = delete;

  ContentKind kind() const { return kind_; }
  ContentStatus status() const { return status_; }
  const std::string& str() const { return name_; }
  operator const std::string&() const { return name_; }
  const char* c_str() const { return name_.c_str(); }
  /// Where it is declared, as "items/Status.cpp:30" (the path from the source tree's root).
  std::string where() const;

  /// Every name declared in the linked program, in the order of construction.
  static const std::vector<const ContentName*>& All();
  /// A place in the source as "items/Status.cpp:30", the path from the source tree's root.
  static std::string Where(const std::source_location& where);
  /// "sound", "animator state", "window template", "item name", "text key".
  static const char* KindLabel(ContentKind kind);

 private:
  ContentKind kind_;
  std::string name_;
  ContentStatus status_;
  std::source_location where_;
};

}  // namespace engine
