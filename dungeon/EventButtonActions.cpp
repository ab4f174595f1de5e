// What an applied event outcome does: the NPC's line, the room finished, then its actions.
#include <any>
#include <cmath>

#include "app/IApp.h"
#include "app/ITalent.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonSpawner.h"
#include "dungeon/EventButton.h"
#include "dungeon/EventNPC.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "items/SharedList.h"
#include "items/StackableItem.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "progression/RunType.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "run/UIADGameEnd.h"

namespace game {

namespace {

using Action = EventButton::EventButtonAction::Action;
using ItemType = Item2Types::ItemType;
using Rarity = Item2Types::Rarity;

// An event's new game opens the end-of-run window, told it is a won run.
constexpr int kGameEndWon = 1;
// A new item from an outcome rises to here above the backpack.
constexpr engine::Vec2 kNewItemSpot{0, 2.5f};
// An NPC has up to ten candidate lines per outcome.
constexpr int kNpcLines = 10;

// Callers must test the result, since it is null when no service core runs.
template <class T>
T* Service() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<T>() : nullptr;
}

engine::Transform* ItemsParent(GameManager* gm) {
  return gm && gm->itemsParent ? gm->itemsParent->transform() : nullptr;
}

// Takes null as well, so callers can hand over the result of a spawn that made nothing. An object
// without ItemMovement stays where it was created.
void RiseToOffer(engine::GameObject* made) {
  if (!made) return;
  if (auto* handle = made->GetComponent<ItemMovement>())
    handle->StartRoutine(handle->Move(kNewItemSpot, 0, {0, 0}));
}

// Steps up one rarity. The default branch also takes Legendary, so the top rarity maps to itself.
Rarity BetterRarity(Rarity r) {
  switch (r) {
    case Rarity::Common:
      return Rarity::Uncommon;
    case Rarity::Uncommon:
      return Rarity::Rare;
    default:
      return Rarity::Legendary;
  }
}

}  // namespace

// An item still present is read directly; once it is gone, the copy in `picked_` counts, but only
// if the sacrifice was accepted. Otherwise a default Picked is returned, and the exchange actions
// test `has` before using it.
EventButton::Picked EventButton::PickedItem() const {
  Picked picked;
  if (const Item2* item = sacrificedItem.Get()) {
    picked.has = true;
    picked.types = item->itemType;
    picked.rarity = item->rarity;
    picked.displayName = item->displayName;
  } else if (picked_.has && sacrificeAccepted) {
    picked = picked_;
  }
  return picked;
}

