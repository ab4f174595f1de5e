/*
 * Fills the choice screen with buttons and turns a variant into rich text. LoadRunTypes makes the
 * buttons and presses the first, which stores its variant in the run settings and calls back into
 * SetText and SetTextToBox here. SetText joins the name, the modifier lines and the requirements,
 * taking the wording of each modifier from a table indexed by its kind. Whether a variant is won
 * or unlocked is worked out from the settings' character and the scene's progress manager at each
 * call, with nothing cached here.
 */
#include "progression/RunTypeSelector.h"

#include <algorithm>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Toggle.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/RunType.h"
#include "progression/RunTypeButton.h"
#include "run/Singleton.h"

namespace game {

namespace {

using Kind = RunType::RunProperty::Type;

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextRte1{engine::ContentKind::TextKey, "rte1"};
// Heads the list of required variants while the variant is locked; the key below replaces it once
// it is unlocked.
const engine::ContentName kTextRte2{engine::ContentKind::TextKey, "rte2"};
const engine::ContentName kTextRte2b{engine::ContentKind::TextKey, "rte2b"};

// How a modifier's line shows its value or its lists.
enum class Line {
  Plain,      // the key's text alone
  PlusValue,  // "/x" becomes "+value" from 1 up, the bare value otherwise
  Value,      // "/x" becomes the value
  Names,      // the key's text and the names of the templates
  Types,      // the key's text and the names of the item types
};

// Pairs a modifier's text key with the way its data is merged into that text. An entry's position
// in the table, not its key, ties it to a kind.
struct LineForm {
  engine::ContentName key;
  Line line;
};

// One entry per kind, in the kind's number order.
const LineForm kLines[] = {
    {{engine::ContentKind::TextKey, "rtd1"}, Line::Plain},       // noXP
    {{engine::ContentKind::TextKey, "rtd2"}, Line::Names},       // mustKeep
    {{engine::ContentKind::TextKey, "rtd3"}, Line::PlusValue},   // getExtraItem
    {{engine::ContentKind::TextKey, "rtd4"}, Line::PlusValue},   // increaseHP
    {{engine::ContentKind::TextKey, "rtd5"}, Line::PlusValue},   // increaseXP
    {{engine::ContentKind::TextKey, "rtd6"}, Line::PlusValue},   // increaseGold
    {{engine::ContentKind::TextKey, "rtd7"}, Line::PlusValue},   // increaseEnemyHealth
    {{engine::ContentKind::TextKey, "rtd8"}, Line::Value},       // limitBackpackWidth
    {{engine::ContentKind::TextKey, "rtd9"}, Line::PlusValue},   // allItemsCommonOrUncommon
    {{engine::ContentKind::TextKey, "rtd10"}, Line::Names},      // startWith
    {{engine::ContentKind::TextKey, "rtd18"}, Line::Plain},      // startFromTovik
    {{engine::ContentKind::TextKey, "rtd11"}, Line::Names},      // cannotFind
    {{engine::ContentKind::TextKey, "rtd12"}, Line::PlusValue},  // chestsContainExtra
    {{engine::ContentKind::TextKey, "rtd13"}, Line::PlusValue},  // enemyAttacksMultipler
    {{engine::ContentKind::TextKey, "rtd14"}, Line::Types},      // cannotFindItemOfType
    {{engine::ContentKind::TextKey, "rtd15"}, Line::PlusValue},  // bonusDamage
    {{engine::ContentKind::TextKey, "rtd16"}, Line::PlusValue},  // increaseLuck
    {{engine::ContentKind::TextKey, "rtd17"}, Line::Plain},      // changeStatusEffectsToDamage
    {{engine::ContentKind::TextKey, "rtd19"}, Line::Value},      // setHP
    {{engine::ContentKind::TextKey, "rtd20"}, Line::Plain},      // replaceItemGetWithChest
    {{engine::ContentKind::TextKey, "rtd21"}, Line::Plain},      // replaceItemGetWithStore
    {{engine::ContentKind::TextKey, "rtd22"}, Line::Value},      // itemSizeExact
    {{engine::ContentKind::TextKey, "rtd23"}, Line::Value},      // itemSizeLarger
    {{engine::ContentKind::TextKey, "rtd24"}, Line::Value},      // scalingEnergy
    {{engine::ContentKind::TextKey, "rtd25"}, Line::Value},      // setEnergy
    {{engine::ContentKind::TextKey, "rtd26"}, Line::Plain},      // noRelics
    {{engine::ContentKind::TextKey, "rtd27"}, Line::Plain},      // oneFloorBeforeBoss
    {{engine::ContentKind::TextKey, "rtd28"}, Line::Plain},      // enemiesWontPoison
    {{engine::ContentKind::TextKey, "rtd30"}, Line::Names},      // puzzleMode
    {{engine::ContentKind::TextKey, "rtd29"}, Line::Plain},      // dontStartWithStandard
    {{engine::ContentKind::TextKey, "rtd31"}, Line::Plain},      // enemiesWontCurse
    {{engine::ContentKind::TextKey, "rtd32"}, Line::Value},      // startingBackpackSize
    {{engine::ContentKind::TextKey, "rtd33"}, Line::Plain},      // bossRush
    {{engine::ContentKind::TextKey, "rtd35"}, Line::Plain},      // replaceAllItems
    {{engine::ContentKind::TextKey, "rtd34"}, Line::Names},      // startFromAssignedPrefab
};
// This checks the count, not the order. ModifierLine uses the kind's number as the index, so two
// swapped entries would still compile and show each other's text. The key numbers are no guide to
// the position: startFromTovik stands at index 10 with "rtd18".
static_assert(std::size(kLines) == 35, "one line form per modifier kind");

bool Exists(const std::string& key) {
  LanguageManager* lm = LanguageManager::main();
  return lm && lm->KeyExists(key);
}

std::string ReplaceX(std::string text, const std::string& by) {
  // The search resumes behind the inserted text, so a replacement is not scanned again and the
  // loop ends. In "Gain /x HP" with "+5", the match at 5 gives "Gain +5 HP" and the next search
  // starts at 7.
  for (size_t at = text.find("/x"); at != std::string::npos; at = text.find("/x", at + by.size()))
    text.replace(at, 2, by);
  return text;
}

std::string ModifierLine(const RunType::RunProperty& p) {
  const auto index = static_cast<size_t>(p.type);
  // A kind beyond the table gives an empty line instead of a read past its end. A negative number
  // becomes a huge index in the cast and is caught here too.
  if (index >= std::size(kLines)) return "";
  const LineForm& form = kLines[index];
  const std::string text = LanguageManager::TextOf(form.key);
  const std::string value = std::to_string(p.value);
  switch (form.line) {
    case Line::Plain:
      return text;
    case Line::PlusValue:
      // The sign is added by hand because to_string writes only a minus: 3 shows as "+3", 0 as "0"
      // and -2 as "-2".
      return ReplaceX(text, p.value >= 1 ? "+" + value : value);
    case Line::Value:
      return ReplaceX(text, value);
    case Line::Names:
      return text + RunTypeSelector::GetItemNames(p.assignedPrefabs);
    case Line::Types:
      return text + RunTypeSelector::GetItemTypes(p.itemTypes);
  }
  return text;
}

}  // namespace

PD_REGISTER_COMPONENT(RunTypeSelector) {
  using S = RunTypeSelector;
  engine::TypeRegistry::Method<S>("LoadRunTypes", &S::LoadRunTypes);
  engine::TypeRegistry::Method<S>("IronManToggle", &S::IronManToggle);
}

void RunTypeSelector::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "runTypes", runTypes);
  engine::Field(v, "runTypePrefab", runTypePrefab);
  engine::Field(v, "runTypeButtonParentTransform", runTypeButtonParentTransform);
  engine::Field(v, "runTypeDescriptorText", runTypeDescriptorText);
  engine::Field(v, "ironManToggle", ironManToggle);
}

