/*
 * Plays what a map room holds and remembers what happened in it. Play branches on the event type:
 * fights place enemies and start combat, while other rooms place figures or open a panel and then
 * return the player to the backpack view. The room's memory is eventProperties, where the add
 * methods change a type's existing entry before they would make a new one; chests read their mimic
 * roll from it. Items left in the room are kept as inactive children of the event's object.
 */
#include "dungeon/DungeonEvent.h"

#include <algorithm>

#include "combat/GameFlowManager.h"
#include "dungeon/Chest.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonSpawner.h"
#include "dungeon/EventNPC.h"
#include "dungeon/RandomEventMaster.h"
#include "dungeon/Store.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/data/TextKeyField.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "items/Item.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(DungeonEvent) {}

namespace {

// Content names used here; --check-content looks each one up.
const engine::ContentName kIdle{engine::ContentKind::AnimatorState, "Player_Idle"};

}  // namespace

void DungeonEvent::EventProperty::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "value", value);
  engine::Field(v, "values", values);
}

void DungeonEvent::OnFirstFrame() {
  gameManager = GameManager::Instance.Get();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  if (const TutorialManager* testing = TutorialManager::Testing();
      testing && testing->moveThroughBlockedItems)
    passable = true;
  // The mimic roll is kept on the event, so a reloaded chest is never rolled again; the run's
  // first floor and boss floors hold no mimic.
  const GameManager* gm = gameManager.Get();
  if (dungeonEventType != DungeonEventType::Chest || GetEventProperty(EventProperty::Type::mimic) ||
      !gm || gm->floor_ == 0 ||
      (gm->dungeonLevel && gm->dungeonLevel->currentFloor == DungeonLevel::Floor::boss))
    return;
  // Draws 0 to 9 and hits on 1, one chance in ten. A miss is stored as well, because the check
  // above skips the roll only when an entry exists; -999 keeps it far below the 1 that Chest::Open
  // asks for.
  AddEventProperty(EventProperty::Type::mimic, engine::Random::Range(0, 10) == 1 ? 1 : -999);
}

// Null when the type has no entry. The result points into the vector, so adding or removing a
// property can leave it dangling: use it at once and don't keep it.
DungeonEvent::EventProperty* DungeonEvent::GetEventProperty(EventProperty::Type type) {
  for (EventProperty& p : eventProperties)
    if (p.type == type) return &p;
  return nullptr;
}

// -1 means no entry, yet an entry may hold -1 itself; use GetEventProperty where the difference
// matters.
int DungeonEvent::GetEventPropertyValue(EventProperty::Type type) const {
  for (const EventProperty& p : eventProperties)
    if (p.type == type) return p.value;
  return -1;
}

// Adds to an existing entry instead of overwriting it: 3 and then 2 gives 5. Callers that only
// need the entry to exist pass 0.
void DungeonEvent::AddEventProperty(EventProperty::Type type, int value) {
  if (EventProperty* p = GetEventProperty(type)) {
    p->value += value;
    return;
  }
  eventProperties.push_back({type, value, {}});
}

// Unlike the single-value form, this one replaces the old list; the entry's number stays as it
// was.
void DungeonEvent::AddEventProperty(EventProperty::Type type, const std::vector<int32_t>& values) {
  if (EventProperty* p = GetEventProperty(type)) {
    p->values = values;
    return;
  }
  eventProperties.push_back({type, 0, values});
}

// Drops the whole entry, number and list. For `finished` this makes the event unfinished again,
// since IsFinished tests only for presence.
void DungeonEvent::RemoveEventProperty(EventProperty::Type type) {
  std::erase_if(eventProperties, [type](const EventProperty& p) { return p.type == type; });
}

void DungeonEvent::FinishEvent() { AddEventProperty(EventProperty::Type::finished, 0); }

bool DungeonEvent::IsFinished() const {
  return std::any_of(eventProperties.begin(), eventProperties.end(), [](const EventProperty& p) {
    return p.type == EventProperty::Type::finished;
  });
}

