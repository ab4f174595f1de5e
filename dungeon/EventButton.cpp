/*
 * Carries one event option from the press to its drawn outcome. A press checks gold and then the
 * requirement, which leads straight to the play routine, to an item choice in the run director, or
 * to a publisher window that can grant the option later. The item choice comes back through
 * sacrificeAccepted, which is polled each frame, while grants call in directly. The play routine
 * pays, waits, draws an outcome by weight and hands the option to the panel, whereas the grant
 * routine applies the outcome itself. Both keep the draw in chosenOutComeNumber, which the text
 * lookup reads, so the draw must come first.
 */
#include "dungeon/EventButton.h"

#include <cmath>

#include "app/AdButton.h"
#include "app/EventToggle.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventGrantStandIn.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Template.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/Player.h"
#include "run/AddCoinHelper.h"
#include "run/GameManager.h"

namespace game {

// The strings are separate from the C++ names, so renaming a method here does not rename what a
// template binds to.
PD_REGISTER_COMPONENT(EventButton) {
  engine::TypeRegistry::Method<EventButton>("ButtonPress", &EventButton::ButtonPress);
  engine::TypeRegistry::Method<EventButton>("OnAdSuc", &EventButton::OnAdSuc);
}

namespace {

using ItemType = Item2Types::ItemType;

// Content names used here; --check-content looks each one up.
const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};
const engine::ContentName kTextGm27{engine::ContentKind::TextKey, "gm27"};

// Above this much gold missing an option only says so; at or below it the add-coin ad is offered.
constexpr int kAddCoinLimit = 20;
// The ad option's placement.
const char* const kAdPlace = "Add_Gold_Forg";
}  // namespace

void EventButton::EventButtonAction::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "action", action);
  engine::Field(v, "value", value);
  engine::Field(v, "itemTypes", itemTypes);
  engine::Field(v, "itemRarities", itemRarities);
  engine::Field(v, "modifier", modifier);
  engine::Field(v, "items", items);
}

void EventButton::PossibleOutcome::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "eventButtonActions", eventButtonActions);
  engine::Field(v, "probability", probability);
  engine::Field(v, "flavorText", flavorText);
  engine::Field(v, "npcConversationText", npcConversationText, engine::kRunTimeOnly);
}

void EventButton::OnFirstFrame() {
  if (requirement == Requirements::itemAd)
    if (auto* ad = gameObject()->GetComponent<AdButton>())
      ad->InitInfo(kAdPlace, [this] { OnAdSuc(); });
  // Replaces whatever item types the template listed, so a gold option asks for Gold alone.
  if (requirement == Requirements::goldCost) requiredItemType = {ItemType::Gold};
  gameManager = GameManager::Instance.Get();
  player = engine::World::FindObjectOfType<Player>();
  randomEventMaster = gameObject()->GetComponentInParent<RandomEventMaster>(true);
}

void EventButton::OnFrame() {
  // The item choice ends outside this class by setting sacrificeAccepted, and this poll turns that
  // into a play. The played flag keeps later frames from starting the option again.
  if (sacrificeAccepted && !played) StartRoutine(PerfromEffect(true));
}

void EventButton::ButtonPress() {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kBlipSound);
  PayCosts();
}

void EventButton::PayCosts() {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  // Without a run director the gold check is skipped and the requirement's flow still runs.
  if (requiredGold > 0 && gm && gm->GetCurrentGold() < requiredGold) {
    // The limit is compared with the option's full price. A price of 25 with 24 gold held shows
    // the text, while a price of 20 with none held opens the add-coin window.
    if (requiredGold > kAddCoinLimit)
      gm->CreatePopUp(LanguageManager::TextOf(kTextGm27));
    else
      EventGrantStandIn::OpenFor(EventGrantStandIn::Kind::AddCoin, this);
    return;
  }
  switch (requirement) {
    case Requirements::none:
    case Requirements::goldCost:
      StartRoutine(PerfromEffect(true));
      return;
    case Requirements::itemSacrifice:
      // A missing run director counts as having no key. An option that accepts a key among other
      // types skips this window and goes to the item choice.
      if (IsJustNeedKey() && !(gm && gm->ContainesReorganizeItem(ItemType::Key))) {
        EventGrantStandIn::OpenFor(EventGrantStandIn::Kind::UnlockDoor, this);
        return;
      }
      HideEventObj();
      if (gm) gm->ChooseMatchingItem(this, true);
      return;
    case Requirements::itemSelect:
    case Requirements::itemSelectNonForged:
      HideEventObj();
      if (gm) gm->ChooseMatchingItem(this, false);
      return;
    case Requirements::itemAd:
      return;  // the option's ad button acts on its own
  }
}