void RunTypeSelector::LoadRunTypes() {
  Singleton* settings = Singleton::Instance();
  if (ironManToggle && settings) ironManToggle->SetIsOn(settings->ironMan);
  engine::Transform* parent = runTypeButtonParentTransform.Get();
  if (!parent) return;
  // The container is emptied before the template check, so a screen without a button template ends
  // up with no buttons rather than old ones.
  for (engine::Transform* child : parent->children()) engine::Destroy(child->gameObject());
  if (!runTypePrefab) return;
  // Without run settings the character is Any, which leaves the variants that have an empty list
  // or name Any.
  const CharacterName character = settings ? settings->character : CharacterName::Any;
  RunTypeButton* first = nullptr;
  for (const std::shared_ptr<RunType>& runType : runTypes) {
    if (!runType) continue;
    const auto& valid = runType->validForCharacters;
    // A list of two characters admits just those two, while adding Any to it admits everyone.
    const bool playable =
        valid.empty() || std::find(valid.begin(), valid.end(), CharacterName::Any) != valid.end() ||
        std::find(valid.begin(), valid.end(), character) != valid.end();
    if (!playable) continue;
    engine::GameObject* made =
        engine::Instantiate(*runTypePrefab, std::nullopt, std::nullopt, parent);
    if (!made) continue;
    // The search includes inactive objects, so a button that the template keeps hidden is found as
    // well.
    auto* button = made->GetComponentInChildren<RunTypeButton>(true);
    if (!button) continue;
    // The variant has to be in place before the button's first frame, which reads it to fill the
    // label and the marks.
    button->runType = runType;
    if (!first) first = button;
  }
  // The old children are only marked for destruction, so the first new button is the one to
  // select.
  if (first) first->SetRunType();
}

void RunTypeSelector::IronManToggle() {
  Singleton* settings = Singleton::Instance();
  if (settings && ironManToggle) settings->ironMan = ironManToggle->isOn();
}