void DungeonEvent::PlaceEnemyGroup(const std::vector<std::shared_ptr<engine::Template>>& group) {
  GameManager* director = GameManager::Instance.Get();
  const float spawnX =
      director && director->spawnPosition ? director->spawnPosition->position().x : 0;
  Player* player = engine::World::FindObjectOfType<Player>();
  engine::Transform* beside = player ? player->transform()->parent() : nullptr;
  // Counts the enemies made, not the list entries, so a null source leaves no gap in the row.
  int k = 0;
  for (const auto& source : group) {
    if (!source) continue;
    engine::GameObject* enemy = engine::Instantiate(*source, engine::Vec3{0, 0, 0}, 0.0f, beside);
    if (!enemy) continue;
    // Enemies stand two units apart, the first nearest to the spawn point, feet on the floor line.
    engine::Vec2 size{0, 0};
    if (auto* box = enemy->GetComponent<engine::BoxCollider2D>()) size = box->size();
    // For a box centred on its enemy, the right edge lands on spawnX + 1 - 2k whatever the width,
    // and the bottom on -4.8. With spawnX = 6 and a box 2 wide and 3 high, the first enemy stands
    // at x = 6, y = -3.3 and a second of that size at x = 4. Without a box the size counts as 0.
    enemy->transform()->SetLocalPosition(
        {spawnX - 2.0f * k + 1 - size.x / 2, size.y / 2 - 4.8f, 1});
    ++k;
  }
}

std::vector<engine::GameObject*> DungeonEvent::PlaceFigures(engine::Transform* beside,
                                                            float spawnX) {
  std::vector<engine::GameObject*> placed;
  int k = 0;
  for (const auto& source : itemsToSpawn) {
    if (!source) continue;
    engine::GameObject* figure = engine::Instantiate(*source, std::nullopt, std::nullopt, beside);
    if (!figure) continue;
    // The template's own height is kept: each figure stands where its designer put it.
    const float y = figure->transform()->localPosition().y;
    // Width plays no part here: with spawnX = 6 the figures stand at x = 5, 3, 1 and so on.
    figure->transform()->SetLocalPosition({spawnX - 2.0f * k - 1, y, -2.5f});
    placed.push_back(figure);
    ++k;
  }
  return placed;
}

void DungeonEvent::OpenPanel() {
  GameManager* gm = GameManager::Instance.Get();
  // The flag is raised only for a panel that stands: one that never opened would leave the
  // map and the keys waiting for a close that can't come.
  if (itemsToSpawn.empty()) {
    engine::Log::Warn("DungeonEvent: " + gameObject()->name() + " has no event panel to open");
    return;
  }
  // The upper bound of Range is exclusive, so the size itself is never drawn as an index.
  const auto& source =
      itemsToSpawn[engine::Random::Range(0, static_cast<int>(itemsToSpawn.size()))];
  engine::GameObject* parent = gm ? gm->GetEventParent() : nullptr;
  if (!source || !parent) return;  // the run director logs a missing event window
  engine::GameObject* panel =
      engine::Instantiate(*source, engine::Vec3{0, 0, 0}, 0.0f, parent->transform());
  if (!panel) return;
  // While this is set, Chest::Open refuses taps. `gm` can't be null here, because `parent` came
  // from it.
  gm->viewingEvent = true;
  if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  if (auto* master = panel->GetComponent<RandomEventMaster>())
    master->dungeonEvent = this;
  else
    engine::Log::Warn("DungeonEvent: the panel " + panel->name() + " has no RandomEventMaster");
}

// A missing director or player skips only its own step; the item reset runs in any case.
void DungeonEvent::BackToInventory() {
  if (GameManager* gm = GameManager::Instance.Get()) gm->ShowInventory();
  if (Player* player = engine::World::FindObjectOfType<Player>())
    if (auto* animator = player->gameObject()->GetComponentInChildren<engine::Animator>())
      animator->Play(kIdle);
  Item::ResetAllBeforeAndAfterCombat();
}

