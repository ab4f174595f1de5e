/*
 * Works out how a room cell connects to its neighbours, and turns pointer presses on it into a
 * walk or a preview card. ChooseSprite asks the adjacent cells through RoomHere and stores the
 * result in four side flags; OpenFrom then answers path searches from those flags, so it depends
 * on ChooseSprite having run. A press starts a timer, OnFrame advances it and shows the card, and
 * the release reads it to tell a tap from a hold.
 */
#include "dungeon/DungeonRoom.h"

#include "combat/Enemy.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/MapManager.h"
#include "dungeon/PathFinding.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "run/GameManager.h"
#include "run/InventoryMask.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextMap1{engine::ContentKind::TextKey, "map1"};
const engine::ContentName kTextMap3{engine::ContentKind::TextKey, "map3"};
const engine::ContentName kTextMap5{engine::ContentKind::TextKey, "map5"};
const engine::ContentName kTextMap4{engine::ContentKind::TextKey, "map4"};
const engine::ContentName kTextMap6{engine::ContentKind::TextKey, "map6"};
const engine::ContentName kTextMap7{engine::ContentKind::TextKey, "map7"};
const engine::ContentName kTextMap2{engine::ContentKind::TextKey, "map2"};

}  // namespace

PD_REGISTER_COMPONENT(DungeonRoom) {}

namespace {

// A release between the two limits, say after 0.25 seconds, neither walks nor has shown a card.
constexpr float kTapSeconds = 0.2f;      // a press at least this long only previews
constexpr float kPreviewSeconds = 0.3f;  // the card shows after a press longer than this

// Without a game manager this reports that no event is being viewed.
bool ShowingEvent() {
  GameManager* gm = GameManager::Instance.Get();
  return gm && gm->viewingEvent;
}

}  // namespace

int DungeonRoom::SpriteIndex(bool l, bool r, bool u, bool d) {
  // Indexed by the bits left, right, up, down; a room connected upwards only shares picture 0.
  static constexpr int kIndex[16] = {// l r u d: 0000 0001 0010 0011 0100 0101 0110 0111
                                     0, 1, 0, 4, 2, 7, 6, 10,
                                     // 1000 1001 1010 1011 1100 1101 1110 1111
                                     3, 8, 9, 12, 5, 11, 13, 14};
  // Left and right connected, for instance, give 8 + 4 = 12 and so picture 5. The results run from
  // 0 to 14, so a complete picture set has fifteen entries.
  return kIndex[(l ? 8 : 0) | (r ? 4 : 0) | (u ? 2 : 0) | (d ? 1 : 0)];
}

DungeonRoom* DungeonRoom::GetRoom(engine::Vec2 position) {
  for (engine::GameObject* g : PathFinding::GetObjectsAtVector(position.x, position.y))
    if (auto* room = g->GetComponent<DungeonRoom>()) return room;
  return nullptr;
}

// Reads the connected flags, not the walls, so a room whose flags were never computed refuses a
// step from any side. The axes are tested separately: a diagonal step would need both openings,
// and `from` equal to `to` passes.
bool DungeonRoom::OpenFrom(engine::Vec2 from, engine::Vec2 to) const {
  if (to.x > from.x && !left) return false;
  if (to.x < from.x && !right) return false;
  if (to.y > from.y && !down) return false;
  if (to.y < from.y && !up) return false;
  return true;
}

// Tests the neighbour's wall flags and not its connected flags, so the order in which rooms choose
// their pictures doesn't matter. `direction` is meant to be one step along one axis; whatever the
// first three tests don't catch is taken as downwards.
bool DungeonRoom::RoomHere(engine::Vec2 position, engine::Vec2 direction) {
  DungeonRoom* room = GetRoom(position + direction);
  if (!room) return false;
  if (direction.x > 0) return !room->leftBlocked;
  if (direction.x < 0) return !room->rightBlocked;
  if (direction.y > 0) return !room->downBlocked;
  return !room->upBlocked;
}

void DungeonRoom::ChooseSprite() {
  const engine::Vec3 p3 = transform()->position();
  const engine::Vec2 p{p3.x, p3.y};
  // A side connects only if neither room has a wall there. With a room at (2, 0) whose
  // `rightBlocked` is set, its own `right` stays false, and the room at (3, 0) gets `left` false
  // because its lookup reads that same flag.
  left = !leftBlocked && RoomHere(p, {-1, 0});
  right = !rightBlocked && RoomHere(p, {1, 0});
  up = !upBlocked && RoomHere(p, {0, 1});
  down = !downBlocked && RoomHere(p, {0, -1});
  const int index = SpriteIndex(left, right, up, down);
  // Each of the three picture sets is used: the draw is 0, 1 or 2.
  const int set = engine::Random::Range(0, 2 + 1);
  const auto& sprites = set == 0 ? roomSprites : set == 1 ? roomSprites2 : roomSprites3;
  // A set too short for the index leaves the renderer's present picture as it is.
  if (auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>())
    if (index < static_cast<int>(sprites.size())) renderer->sprite = sprites[index];
  // The press handlers and the preview work from this reference, so the event has to be in the
  // room before this lookup.
  dungeonEvent = gameObject()->GetComponentInChildren<DungeonEvent>(true);
}