// `hasWon` and `isLocked` come from the caller and steer the won line and the heading of the
// requirements. The colour of each required variant is looked up here instead, so the caller's
// flags do not affect it.
std::string RunTypeSelector::SetText(
    const std::shared_ptr<RunType>& runType, bool hasWon, bool isLocked,
    const std::vector<std::shared_ptr<RunType>>& lockedBehindRuns) {
  if (!runType) return "";
  const std::string& key = runType->runTypeLanguageKey;
  std::string text = "<br><b><size=140%>" + LanguageManager::TextOf(key) + "<br></size></b>";
  // The long description's key is the name's key with a "d" added: "abc" leads to "abcd". It is
  // optional, so its existence is checked before the paragraph is added.
  if (Exists(key + "d")) text += "<br>" + LanguageManager::TextOf(key + "d") + "<br>";
  for (const auto& property : runType->runProperties)
    if (property) text += "<br>" + ModifierLine(*property) + "<br>";
  if (hasWon) text += "<br><color=#DD9D40>" + LanguageManager::TextOf(kTextRte1) + "</color>";
  // The requirements stay listed after the variant is unlocked, under a plain heading instead of
  // the red one. A variant that requires nothing gets no such section.
  if (!lockedBehindRuns.empty()) {
    text += "<br><br>";
    text += isLocked ? "<color=#DD2222>" + LanguageManager::TextOf(kTextRte2) + "</color>"
                     : LanguageManager::TextOf(kTextRte2b);
    for (const auto& required : lockedBehindRuns) {
      if (!required) continue;
      const std::string line =
          "<br><size=80%> •" + LanguageManager::TextOf(required->runTypeLanguageKey) + "</size>";
      // Each requirement is judged alone, so a locked variant can show one line in the normal
      // colour and the next in red.
      text += CurrentCharacterHasWon(required.get(), false) ? line
                                                            : "<color=#DD2222>" + line + "</color>";
    }
  }
  text += "<br>";
  return text;
}

std::string RunTypeSelector::GetText(
    const std::shared_ptr<RunType>& runType, bool hasWon, bool isLocked,
    const std::vector<std::shared_ptr<RunType>>& lockedBehindRuns) {
  return SetText(runType, hasWon, isLocked, lockedBehindRuns);
}

void RunTypeSelector::SetTextToBox(engine::Label* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  // The font is set again with each new text, so the label follows the current language.
  if (LanguageManager* lm = LanguageManager::main()) lm->SetFont(label->transform());
}

std::string RunTypeSelector::GetItemNames(
    const std::vector<std::shared_ptr<engine::Template>>& templates) {
  // A vector of pairs, searched from the front, keeps the order in which names first appear; a map
  // would sort them.
  std::vector<std::pair<std::string, int>> counted;
  for (const auto& t : templates) {
    if (!t) continue;
    // Names are compared after translation, so different templates with the same displayed name
    // share one line. Sword, Shield, Sword gives "2x Sword" and then "Shield".
    const std::string name = LanguageManager::TextOf(Item2::GetDisplayName(t->name()));
    auto it = std::find_if(counted.begin(), counted.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == counted.end())
      counted.emplace_back(name, 1);
    else
      ++it->second;
  }
  std::string text;
  for (const auto& [name, count] : counted) {
    text += "<br><size=80%>  •";
    if (count > 1) text += std::to_string(count) + "x ";
    text += name + "</size>";
  }
  return text;
}

std::string RunTypeSelector::GetItemTypes(const std::vector<Item2Types::ItemType>& itemTypes) {
  std::string text;
  for (Item2Types::ItemType type : itemTypes) {
    // The null pointer serves only to pick the enum's name table by its type. The enumerator's
    // name found there is itself the text key.
    const std::string* name =
        EnumInfoOf(static_cast<Item2Types::ItemType*>(nullptr)).NameOf(static_cast<int>(type));
    // Repeated types are not merged as item names are; each entry gets its own line.
    text += "<br><size=80%>  •" + LanguageManager::TextOf(name ? *name : "") + "</size>";
  }
  return text;
}

bool RunTypeSelector::CurrentCharacterHasWon(const RunType* runType, bool mustBeIronMan) {
  const Singleton* settings = Singleton::Instance();
  // The scene is searched on each call, so a description with three requirements searches three
  // times. Without settings or a progress manager the answer is false, which shows variants with
  // requirements as locked.
  const auto* progress = engine::World::FindObjectOfType<MetaProgressSaveManager>();
  return settings && progress &&
         progress->RunTypeCompleted(runType, settings->character, mustBeIronMan);
}

bool RunTypeSelector::IsUnlocked(const RunType& runType) {
  // Only the variants named directly are checked, not what those require in turn. With two
  // required and one won the result is false; an empty list gives true.
  return std::all_of(
      runType.requiredToUnlock.begin(), runType.requiredToUnlock.end(),
      [](const std::shared_ptr<RunType>& r) { return CurrentCharacterHasWon(r.get(), false); });
}

}  // namespace game
