// The text lookup: every player-visible text by key, and the chosen language's font.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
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
///
/// Choosing a language also loads its file (Language/NAME.csv or Language/translations/NAME.csv
/// in the content folder, five columns: ignored, key, fallback, translation, ignored, under a
/// header row) into `languageTerms`, which no lookup reads.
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
  /// key itself, and the first miss of each key writes one log line.
  std::string GetTextByKey(const std::string& key) const;
  /// GetTextByKey on the instance; the key itself when there is none (a scene without texts).
  static std::string TextOf(const std::string& key);
  /// Whether the table knows the key after the same normalisation.
  bool KeyExists(const std::string& key) const;
  /// The text of one of the keys masterKey+"0" to masterKey+"9" that exist, drawn with the shared
  /// random generator; "Translation not found for masterkey " + masterKey when none exists.
  /// `length` does not narrow the ten candidates.
  std::string GetRandomTextFromMasterKey(const std::string& masterKey, int32_t length);
  /// The line spacing SetFont gives: the lines of a text stand as close as their letters allow.
  /// (A spacing of -40 counts from a line height with a gap that our fonts' metrics lack; here it
  /// pulled each line 0.4 em into the one above, so the lines of a story overlapped.)
  static constexpr float kLineSpacing = 0;

  /// Restyles every active text below `t` (and on it): the chosen font, the language's style and
  /// the line spacing kLineSpacing. Texts tagged "NumericOnlyText" are left alone; texts tagged
  /// "EnglishOverrideText" keep their font while the first language's font is chosen.
  void SetFont(engine::Transform* t) const;
  /// Makes entry `num` of `discoveredLanguages` the chosen language: its font from
  /// `languageAndFonts` (the last entry of that name, compared without case; `unicodeFont` when
  /// none), then loads its file and relabels the texts that follow the language. A number outside
  /// the list is logged and changes nothing.
  void ChooseLanague(int32_t num);
  /// Chooses the first discovered language of exactly that name, else the first one; nothing
  /// when none is discovered.
  void SetLanguage(const std::string& name);
  /// The language the settings file records: always "en".
  std::string GetLanguageName() const { return "en"; }
  /// Relabels what follows the language: the player's experience line, the settings panel's
  /// options and every text bound to a key.
  void ReplaceAllText();
  /// Fills `discoveredLanguages` with the names of the language files in the content folder.
  void LoadFilesFromStreaming();

  void Describe(engine::FieldVisitor& v) override;

  std::vector<LanguageAndFont> languageAndFonts;
  /// The language names the settings panel offers.
  std::vector<std::string> discoveredLanguages;
  /// The font of a chosen language that has no entry in `languageAndFonts`.
  std::shared_ptr<engine::Font> unicodeFont;
  /// Index of the chosen language in `discoveredLanguages`; 0 is the first (English) one.
  int32_t chosenLanguageNum = 0;
  /// The font SetFont applies.
  std::shared_ptr<engine::Font> chosenFont;
  /// The terms of the last language file loaded, by lower-case key.
  std::map<std::string, std::string> languageTerms;
  /// Set once a language file has been loaded (found or not).
  bool loadedLanguage = false;

 protected:
  void OnCreate() override;

 private:
  void LoadLanguageFile();
  void ReadLanguageTerms(const std::string& text, const std::string& file);
  // The file of the chosen language in the content folder `folder`; empty when there is none.
  std::string LanguageFileIn(const std::string& folder) const;

  mutable std::set<std::string> reportedMissing_;  // keys whose miss is already logged
  std::set<std::string> reportedUnavailable_;      // relabelling calls logged as not available
};

}  // namespace game