// With event key "forge", option 2 and outcome 1, the keys tried are "forgeb2o1t0" to
// "forgeb2o1t9". Without a panel or a language manager the list is empty, and FullEffect then
// leaves the NPC's current line alone.
std::vector<std::string> EventButton::NpcLines() const {
  std::vector<std::string> lines;
  const RandomEventMaster* panel = randomEventMaster.Get();
  LanguageManager* language = LanguageManager::main();
  if (!panel || !language) return lines;
  const std::string& e = panel->eventTextKey;
  const std::string base =
      e + "b" + std::to_string(OptionNumber()) + "o" + std::to_string(chosenOutComeNumber) + "t";
  for (int j = 0; j < kNpcLines; ++j) {
    // One candidate per j: the character's line, the plain one, or the event's fallback line.
    std::string line = RandomEventMaster::TextFor(base + std::to_string(j));
    // The fallback goes in once per missing line, which gives it weight in the later draw: with 3
    // own lines and 7 gaps, EventNPC::SetText picks it 7 times out of 10 on average.
    if (line.empty() && language->KeyExists(e + "bsosts"))
      line = language->GetTextByKey(e + "bsosts");
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Needs an outcome drawn beforehand; without one no action runs and the room is not finished here.
// `dungeonEvent` may be null: the steps that touch the room are then left out.
void EventButton::FullEffect(DungeonEvent* dungeonEvent) {
  PossibleOutcome* outcome = ChosenOutcome();
  if (!outcome) {
    engine::Log::Warn("EventButton: " + gameObject()->name() +
                      " has no drawn outcome; nothing is applied");
    return;
  }
  outcome->npcConversationText = NpcLines();
  RandomEventMaster* panel = randomEventMaster.Get();
  EventNPC* npc = panel ? panel->npc.Get() : nullptr;
  if (npc && !outcome->npcConversationText.empty()) npc->SetText(outcome->npcConversationText);
  // Finishing comes before the actions because allowReopen takes the finished property off again;
  // finishing afterwards could put it back.
  if (dungeonEvent) dungeonEvent->FinishEvent();
  // Read once before the first action, so the exchange actions know the item's types, rarity and
  // name even if an earlier action removes it.
  const Picked picked = PickedItem();
  // The list is copied: an action may end the panel and this option with it.
  const std::vector<EventButtonAction> actions = outcome->eventButtonActions;
  engine::Ref<EventButton> self(this);
  for (const EventButtonAction& a : actions) {
    if (!self) return;
    RunAction(a, dungeonEvent, picked);
  }
}

// The fighters are placed before StartCombat, so that combat begins with them in the world. The
// NPC's figure is destroyed last, and its EventNPC goes with it.
void EventButton::PlaceFighters(const std::vector<std::shared_ptr<engine::Template>>& fighters) {
  DungeonEvent::PlaceEnemyGroup(fighters);
  if (auto* flow = engine::World::FindObjectOfType<GameFlowManager>()) flow->StartCombat();
  if (auto* token = engine::World::FindObjectOfType<DungeonPlayer>())
    token->StartRoutine(token->WalkIntoEvent());
  RandomEventMaster* panel = randomEventMaster.Get();
  if (panel && panel->npc) engine::Destroy(panel->npc->gameObject());
}

// Runs one action. The run director and the player's status are looked up anew on each call, and
// an action that lacks the one it needs returns without stopping the rest of the list.
void EventButton::RunAction(const EventButtonAction& a, DungeonEvent* dungeonEvent,
                            const Picked& picked) {
  GameManager* gm = GameManager::Instance.Get();
  Player* p = player ? player.Get() : engine::World::FindObjectOfType<Player>();
  Status* status = p ? p->stats.Get() : nullptr;
  const std::vector<ItemType> anyType = {ItemType::Any};
  switch (a.action) {
    case Action::gainMaxHP:
      if (!status) return;
      // The maximum goes up first, so the health gain meets the new limit: with value 5, a maximum
      // of 40 becomes 45 and then the health changes by +5.
      status->SetMaxHP(status->maxHealth + a.value);
      status->ChangeHealth(a.value, false, nullptr);
      return;
    case Action::getSpecificItems: {
      if (!gm) return;
      // Draws without putting back, so a pool entry is used at most once. With 3 listed items and
      // a pool of 2, the pool is empty after two rounds and the loop ends.
      std::vector<std::shared_ptr<engine::Template>> pool = gm->ItemsValidToSpawn(a.items, false);
      for (size_t i = 0; i < a.items.size() && !pool.empty(); ++i) {
        // The index relies on the integer Range leaving out its upper bound: a pool of one gives
        // 0.
        const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
        std::shared_ptr<engine::Template> chosen = pool[at];
        pool.erase(pool.begin() + at);
        if (chosen) engine::Instantiate(*chosen, engine::Vec3{0, 0, 0}, 0.0f, ItemsParent(gm));
      }
      gm->StartRoutine(gm->MoveItems({0, 0}));
      return;
    }
    case Action::getCurse:
      if (!gm) return;
      if (engine::GameObject* curse = gm->SpawnCurse())
        gm->StartRoutine(gm->CreateCurseReorg({engine::Ref<engine::GameObject>(curse)}));
      return;
    case Action::heal: {
      if (!status) return;
      ITalent* talent = Service<ITalent>();
      const int amount =
          talent ? talent->GetTalentValue(cfg::Game::StatsType::HPRecovery, a.value) : a.value;
      status->ChangeHealth(amount, false, nullptr);
      return;
    }
    case Action::getGold: {
      if (!goldPrefab) {
        engine::Log::Warn("EventButton: " + gameObject()->name() + " has no gold template");
        return;
      }
      engine::GameObject* pile =
          engine::Instantiate(*goldPrefab, engine::Vec3{0, 0, 0}, 0.0f, ItemsParent(gm));
      if (auto* stack = pile ? pile->GetComponent<StackableItem>() : nullptr)
        stack->amount = a.value;
      return;
    }
    case Action::spawnEnemyEncounter: {
      auto* spawner = engine::World::FindObjectOfType<DungeonSpawner>();
      const DungeonSpawner::EnemyEncounter2* group =
          spawner ? spawner->GetEnemyEncounter() : nullptr;
      PlaceFighters(group ? group->enemiesInGroup
                          : std::vector<std::shared_ptr<engine::Template>>{});
      return;
    }
    case Action::StartSpecialFight:
      // The templates listed in the action are the fighters here, not items for the backpack.
      PlaceFighters(a.items);
      return;
    case Action::leaveLockedDoor:
      if (auto* token = engine::World::FindObjectOfType<DungeonPlayer>()) {
        // Ends the token's running routines first, so that an earlier walk doesn't go on beside
        // the new one.
        token->StopAllRoutines();
        token->StartRoutine(token->FindWay());
      }
      return;
    case Action::openLockedDoor:
      if (dungeonEvent) engine::Destroy(dungeonEvent->gameObject());
      return;
    case Action::removeAllHazards:
      for (Item2* item : engine::World::FindObjectsOfType<Item2>())
        if (Contains(item->itemType, ItemType::Curse)) ItemMovement::DelayDestroy(*item);
      return;
    case Action::newGame:
      if (IUI* ui = Service<IUI>()) ui->OpenUI<UIADGameEnd>({std::any(kGameEndWon)});
      return;
    case Action::nextLevel: {
      if (IApp* app = Service<IApp>()) {
        // The life time is saved before GamingLifeTime is read for the record. Without a run type
        // the record goes to ID 0.
        app->SaveLifeTime(true);
        const Singleton* settings = Singleton::Instance();
        const int id = settings && settings->runType ? settings->runType->ID : 0;
        app->SetRunTypeRecord(static_cast<RunTypeMenu>(id),
                              static_cast<int64_t>(app->GamingLifeTime()));
      }
      if (gm) gm->StartRoutine(gm->NextLevel(0));
      return;
    }
    case Action::getItemOfTypeAndRarity:
      if (gm) RiseToOffer(gm->SpawnItem(a.itemTypes, a.itemRarities, false));
      return;
    case Action::getRandomItems: {
      if (!gm) return;
      const auto pool = gm->ItemsValidToSpawn(a.items, false);
      if (pool.empty()) return;
      const auto& chosen = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
      if (chosen)
        RiseToOffer(engine::Instantiate(*chosen, engine::Vec3{0, 0, 0}, 0.0f, ItemsParent(gm)));
      return;
    }
    case Action::repeatWithFlavorText:
    case Action::winRun:
    case Action::addNewModifier:
      return;
    case Action::allowReopen: {
      if (gm) gm->StartRoutine(ShowButtons());
      for (EventButton* option : gameObject()->GetComponentsInChildren<EventButton>(true))
        option->played = false;
      if (dungeonEvent)
        dungeonEvent->RemoveEventProperty(DungeonEvent::EventProperty::Type::finished);
      if (RandomEventMaster* panel = randomEventMaster.Get()) {
        panel->finished = true;
        panel->chosenButton.Reset();
        // EventNPC::Open turns taps away while `isOpen` is set or the room is finished, so both
        // marks are cleared before the NPC can be tapped again.
        if (panel->npc) panel->npc->isOpen = false;
      }
      return;
    }
    case Action::getSameTypeBetterRarity: {
      if (!gm || !picked.has) return;
      const Rarity better = BetterRarity(picked.rarity);
      // A Rare item asks for a Legendary one of the same types. If nothing comes, or the result
      // has the picked item's display name, an item of any type is spawned at that better rarity.
      engine::GameObject* made = gm->SpawnItem(picked.types, {better}, false);
      if (!made || Item2::GetDisplayName(made->name()) == picked.displayName)
        gm->SpawnItem(anyType, {better}, false);
      return;
    }
    case Action::getDifferentItemSameRarity:
      if (!gm || !picked.has) return;
      if (!gm->SpawnItem(anyType, {picked.rarity}, false))
        gm->SpawnItem(anyType, {Rarity::Common}, false);
      return;
    case Action::upgradeItem: {
      if (a.modifier.empty() || !a.modifier.front()) return;
      Item2* item = sacrificedItem.Get();
      if (!item) return;  // only an item picked and kept can be upgraded
      const std::shared_ptr<Item2Types::Modifier>& m = a.modifier.front();
      // Empty lists get defaults: any type, and the item itself as the area. They are written into
      // the shared modifier, so a later use of it finds them filled.
      if (m->typesToModify->empty()) m->typesToModify->push_back(ItemType::Any);
      if (m->areasToModify->empty()) m->areasToModify->push_back(Item2Types::Area::self);
      const auto& effects = *m->effects;
      // The first effect alone decides: an ItemStatusEffect is applied to the item directly, while
      // any other modifier, even one without effects, joins the item's list.
      if (!effects.empty() && effects.front() &&
          effects.front()->type == Item2Types::Effect::Type::ItemStatusEffect)
        Item2::ApplyItemStatusEffect(*item, *effects.front(), m->origin);
      else
        item->appliedModifiers.push_back(m);
      return;
    }
  }
}

}  // namespace game
