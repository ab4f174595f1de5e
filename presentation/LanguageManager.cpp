/*
 * Looks up texts through the localisation service, and switches the language with its font and
 * file. Choosing a language sets the number and font first, then loads the file, then relabels,
 * because the file search reads the number and the relabelled texts may ask for the font. Lookups
 * ask the service afresh each time and never touch the terms read from the file. Files are found
 * by listing the content folders in sorted order, which also fixes the numbers of the discovered
 * languages.
 */
#include "presentation/LanguageManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/IL12N.h"
#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/CsvReader.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/text/TextBlock.h"
#include "engine/text/WorldLabel.h"
#include "progression/Player.h"
#include "progression/ReplacementText.h"

namespace game {

namespace {

// Reads as null once the instance's object is destroyed, so a later copy can take over.
engine::Ref<LanguageManager>& InstanceRef() {
  static engine::Ref<LanguageManager> instance;
  return instance;
}

// Keys are ASCII; the table lower-cases its own keys when it loads them.
std::string Normalise(const std::string& key) { return engine::ToLower(engine::Trim(key)); }

// Asked on every call rather than kept: the service core may be replaced or disposed while this
// object lives on across scenes.
IL12N* Localisation() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<IL12N>() : nullptr;
}

// The folders of the content folder that hold language files, searched in this order.
constexpr const char* kLanguageFolders[] = {"Language/", "Language/translations/"};

// A language file's name: "French.csv" and "French.v2.csv" are both French.
bool IsLanguageFile(const std::filesystem::path& file, std::string& language) {
  // The language is the part before the first dot, while the extension is what follows the last
  // one and must be ".csv" in lower case. `language` is left unchanged when the file is refused.
  const std::string name = file.filename().string();
  if (file.extension() != ".csv") return false;
  language = name.substr(0, name.find('.'));
  return true;
}

std::vector<std::filesystem::path> LanguageFolderFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  // With the error code, a folder that is missing or can't be opened gives an empty list rather
  // than an exception.
  std::error_code ec;
  const fs::path dir = fs::path(engine::AssetDatabase::Current().contentDir()) / folder;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same order on every file system
  return files;
}

// Calls a method by name on the live components of a game type that is not built yet (the
// options panel, the card manager); a type that does not register the method is logged once.
void CallOn(const char* typeName, const char* method, const engine::MethodArg& arg, bool every,
            std::set<std::string>& reported) {
  // Destroyed and inactive components are passed over. With `every` false the walk ends at the
  // first live component of the type, even if its call was not available.
  for (engine::Component* c : engine::World::Get().Components()) {
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    const engine::ComponentType* type = engine::TypeRegistry::Of(typeid(*c));
    if (!type || type->name != typeName) continue;
    if (!engine::TypeRegistry::Call(*c, method, arg)) {
      const std::string what = std::string(typeName) + "." + method;
      if (reported.insert(what).second)
        engine::Log::Warn("Relabelling after a language change: " + what + " is not available");
    }
    if (!every) return;
  }
}

// Any language but number 0 is shown in bold. For number 0 only a style of exactly Italic
// survives; everything else, bold italic included, becomes Normal.
void Restyle(engine::TextBlock& text, const LanguageManager& lm) {
  text.font = lm.chosenFont;
  if (lm.chosenLanguageNum != 0)
    text.fontStyle = engine::FontStyles::Bold;
  else
    text.fontStyle = text.fontStyle == engine::FontStyles::Italic ? engine::FontStyles::Italic
                                                                  : engine::FontStyles::Normal;
  text.lineSpacing = LanguageManager::kLineSpacing;
}

}  // namespace

PD_REGISTER_COMPONENT(LanguageManager) {}

// The reference is a function static and would outlast the engine, so it is cleared for the next
// one to start without an instance.
PD_RESET_WITH_ENGINE(LanguageManager) { InstanceRef().Reset(); }

void LanguageManager::LanguageAndFont::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "name", name);
  engine::Field(v, "font", font);
}

LanguageManager* LanguageManager::main() { return InstanceRef().Get(); }

