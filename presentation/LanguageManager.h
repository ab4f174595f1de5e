// The text lookup: every player-visible text by key, and the chosen language's font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class Font;
class Transform;
}  // namespace engine

namespace game {

/// The one door through which the game fetches its texts. The texts live in the localisation
/// service (IL12N) of the publisher layer; this object normalises keys, asks the service and
/// gives text components the chosen language's font and style.
///
/// One per Engine: the first one created becomes the instance and survives scene loads; a later
/// copy destroys its own object at creation. Placeholders such as "/x" in a text
/// are the caller's business: the lookup never replaces them. Main thread only.
class LanguageManager : public engine::Component {
 public:
  /// A language name with the font its texts are drawn in; designer data.
  struct LanguageAndFont {
    std::string name;
    std::shared_ptr<engine::Font> font;

    void Describe(engine::FieldVisitor& v);
  };

  /// The instance, or null before the first one is created (and after it is destroyed).
  static LanguageManager* main();

  /// The text of a key: the key is lower-cased and trimmed of blanks at both ends, then looked
  /// up; a key the table lacks (or a lookup with no localisation service) gives the normalised
  /// key itself.
  std::string GetTextByKey(const std::string& key) const;
  /// GetTextByKey on the instance; the key itself when there is none (a scene without texts).
  static std::string TextOf(const std::string& key);
  /// Whether the table knows the key after the same normalisation.
  bool KeyExists(const std::string& key) const;
  /// Restyles every active text below `t` (and on it): the chosen font, the language's style and
  /// a line spacing of -40. Texts tagged "NumericOnlyText" are left alone; texts tagged
  /// "EnglishOverrideText" keep their font while the first language's font is chosen.
  void SetFont(engine::Transform* t) const;

  void Describe(engine::FieldVisitor& v) override;

  std::vector<LanguageAndFont> languageAndFonts;
  /// Index of the chosen language; 0 is the first (English) one.
  int32_t chosenLanguageNum = 0;
  /// The font SetFont applies.
  std::shared_ptr<engine::Font> chosenFont;

 protected:
  void OnCreate() override;
};

}  // namespace game
