/*
 * Fills an event panel on its first frame with title, numbered options and a typed story, then
 * steers it to its end. A pressed option reaches NewText or Choose, which set `chosenButton`;
 * RemoveButtons then either brings the done button or applies the outcome and opens the choice
 * again. EndEvent, EndEvent2 and EndEventAd all pass through BeginEnd, whose `finished` flag lets
 * one of them act. They start the closing of the box, and OnFrame destroys the panel once the box
 * is inactive. The drawn subset is kept on the `dungeonEvent`, so it outlives the panel.
 */
#include "dungeon/RandomEventMaster.h"

#include <algorithm>
#include <vector>

#include "app/EventToggle.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventButton.h"
#include "dungeon/EventNPC.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteMask.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "items/SharedList.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

namespace game {

// The strings are the names by which these handlers are looked up, so they must stay in step with
// whatever refers to them. RemoveButtons is not registered under its own name; DirectHide is the
// name that leads to it.
PD_REGISTER_COMPONENT(RandomEventMaster) {
  engine::TypeRegistry::Method<RandomEventMaster>("EndEvent", &RandomEventMaster::EndEvent);
  engine::TypeRegistry::Method<RandomEventMaster>("EndEvent2", &RandomEventMaster::EndEvent2);
  engine::TypeRegistry::Method<RandomEventMaster>("EndEventAd", &RandomEventMaster::EndEventAd);
  engine::TypeRegistry::Method<RandomEventMaster>("DirectHide", &RandomEventMaster::DirectHide);
  engine::TypeRegistry::Method<RandomEventMaster>("Close", &RandomEventMaster::Close);
  engine::TypeRegistry::Method<RandomEventMaster>("OnButtonClick",
                                                  &RandomEventMaster::OnButtonClick);
}

namespace {

using Action = EventButton::EventButtonAction::Action;

// Content names used here; --check-content looks each one up.
const engine::ContentName kTextEvg{engine::ContentKind::TextKey, "evg"};
const engine::ContentName kTextB7{engine::ContentKind::TextKey, "b7"};
const engine::ContentName kOutState{engine::ContentKind::AnimatorState, "Out"};

// The story types one character every 15 ms, twice as fast while a finger is held down.
constexpr float kTypeInterval = 0.015f;
constexpr float kFastTypeInterval = 0.0075f;

// The null pointer passed to EnumInfoOf is never read; its type alone selects the enum's table of
// names. Without a player, or for a value that has no name, the suffix is empty and TextFor ends
// up with the plain key.
std::string CharacterSuffix() {
  const Player* player = engine::World::FindObjectOfType<Player>();
  if (!player) return {};
  const std::string* name = EnumInfoOf(static_cast<CharacterName*>(nullptr))
                                .NameOf(static_cast<int>(player->characterName));
  return name ? *name : std::string();
}

// An empty list or one holding `Any` admits everybody, even while no Player exists. A list naming
// particular characters needs a Player to match, so without one the option is not valid.
bool ValidForPlayer(const EventButton& option) {
  const auto& list = option.validForCharacters;
  if (list.empty() || Contains(list, CharacterName::Any)) return true;
  const Player* player = engine::World::FindObjectOfType<Player>();
  return player && Contains(list, player->characterName);
}

// Inactive labels are searched too, because options and the done button may be hidden while their
// text is set.
void SetLabel(engine::GameObject* child, const std::string& text) {
  if (auto* label = child->GetComponentInChildren<engine::Label>(true)) label->text = text;
}

bool HasLabel(engine::GameObject* child) {
  return child->GetComponentInChildren<engine::Label>(true) != nullptr;
}

}  // namespace

// The character's own key is tried first: for `xb1` and a character named `Tote` the look-up is
// `xb1Tote`, then `xb1`. The empty result lets each caller choose its own fallback.
std::string RandomEventMaster::TextFor(const std::string& key) {
  LanguageManager* language = LanguageManager::main();
  if (!language) return {};
  const std::string specific = key + CharacterSuffix();
  if (language->KeyExists(specific)) return language->GetTextByKey(specific);
  if (language->KeyExists(key)) return language->GetTextByKey(key);
  return {};
}

// A panel that has finished but is still playing its closing animation counts as open here;
// OpenUnfinished leaves it out.
bool RandomEventMaster::IsOpen() {
  return engine::World::FindObjectOfType<RandomEventMaster>() != nullptr;
}

RandomEventMaster* RandomEventMaster::OpenUnfinished() {
  for (RandomEventMaster* panel : engine::World::FindObjectsOfType<RandomEventMaster>())
    if (!panel->finished) return panel;
  return nullptr;
}

// Fetches the manager again whenever the cached reference is empty. The result can still be null,
// so callers test it.
GameManager* RandomEventMaster::Director() {
  if (!gameManager) gameManager = GameManager::Instance.Get();
  return gameManager.Get();
}

void RandomEventMaster::OnFirstFrame() {
  if (std::string title = TextFor(eventTextKey + "n"); !title.empty() && eventName)
    eventName->text = title;
  // With no `o1` text for this event, the words already in the story label are used. They have to
  // be read before the typing starts on that same label.
  std::string opening = TextFor(eventTextKey + "o1");
  if (opening.empty() && flavorText) opening = flavorText->text;
  if (buttons) {
    // Numbers follow from the position among the children, not from what is active, so the subset
    // drawn afterwards cannot shift an option's texts.
    LabelOptions();
    if (maxButtons != -1) DrawSubset();
  }
  // The result is dropped on purpose: the call fills `gameManager`, which OnFrame reads directly
  // without going through Director.
  Director();
  clickMe = engine::World::FindWithTag("ClickMe");
  if (clickMe) clickMe->SetActive(false);
  time = 0;
  story_.Start(flavorText.Get(), opening);
  if (LanguageManager* language = LanguageManager::main()) language->SetFont(transform());
  Open();
}

void RandomEventMaster::LabelOptions() {
  // Each option is numbered once, here, among the children that are labelled options; the
  // number stays on the option for its outcome texts and its NPC lines.
  int skipped = 0;
  const auto& children = buttons->children();
  for (size_t i = 0; i < children.size(); ++i) {
    buttons->gameObject()->SetActive(true);
    engine::GameObject* child = children[i]->gameObject();
    EventButton* option = child->GetComponentInChildren<EventButton>(true);
    // Pictures, unlabelled children and NoTranslation options take no number and push the later
    // numbers down by one.
    if (!option || !HasLabel(child) || option->NoTranslation) {
      ++skipped;
      continue;
    }
    // With a picture at index 0 and options at 1 and 2, `skipped` is 1 and the options become 1
    // and 2. The number is set before the character check, so an option hidden for this player
    // still uses up its number and the others keep their texts.
    option->optionNumber = static_cast<int32_t>(i) - skipped + 1;
    if (!ValidForPlayer(*option)) {
      option->gameObject()->SetActive(false);
      continue;
    }
    std::string prefix;
    // The price tag goes before the label only from 1 gold up; "/x" in the text stands for the
    // amount.
    if (option->requiredGold >= 1) {
      std::string gold = LanguageManager::TextOf(kTextEvg);
      gold = engine::ReplaceAll(gold, "/x", std::to_string(option->requiredGold));
      prefix = "<color=\"yellow\">[" + gold + "]</color> ";
    }
    // Option 2 of an event with the key `foo` reads `foob2`. When TextFor finds neither variant,
    // the label is whatever TextOf gives for the plain key.
    const std::string key = eventTextKey + "b" + std::to_string(option->optionNumber);
    std::string label = TextFor(key);
    if (label.empty()) label = LanguageManager::TextOf(key);
    label = engine::ReplaceAll(label, "/x", std::to_string(option->GetModifierValue()));
    SetLabel(child, prefix + label);
  }
}

void RandomEventMaster::DrawSubset() {
  // The developer play mode can keep every option on show, to try each of them.
  if (auto* tutorial = engine::World::FindObjectOfType<TutorialManager>();
      tutorial && tutorial->playType == TutorialManager::PlayType::testing &&
      tutorial->showAllEventOptions)
    return;
  std::vector<engine::GameObject*> candidates;
  for (engine::Transform* t : buttons->children()) {
    engine::GameObject* child = t->gameObject();
    // Only an EventButton on the child itself counts here, whereas LabelOptions also looks deeper.
    // Children without one are simply shown, as are `alwaysOn` options, which do not count towards
    // `maxButtons`.
    EventButton* option = child->GetComponent<EventButton>();
    const bool hiddenForPlayer = option && !ValidForPlayer(*option);
    if (option && !option->alwaysOn && !hiddenForPlayer) {
      candidates.push_back(child);
      child->SetActive(false);
    } else if (!hiddenForPlayer) {
      child->SetActive(true);
    }
  }
  // Each stored value is an index into the list of candidates as it stood at that draw, not a
  // child index. With candidates A, B, C, D and stored values 2, 0, the first draw takes C and
  // leaves A, B, D; the second takes A. The candidates must therefore be gathered in the same
  // order each time.
  DungeonEvent* ev = dungeonEvent.Get();
  using Property = DungeonEvent::EventProperty::Type;
  DungeonEvent::EventProperty* stored = ev ? ev->GetEventProperty(Property::randomSeed) : nullptr;
  std::vector<int32_t> positions = stored ? stored->values : std::vector<int32_t>{};
  for (int d = 0; d < maxButtons && !candidates.empty(); ++d) {
    const int count = static_cast<int>(candidates.size());
    // A fresh position is drawn even when a stored one replaces it. A stored position outside the
    // current list, for instance when fewer options are valid, is overwritten by the fresh one.
    int position = engine::Random::Range(0, count);
    if (d < static_cast<int>(positions.size()) && positions[d] < count && positions[d] >= 0)
      position = positions[d];
    else if (d < static_cast<int>(positions.size()))
      positions[d] = position;
    else
      positions.push_back(position);
    candidates[position]->SetActive(true);
    // Erasing prevents the same option from being drawn twice; the loop also stops early when the
    // candidates run out.
    candidates.erase(candidates.begin() + position);
  }
  if (ev) ev->AddEventProperty(Property::randomSeed, positions);
}

void RandomEventMaster::OnFrame() {
  // Both ways of closing in PlayOut lead here, since each ends with the box inactive. Returning at
  // once keeps the typing off a panel that is being destroyed.
  if (eventBoxAnimator && gameManager && !eventBoxAnimator->gameObject()->activeInHierarchy()) {
    engine::Destroy(gameObject());
    return;
  }
  time += engine::Time::deltaTime();
  // At most one character appears per frame, and the surplus time is dropped. At 16 ms a frame
  // that is one each frame, held or not; at 8 ms it is one every second frame, or each frame while
  // held.
  if (time > kTypeInterval || (engine::Input::GetPointer() && time > kFastTypeInterval)) {
    story_.TypeOne(flavorText.Get());
    time = 0;
  }
}

void RandomEventMaster::Open() {
  if (GameManager* gm = Director()) gm->viewingEvent = true;
}

void RandomEventMaster::Close() {
  if (GameManager* gm = Director()) gm->viewingEvent = false;
}

void RandomEventMaster::NewText(EventButton* buttonPressed, const std::string& text) {
  // The first choice wins: a later press changes neither the chosen option nor the story until
  // RemoveButtons clears the choice.
  if (chosenButton) return;
  chosenButton = buttonPressed;
  NewTextBlank(text);
}

void RandomEventMaster::NewTextBlank(const std::string& text) {
  time = 0;
  story_.Start(flavorText.Get(), text);
}

void RandomEventMaster::Choose(EventButton* buttonPressed) {
  if (!chosenButton) chosenButton = buttonPressed;
}

void RandomEventMaster::PlayOut(engine::GameObject* object) {
  if (!object) return;
  // An Animator without a controller has nothing to play, so it is treated like no animator at
  // all.
  auto* animator = object->GetComponent<engine::Animator>();
  if (animator && animator->controller())
    animator->Play(kOutState);
  else
    object->SetActive(false);  // without an animation the end is at once
}

void RandomEventMaster::RemoveButtons() {
  EventButton* chosen = chosenButton.Get();
  // Without a choice, or before an outcome has been drawn, there is nothing to repeat and the done
  // button comes.
  const EventButton::PossibleOutcome* outcome = chosen ? chosen->ChosenOutcome() : nullptr;
  const bool repeats =
      outcome && std::any_of(outcome->eventButtonActions.begin(), outcome->eventButtonActions.end(),
                             [](const EventButton::EventButtonAction& a) {
                               return a.action == Action::repeatWithFlavorText;
                             });
  if (!repeats) {
    if (buttons) PlayOut(buttons->gameObject());
    if (doneButton) {
      SetLabel(doneButton.Get(), LanguageManager::TextOf(kTextB7));
      doneButton->SetActive(true);
    }
    return;
  }
  // The outcome is applied now because the choice is cleared next, and EndEvent would no longer
  // find it. Clearing `chosenButton` lets NewText and Choose accept a press again, and resetting
  // `played` on every option, hidden ones included, makes them ready for it.
  chosen->FullEffect(dungeonEvent.Get());
  chosenButton.Reset();
  finished = false;
  if (buttons) buttons->gameObject()->SetActive(true);
  for (EventButton* option : gameObject()->GetComponentsInChildren<EventButton>(true))
    option->played = false;
}

void RandomEventMaster::DirectHide() { RemoveButtons(); }

bool RandomEventMaster::BeginEnd() {
  if (finished) return false;
  if (engine::GameObject* masked = engine::World::FindWithTag("PopUpSpriteMask"))
    if (auto* mask = masked->GetComponent<engine::SpriteMask>()) mask->SetEnabled(false);
  if (GameManager* gm = Director()) gm->viewingEvent = false;
  // Set before the callers apply an outcome, so an end operation called from inside that outcome
  // returns without applying it again.
  finished = true;
  return true;
}

void RandomEventMaster::EndEvent() {
  if (!BeginEnd()) return;
  if (EventButton* chosen = chosenButton.Get()) chosen->FullEffect(dungeonEvent.Get());
  if (eventBoxAnimator) PlayOut(eventBoxAnimator->gameObject());
  if (GameManager* gm = Director()) gm->ShowMapBtnTip();
}

void RandomEventMaster::EndEvent2() {
  if (!BeginEnd()) return;
  // The choice is not consulted here; the first active option in child order stands in for it.
  // Unlike EndEvent, nothing is applied when there is no `dungeonEvent`.
  EventButton* first = nullptr;
  for (EventButton* option : gameObject()->GetComponentsInChildren<EventButton>())
    if (option->gameObject()->activeInHierarchy()) {
      first = option;
      break;
    }
  // Only an outcome that was drawn is applied (FullEffect logs one that was not).
  if (first && dungeonEvent) first->FullEffect(dungeonEvent.Get());
  if (eventBoxAnimator) PlayOut(eventBoxAnimator->gameObject());
  if (auto* tutorial = engine::World::FindObjectOfType<TutorialManager>())
    if (tutorial->gameObject()->activeInHierarchy()) tutorial->ShowMapTip();
}

// RoomRestoreStandIn::Grant calls this after starting its own options' effects, so `chosenButton`
// is deliberately left alone.
void RandomEventMaster::EndEventAd() {
  if (!BeginEnd()) return;
  if (eventBoxAnimator) PlayOut(eventBoxAnimator->gameObject());
  if (auto* tutorial = engine::World::FindObjectOfType<TutorialManager>())
    if (tutorial->gameObject()->activeInHierarchy()) tutorial->ShowMapTip();
}

void RandomEventMaster::OnButtonClick() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    core->Events().Publish(engine::EventBus::kDefaultChannel, EventToggle{false});
}

// The typing state in `story_` is not described.
void RandomEventMaster::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "buttons", buttons);
  engine::Field(v, "flavorText", flavorText);
  engine::Field(v, "doneButton", doneButton);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
  engine::Field(v, "reopenText", reopenText);
  engine::Field(v, "npc", npc, engine::kNoTemplate);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
  engine::Field(v, "chosenButton", chosenButton, engine::kRunTimeOnly);
  engine::Field(v, "finished", finished, engine::kNoTemplate);
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  engine::Field(v, "time", time, engine::kRunTimeOnly);
  engine::Field(v, "clickMe", clickMe, engine::kRunTimeOnly);
  engine::Field(v, "eventName", eventName);
  engine::Field(v, "eventTextKey", eventTextKey);
  engine::Field(v, "eventGreetingsAndOverridesTextKey", eventGreetingsAndOverridesTextKey);
  engine::Field(v, "maxButtons", maxButtons);
}

}  // namespace game