std::string DungeonRoom::PreviewText() const {
  using Type = DungeonEvent::DungeonEventType;
  const DungeonEvent* ev = dungeonEvent.Get();
  if (!ev) return "";
  // A key of a single character counts as no override, just like an empty one.
  if (ev->mapTextOverrideKey.size() > 1) return LanguageManager::TextOf(ev->mapTextOverrideKey);
  switch (ev->dungeonEventType) {
    case Type::Enemy: {
      std::string line = LanguageManager::TextOf(kTextMap1);
      // Each enemy adds an indented line under the heading; null entries are skipped. The names
      // come from the group the event has been given, so the text is only complete once encounters
      // are handed out.
      for (const auto& enemy : ev->itemsToSpawn)
        if (enemy) line += "<br>  " + LanguageManager::TextOf(Enemy::GetRealName(enemy->name()));
      return line;
    }
    case Type::Chest:
      return LanguageManager::TextOf(kTextMap3);
    case Type::Store:
      return LanguageManager::TextOf(kTextMap5);
    // These kinds share one text, so the card doesn't tell which of them waits in the room.
    case Type::Chance:
    case Type::EventNoNPC:
    case Type::AD:
      return LanguageManager::TextOf(kTextMap4);
    case Type::Lock:
      return LanguageManager::TextOf(kTextMap6);
    case Type::Healer:
      return LanguageManager::TextOf(kTextMap7);
    case Type::Exit: {
      GameManager* gm = GameManager::Instance.Get();
      const std::string zone = gm ? gm->GetNextLevelName(ev->doorNumber) : "";
      // The "/x" in the text is replaced by the translated name of the next zone, or removed when
      // there is no manager or no name.
      return engine::ReplaceAll(LanguageManager::TextOf(kTextMap2), "/x",
                                zone.empty() ? "" : LanguageManager::TextOf(zone));
    }
    // As the switch has no default case, compilers can warn here when a kind is added to the enum.
    case Type::Elite:
    case Type::ExitAlternate:
    case Type::Shambler:
      return "";
  }
  return "";
}

void DungeonRoom::RemoveCard() {
  if (previewCard) engine::Destroy(previewCard.Get());
  // OnFrame makes no card while this is set, so clearing it is what allows the next preview.
  previewCard = nullptr;
  timeToDisplayCard = 0;
}

void DungeonRoom::OnPointerDown(engine::PointerEventData&) {
  over_ = true;
  // In a room without an event the timer never starts and stays at 0, so a press of any length
  // there counts as a tap on release.
  if (!dungeonEvent || ShowingEvent()) return;
  startDown = true;
  timeToDisplayCard += engine::Time::deltaTime();
}

void DungeonRoom::OnFrame() {
  if (!over_ || !GameManager::Instance || !dungeonEvent || ShowingEvent() || !startDown) return;
  timeToDisplayCard += engine::Time::deltaTime();
  // The `previewCard` test keeps the following frames of the same press from making more cards.
  if (timeToDisplayCard <= kPreviewSeconds || previewCard || !cardPrefab) return;
  engine::GameObject* canvas = engine::World::FindWithTag("PrimaryCanvas");
  engine::Canvas* c = canvas ? canvas->GetComponentInChildren<engine::Canvas>() : nullptr;
  previewCard =
      engine::Instantiate(*cardPrefab, engine::Vec3{0, 0, 0}, 0.0f, c ? c->transform() : nullptr);
  if (previewCard)
    if (Card* card = previewCard->GetComponentInChildren<Card>())
      card->GetDescriptionsSimple({PreviewText()}, gameObject(), false);
}

void DungeonRoom::OnPointerUp(engine::PointerEventData& e) {
  startDown = false;
  // The press must have begun on this room and the pointer must still be over it; sliding on or
  // off before the release is no tap.
  const bool overThis = e.pointerPress.Get() == gameObject() && over_;
  const MapManager* map = engine::World::FindObjectOfType<MapManager>();
  // A scene without a map manager counts as being in move mode.
  const bool moveMode = !map || map->mapMode == MapManager::MapMode::move;
  if (overThis && timeToDisplayCard < kTapSeconds && !ShowingEvent() && !isLocked && moveMode)
    if (auto* token = engine::World::FindObjectOfType<DungeonPlayer>()) {
      const engine::Vec3 p = transform()->position();
      token->MoveTo(p.x, p.y, this);
      InventoryMask::Hide();
    }
  // Reset after refused releases too, so that the next press is timed from zero.
  timeToDisplayCard = 0;
}

void DungeonRoom::OnPointerEnter(engine::PointerEventData&) { over_ = true; }

void DungeonRoom::OnPointerExit(engine::PointerEventData&) {
  over_ = false;
  // Also restarts the timer: a pointer that leaves and returns while still held down is timed
  // anew.
  RemoveCard();
}

void DungeonRoom::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "roomSprites", roomSprites);
  engine::Field(v, "roomSprites2", roomSprites2);
  engine::Field(v, "roomSprites3", roomSprites3);
  engine::Field(v, "leftBlocked", leftBlocked);
  engine::Field(v, "rightBlocked", rightBlocked);
  engine::Field(v, "upBlocked", upBlocked);
  engine::Field(v, "downBlocked", downBlocked);
  engine::Field(v, "cardPrefab", cardPrefab);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
  engine::Field(v, "isLocked", isLocked);
  engine::Field(v, "left", left, engine::kNoTemplate);
  engine::Field(v, "right", right, engine::kNoTemplate);
  engine::Field(v, "up", up, engine::kNoTemplate);
  engine::Field(v, "down", down, engine::kNoTemplate);
}

}  // namespace game