std::string LanguageManager::TextOf(const std::string& key) {
  LanguageManager* texts = main();
  // Without an instance the key comes back exactly as given, neither trimmed nor lower-cased.
  return texts ? texts->GetTextByKey(key) : key;
}

void LanguageManager::OnCreate() { engine::ClaimSingleInstance(InstanceRef(), this); }

std::string LanguageManager::GetTextByKey(const std::string& key) const {
  std::string normal = Normalise(key);
  IL12N* l12n = Localisation();
  if (!l12n) return normal;
  // A text equal to its key may be a real entry, so ExistKey decides whether it is a miss. The
  // insert stands last in the condition so that only true misses are remembered as reported.
  std::string text = l12n->GetText(normal);
  // A miss is not an error (the key is shown), but a designer wants to hear of it once.
  if (text == normal && !l12n->ExistKey(normal) && reportedMissing_.insert(normal).second)
    engine::Log::Warn("No text for the key '" + normal + "'");
  return text;
}

bool LanguageManager::KeyExists(const std::string& key) const {
  IL12N* l12n = Localisation();
  return l12n && l12n->ExistKey(Normalise(key));
}

std::string LanguageManager::GetRandomTextFromMasterKey(const std::string& masterKey,
                                                        int32_t /*length*/) {
  // Gaps in the numbering are fine: if only "tip0" and "tip3" exist, the draw is between those
  // two. Keys are checked first, so probing for absent numbers logs no misses.
  std::vector<std::string> texts;
  for (int n = 0; n <= 9; ++n) {
    const std::string key = masterKey + std::to_string(n);
    if (KeyExists(key)) texts.push_back(GetTextByKey(key));
  }
  if (texts.empty()) return "Translation not found for masterkey " + masterKey;
  return texts[size_t(engine::Random::Range(0, int(texts.size())))];
}

void LanguageManager::ChooseLanague(int32_t num) {
  // The sign is tested before the cast, since a negative number would turn into a huge size_t.
  if (num < 0 || size_t(num) >= discoveredLanguages.size()) {
    engine::Log::Warn("There is no language number " + std::to_string(num) + " (" +
                      std::to_string(discoveredLanguages.size()) + " discovered)");
    return;
  }
  chosenLanguageNum = num;
  // The fallback is set first, so the font of the previous language can't linger when the new one
  // has no entry.
  chosenFont = unicodeFont;
  const std::string wanted = engine::ToLower(discoveredLanguages[size_t(num)]);
  for (const LanguageAndFont& entry : languageAndFonts)
    if (engine::ToLower(entry.name) == wanted) chosenFont = entry.font;  // the last match wins
  LoadLanguageFile();
}

void LanguageManager::SetLanguage(const std::string& name) {
  // The comparison is exact here, case included, unlike the font search in ChooseLanague.
  for (size_t i = 0; i < discoveredLanguages.size(); ++i)
    if (discoveredLanguages[i] == name) {
      ChooseLanague(int32_t(i));
      return;
    }
  if (!discoveredLanguages.empty()) ChooseLanague(0);
}

std::string LanguageManager::LanguageFileIn(const std::string& folder) const {
  // Needs a valid chosenLanguageNum; ChooseLanague has checked it before the load begins.
  const std::string& wanted = discoveredLanguages[size_t(chosenLanguageNum)];
  std::string language;
  for (const auto& file : LanguageFolderFiles(folder))
    if (IsLanguageFile(file, language) && language == wanted) return file.string();
  return {};
}

void LanguageManager::LoadLanguageFile() {
  // Cleared before the search, so a language without a readable file ends up with no terms rather
  // than those of the previous one.
  languageTerms.clear();
  std::string file;
  // The first folder with a match wins; the second is searched only while no file is found.
  for (const char* folder : kLanguageFolders)
    if (file.empty()) file = LanguageFileIn(folder);
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it counts as read and simply
    // yields no terms.
    if (!in || in.bad())
      engine::Log::Warn(file + ": can't be read");
    else
      ReadLanguageTerms(text.str(), file);
  }
  // Relabelling happens even when no file was found, because the language number and font have
  // changed all the same.
  ReplaceAllText();
  CallOn("CardManager", "SetUpDescriptions", {}, false, reportedUnavailable_);
  loadedLanguage = true;
  engine::Log::Info("Loaded Language File");
}