void DungeonEvent::Play() {
  GameManager* director = GameManager::Instance.Get();
  float spawnX = 0;
  if (director && director->spawnPosition) spawnX = director->spawnPosition->position().x;
  Player* player = engine::World::FindObjectOfType<Player>();
  // What Play places becomes a sibling of the player figure, not a child of this event. That keeps
  // it apart from the stored items, since GetItems and ClearItems take every child of the event's
  // object.
  engine::Transform* beside = player ? player->transform()->parent() : nullptr;
  switch (dungeonEventType) {
    case DungeonEventType::Enemy:
    case DungeonEventType::Shambler:
      PlaceEnemyGroup(itemsToSpawn);
      // Combat starts only once the whole group stands. The return skips BackToInventory, which is
      // for rooms without a fight.
      if (auto* flow = engine::World::FindObjectOfType<GameFlowManager>()) flow->StartCombat();
      return;
    case DungeonEventType::Chest:
    case DungeonEventType::Store:
    case DungeonEventType::Chance:
    case DungeonEventType::Healer:
    case DungeonEventType::AD:
      for (engine::GameObject* figure : PlaceFigures(beside, spawnX)) {
        // A template can't know which event spawns it, so the link is set on the new figure.
        // Through it a chest reads its mimic roll and marks the room finished; an unlinked chest
        // does neither.
        if (auto* npc = figure->GetComponentInChildren<EventNPC>(true)) npc->dungeonEvent = this;
        if (auto* store = figure->GetComponentInChildren<Store>(true)) store->dungeonEvent = this;
        if (auto* chest = figure->GetComponentInChildren<Chest>(true)) chest->dungeonEvent = this;
      }
      // A publisher room that previews the boss points the player at the map button.
      if (dungeonEventType == DungeonEventType::AD)
        for (const auto& t : itemsToSpawn)
          if (t && DungeonSpawner::RootCarries(*t, "VisionSprite"))
            if (GameManager* gm = GameManager::Instance.Get()) gm->ShowMapBtnTip();
      BackToInventory();
      return;
    case DungeonEventType::Lock:
    case DungeonEventType::EventNoNPC:
      OpenPanel();
      BackToInventory();
      return;
    case DungeonEventType::Exit:
      for (engine::GameObject* door : PlaceFigures(beside, spawnX)) {
        engine::Vec3 p = door->transform()->localPosition();
        // Doors all stand at DUNGEON_Y, which overrides the template height that PlaceFigures
        // kept.
        p.y = DUNGEON_Y;
        door->transform()->SetLocalPosition(p);
        // Door::WalkToDoor later passes this number on to NextLevel.
        if (auto* d = door->GetComponentInChildren<Door>(true)) d->doorNumber = doorNumber;
      }
      if (auto* tutorial = engine::World::FindObjectOfType<TutorialManager>())
        tutorial->tutorialSequence = TutorialManager::TutorialSequence::done;
      BackToInventory();
      return;
    // Playing these two places nothing and leaves the view as it is.
    case DungeonEventType::Elite:
    case DungeonEventType::ExitAlternate:
      return;
  }
}

// Null entries and items already marked destroyed are passed over, so a used-up item does not come
// back with the rest.
void DungeonEvent::StoreItems(const std::vector<engine::GameObject*>& items) {
  for (engine::GameObject* g : items) {
    if (!g) continue;
    const Item2* item = g->GetComponent<Item2>();
    if (item && item->destroyed) continue;
    g->transform()->SetParent(transform());
    g->SetActive(false);
  }
}

// Replaces what `items` held and returns false when nothing was stored. The items are made active
// but remain children of the event: until the caller gives them another parent, ClearItems would
// destroy them too.
bool DungeonEvent::GetItems(std::vector<engine::GameObject*>& items) {
  items.clear();
  for (engine::Transform* child : transform()->children()) {
    child->gameObject()->SetActive(true);
    items.push_back(child->gameObject());
  }
  return !items.empty();
}

void DungeonEvent::ClearItems() {
  for (engine::Transform* child : transform()->children()) engine::Destroy(child->gameObject());
}

// Text keys the content gives it; --check-content looks each one up in the text table.
const engine::TextKeyField kMapTextKey{"DungeonEvent", "mapTextOverrideKey"};

void DungeonEvent::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "mapTextOverrideKey", mapTextOverrideKey);
  engine::Field(v, "passable", passable);
  engine::Field(v, "dungeonEventType", dungeonEventType);
  engine::Field(v, "itemsToSpawn", itemsToSpawn);
  engine::Field(v, "eventProperties", eventProperties);
  engine::Field(v, "doorNumber", doorNumber);
  // Checked on reading only, so a bad number is reported when the data is loaded and not when a
  // door is used.
  if (v.IsReading() && doorNumber < 0) v.Error("doorNumber", "a door number is 0 or more");
}

}  // namespace game