// Unlike PayCosts, this neither compares the price with the gold held nor opens a publisher
// window, so a grant cannot lead back to another offer.
void EventButton::DirectPerfromEffect(bool isUseGold) {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  const bool picksItem = requirement == Requirements::itemSacrifice ||
                         requirement == Requirements::itemSelect ||
                         requirement == Requirements::itemSelectNonForged;
  // An option granted its item by the unlock window has what it needs.
  if (picksItem && !sacrificeAccepted) {
    HideEventObj();
    if (gm) gm->ChooseMatchingItem(this, requirement == Requirements::itemSacrifice);
    return;
  }
  StartRoutine(PerfromEffect(isUseGold));
}

bool EventButton::DrawOutcome() {
  int total = 0;
  // Negative weights count as 0 here and in the loop below. The two must clamp alike, or the draw
  // would no longer match the total.
  for (const PossibleOutcome& o : possibleOutcomes) total += std::max(o.probability, 0);
  if (total <= 0) {
    chosenOutComeNumber = 0;
    return false;
  }
  int r = engine::Random::Range(0, total);
  for (size_t i = 0; i < possibleOutcomes.size(); ++i) {
    // Walks the weights until the draw falls inside one. With weights 50, 0, 30 and a draw of 60,
    // r goes 10, 10, -20, so the third outcome is chosen and the number stored is 3. A weight of 0
    // leaves r unchanged and so cannot be the one that turns it negative.
    r -= std::max(possibleOutcomes[i].probability, 0);
    if (r < 0) {
      chosenOutComeNumber = static_cast<int32_t>(i) + 1;
      return true;
    }
  }
  chosenOutComeNumber = 0;
  return false;
}

const EventButton::PossibleOutcome* EventButton::ChosenOutcome() const {
  // The range check covers both 0, meaning none drawn, and a number beyond the current list.
  if (chosenOutComeNumber < 1 || chosenOutComeNumber > static_cast<int>(possibleOutcomes.size()))
    return nullptr;
  return &possibleOutcomes[chosenOutComeNumber - 1];
}

EventButton::PossibleOutcome* EventButton::ChosenOutcome() {
  return const_cast<PossibleOutcome*>(std::as_const(*this).ChosenOutcome());
}

int EventButton::OptionNumber() const {
  if (optionNumber > 0) return optionNumber;
  return transform()->GetSiblingIndex() + 1;
}

std::string EventButton::OutcomeText() const {
  const RandomEventMaster* panel = randomEventMaster.Get();
  LanguageManager* language = LanguageManager::main();
  if (!panel || !language) return {};
  const std::string& e = panel->eventTextKey;
  // The key joins the event key, option number and outcome number: event key "ev", option 2,
  // outcome 3 gives "evb2o3". If that yields no text, the event's shared "evbsos" is tried.
  std::string text = RandomEventMaster::TextFor(e + "b" + std::to_string(OptionNumber()) + "o" +
                                                std::to_string(chosenOutComeNumber));
  if (text.empty() && language->KeyExists(e + "bsos")) text = language->GetTextByKey(e + "bsos");
  return text;
}

engine::Routine EventButton::PerfromEffect(bool useGold) {
  RandomEventMaster* panel = randomEventMaster.Get();
  if (!panel) panel = gameObject()->GetComponentInParent<RandomEventMaster>(true);
  // Leaves before the payment, so a finished panel costs the player no gold.
  if (panel && panel->finished) co_return;
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  // Gold is taken here and not at the press, so an item choice that is never completed costs
  // nothing.
  if (useGold && requiredGold > 0 && gm) gm->ChangeGold(-requiredGold);
  played = true;
  // Recorded before the waits, because a sacrificed item may be gone by the time the outcome is
  // applied.
  picked_ = PickedItem();
  engine::Ref<EventButton> self(this);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  // The option can be destroyed with its panel during the waits, so no member may be touched
  // before this check.
  if (!self) co_return;
  if (!DrawOutcome())
    engine::Log::Warn("EventButton: " + gameObject()->name() +
                      " has no outcome with a positive weight; it ends with none");
  // Fetched again because the pointer taken before the waits may be stale.
  panel = randomEventMaster.Get();
  if (!panel) co_return;
  const std::string text = ChosenOutcome() ? OutcomeText() : std::string();
  if (!text.empty()) panel->NewText(this, text);
  // The routine has ended: this is the chosen option even without a story of its own.
  panel->Choose(this);
  panel->RemoveButtons();
}