void LanguageManager::ReadLanguageTerms(const std::string& text, const std::string& file) {
  std::vector<engine::CsvReader::Row> rows;
  std::string error;
  // A damaged file still gives the rows before the damage.
  if (!engine::CsvReader::Read(text, rows, error)) engine::Log::Warn(file + ": " + error);
  // A row may be shorter than five columns; a cell it lacks reads as empty.
  auto cell = [](const engine::CsvReader::Row& row, size_t i) {
    return i < row.size() ? std::string(engine::Trim(row[i])) : std::string();
  };
  for (size_t r = 1; r < rows.size(); ++r) {  // row 0 is the header
    const std::string key = engine::ToLower(cell(rows[r], 1));
    const std::string translation = cell(rows[r], 3);
    // A translation containing "WARNING:" is replaced by the fallback column. A row with key
    // "Hit", fallback "Strike" and translation "WARNING: long" stores "Strike" under "hit"; if the
    // fallback is empty too, the row is skipped.
    const std::string term =
        translation.find("WARNING:") != std::string::npos ? cell(rows[r], 2) : translation;
    if (key.empty() || term.empty()) continue;
    // emplace never overwrites, so the first row with a key wins and later ones are only logged.
    if (!languageTerms.emplace(key, term).second) engine::Log::Info("Already contains key " + key);
  }
}

void LanguageManager::ReplaceAllText() {
  // Adding zero experience is called for its side effect, the refresh of the player's experience
  // line.
  if (auto* player = engine::World::Get().FindObjectOfType<Player>()) player->AddExperience(0);
  CallOn("Options", "SetOptionLanguage", {}, false, reportedUnavailable_);
  for (auto* text : engine::World::Get().FindObjectsOfType<ReplacementText>()) text->ReplaceText();
}

void LanguageManager::LoadFilesFromStreaming() {
  // The list is rebuilt from scratch while chosenLanguageNum keeps its value, so a language should
  // be chosen after this call. A language with several files gets one entry per file, and
  // SetLanguage finds the first of them.
  discoveredLanguages.clear();
  std::string language;
  for (const char* folder : kLanguageFolders)
    for (const auto& file : LanguageFolderFiles(folder))
      if (IsLanguageFile(file, language)) discoveredLanguages.push_back(language);
}

void LanguageManager::SetFont(engine::Transform* t) const {
  if (!t) return;
  // Compares the font objects, not the language numbers, so it also holds for a later language
  // that shares the first entry's font.
  const bool firstFontChosen =
      !languageAndFonts.empty() && chosenFont == languageAndFonts.front().font;
  // The component gives the tags and the text block gives the style; a label of either kind is
  // passed as both.
  auto visit = [&](engine::Component& c, engine::TextBlock& text) {
    const engine::GameObject* g = c.gameObject();
    if (g->CompareTag("NumericOnlyText")) return;
    // The return skips the whole restyling, so such a text keeps its style and line spacing along
    // with its font.
    if (g->CompareTag("EnglishOverrideText") && firstFontChosen) return;
    Restyle(text, *this);
  };
  // Screen texts first, then world texts, each in hierarchy order.
  for (engine::Label* label : t->gameObject()->GetComponentsInChildren<engine::Label>())
    visit(*label, *label);
  for (engine::WorldLabel* label : t->gameObject()->GetComponentsInChildren<engine::WorldLabel>())
    visit(*label, *label);
}

// The loaded terms and the sets of reported names are not listed; they are built up again at run
// time.
void LanguageManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "languageAndFonts", languageAndFonts);
  engine::Field(v, "discoveredLanguages", discoveredLanguages);
  engine::Field(v, "unicodeFont", unicodeFont);
  engine::Field(v, "chosenLanguageNum", chosenLanguageNum);
  engine::Field(v, "chosenFont", chosenFont);
}

}  // namespace game