// Takes no gold, leaves played unset and does not make the option the panel's choice. The event is
// held as a Ref and resolved after the waits, and FullEffect accepts null if it has gone.
engine::Routine EventButton::PerfromEffect2(engine::Ref<DungeonEvent> dungeonEvent) {
  engine::Ref<EventButton> self(this);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!self) co_return;
  if (!DrawOutcome()) {
    engine::Log::Warn("EventButton: " + gameObject()->name() +
                      " has no outcome with a positive weight; the grant applies none");
    // PerfromEffect carries on without an outcome so that its panel can still end, but a grant has
    // nothing to apply and stops.
    co_return;
  }
  if (RandomEventMaster* panel = randomEventMaster.Get())
    if (std::string text = OutcomeText(); !text.empty()) panel->NewTextBlank(text);
  FullEffect(dungeonEvent.Get());
}

int EventButton::GetModifierValue() const {
  // Looks at the first action of each outcome and moves on to the next outcome when a modifier or
  // effect is missing.
  for (const PossibleOutcome& o : possibleOutcomes) {
    if (o.eventButtonActions.empty()) continue;
    const EventButtonAction& first = o.eventButtonActions.front();
    if (first.modifier.empty() || !first.modifier.front()) continue;
    const auto& effects = *first.modifier.front()->effects;
    if (effects.empty() || !effects.front()) continue;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return engine::RoundToEven(effects.front()->value);
  }
  return -1;
}

bool EventButton::IsJustNeedKey() const {
  return requiredItemType.size() == 1 && requiredItemType.front() == ItemType::Key;
}

engine::Routine EventButton::ShowButtons() {
  engine::Ref<EventButton> self(this);
  co_await engine::WaitSeconds{0.2f};
  if (!self) co_return;
  RandomEventMaster* panel = randomEventMaster.Get();
  if (!panel) co_return;
  if (panel->doneButton) panel->doneButton->SetActive(false);
  if (panel->buttons) panel->buttons->gameObject()->SetActive(true);
}

void EventButton::HideEventObj() {
  // An option that stays on leaves the window's content visible even while the player picks an
  // item.
  if (alwaysOn) return;
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    core->Events().Publish(engine::EventBus::kDefaultChannel, EventToggle{false});
}

void EventButton::OnAdSuc() {
  StartRoutine(PerfromEffect(true));
  AddCoinHelper(nullptr).OnAdSuc();
}

void EventButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "NoTranslation", NoTranslation);
  engine::Field(v, "alwaysOn", alwaysOn);
  engine::Field(v, "validForCharacters", validForCharacters);
  engine::Field(v, "goldPrefab", goldPrefab);
  engine::Field(v, "requirement", requirement);
  engine::Field(v, "requiredGold", requiredGold);
  engine::Field(v, "requiredItemType", requiredItemType);
  // Progress such as the accepted item, played and the drawn number is marked kNoTemplate, while
  // the references looked up in OnFirstFrame are kRunTimeOnly. The record in picked_ is not
  // visited at all.
  engine::Field(v, "sacrificeAccepted", sacrificeAccepted, engine::kNoTemplate);
  engine::Field(v, "sacrificedItem", sacrificedItem, engine::kNoTemplate);
  engine::Field(v, "buttonText", buttonText);
  engine::Field(v, "possibleOutcomes", possibleOutcomes);
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  engine::Field(v, "player", player, engine::kRunTimeOnly);
  engine::Field(v, "randomEventMaster", randomEventMaster, engine::kRunTimeOnly);
  engine::Field(v, "played", played, engine::kNoTemplate);
  engine::Field(v, "chosenOutComeNumber", chosenOutComeNumber, engine::kNoTemplate);
  engine::Field(v, "optionNumber", optionNumber, engine::kNoTemplate);
}

}  // namespace game
