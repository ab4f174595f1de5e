/*
 * Builds a floor under the object tagged RoomsParent and fills it. SpawnChambers clears the old
 * rooms, places a boss layout or three blocks joined by corridors, sets the token, and adds exit
 * and extras; SetAllRoomSpritesAndEncounters then hands out encounters and chooses pictures. The
 * waits in between matter, because later steps look up objects that earlier ones created or
 * destroyed. The chosen boss is remembered by name in `dungeonProperties`, where the boss floor
 * finds it again. The JSON helpers read templates without creating them, to filter encounters by
 * character and to report unusable pieces when the fields are read.
 */
#include "dungeon/DungeonSpawner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "combat/Enemy.h"
#include "dungeon/DoomRoomBlock.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/EventNPC.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "progression/RunType.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(DungeonSpawner) {}

namespace {

// The testing play type's fixed group of the run's first floor, or null.
template <typename Group>
const Group* TestingEncounter(Group TutorialManager::*group) {
  const TutorialManager* testing = TutorialManager::Testing();
  const GameManager* gm = GameManager::Instance.Get();
  // The member pointer selects the enemy or the event group. The result points into the manager
  // itself, so it must not be kept longer than the manager lives.
  return testing && gm && gm->floor_ == 0 ? &(testing->*group) : nullptr;
}

using Floor = DungeonLevel::Floor;
using PropType = DungeonSpawner::DungeonProperty::Type;

// Block positions of a regular floor, left to right, under the rooms' parent.
constexpr float kBlockX[3] = {-5, -1, 3};

// The list must not be empty. The upper bound of the draw is exclusive, so three entries give
// index 0, 1 or 2, and the reference returned is only good while the list exists.
template <class T>
const T& Pick(const std::vector<T>& list) {
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

CharacterName PlayedCharacter() {
  const GameManager* gm = GameManager::Instance.Get();
  // The scene is searched only when the manager has no player. With none at all the result is
  // `Any`, which passes just those lists that are empty or contain `Any`.
  const Player* p = gm && gm->player ? gm->player.Get() : engine::World::FindObjectOfType<Player>();
  return p ? p->characterName : CharacterName::Any;
}

bool AdmitsCharacter(const std::vector<CharacterName>& valid, CharacterName played) {
  // An empty list means no restriction, not that nobody is admitted.
  return valid.empty() ||
         std::find(valid.begin(), valid.end(), CharacterName::Any) != valid.end() ||
         std::find(valid.begin(), valid.end(), played) != valid.end();
}

// The characters a JSON list of names holds; unknown names are left out (loading refused them).
std::vector<CharacterName> CharactersIn(const nlohmann::json& fields) {
  std::vector<CharacterName> out;
  if (!fields.contains("validForCharacters")) return out;
  for (const nlohmann::json& n : fields["validForCharacters"]) {
    int value = 0;
    if (n.is_string() &&
        EnumInfoOf(static_cast<CharacterName*>(nullptr)).ValueOf(n.get<std::string>(), value))
      out.push_back(static_cast<CharacterName>(value));
  }
  return out;
}

// Every template of the group that is an enemy admits the played character.
bool GroupAdmits(const DungeonLevel::EnemyEncounter2& group, CharacterName played) {
  // A single enemy that doesn't suit the character rejects the whole group. Null entries and
  // templates without an Enemy component don't count against it.
  for (const auto& t : group.enemiesInGroup) {
    if (!t) continue;
    const nlohmann::json& root = t->root();
    if (!root.contains("components")) continue;
    for (const nlohmann::json& c : root["components"]) {
      if (c.value("type", "") != "Enemy") continue;
      if (c.contains("fields") && !AdmitsCharacter(CharactersIn(c["fields"]), played)) return false;
    }
  }
  return true;
}

// The object a template child stands for: a nested template instance reads as that template's
// root (its components and children are the nested template's).
const nlohmann::json& Resolved(const nlohmann::json& object) {
  if (!object.contains("template") || !object["template"].is_string()) return object;
  auto nested =
      engine::AssetDatabase::Load<engine::Template>(object["template"].get<std::string>());
  // If the nested template can't be loaded, the instance's own JSON is used, so callers still get
  // an object to look into.
  return nested ? nested->root() : object;
}

const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
  const nlohmann::json& o = Resolved(object);
  if (o.contains("components"))
    for (const nlohmann::json& c : o["components"])
      if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The fields of the first EventNPC in an object of a template's JSON or its children (nested
// template instances are looked into through their own template).
const nlohmann::json* FindEventNPC(const nlohmann::json& object) {
  if (const nlohmann::json* npc = ComponentOf(object, "EventNPC")) {
    // Gives callers something to tell an EventNPC without fields, which restricts nothing, from no
    // EventNPC at all, which is null. It is static so that the pointer stays valid after the
    // return.
    static const nlohmann::json kNoFields = nlohmann::json::object();
    return npc->contains("fields") ? &(*npc)["fields"] : &kNoFields;
  }
  const nlohmann::json& o = Resolved(object);
  // The object itself was tested first; the children follow depth first, so the first match in
  // template order wins.
  if (o.contains("children"))
    for (const nlohmann::json& child : o["children"])
      if (const nlohmann::json* found = FindEventNPC(child)) return found;
  return nullptr;
}

// The character and run-variant filters of an event group's character.
bool EventAdmits(const DungeonLevel::EventEncounter2& group, CharacterName played) {
  // Only the first template of the group is examined. A group with no template there, or one
  // without an EventNPC, passes.
  if (group.eventType.empty() || !group.eventType.front()) return true;
  const nlohmann::json* npc = FindEventNPC(group.eventType.front()->root());
  if (!npc) return true;
  if (!AdmitsCharacter(CharactersIn(*npc), played)) return false;
  const RunTypeManager* runs = RunTypeManager::Instance();
  // Without an active run variant there is nothing to exclude, so the character test alone has
  // decided.
  if (!runs || !runs->runType || !npc->contains("invalidForRunTypes")) return true;
  // Run variants are compared by the path of their asset, so the entries in the list must be
  // written as those same paths.
  for (const nlohmann::json& path : (*npc)["invalidForRunTypes"])
    if (path.is_string() && path.get<std::string>() == runs->runType->path()) return false;
  return true;
}

bool HasChildren(const nlohmann::json& object) {
  const nlohmann::json& o = Resolved(object);
  return o.contains("children") && !o["children"].empty();
}

bool HasTag(const nlohmann::json& object, const std::string& tag) {
  const nlohmann::json& o = Resolved(object);
  if (o.value("tag", "") == tag) return true;
  if (o.contains("children"))
    for (const nlohmann::json& child : o["children"])
      if (HasTag(child, tag)) return true;
  return false;
}

bool RoomFlag(const nlohmann::json& room, const char* flag) {
  const nlohmann::json* fields = room.contains("fields") ? &room["fields"] : nullptr;
  // A flag left out of the template reads as false, which matches the defaults of the wall flags
  // in DungeonRoom.
  return fields && fields->value(flag, false);
}

// What a block template lacks for the floor builder: "" when it has an empty room open to each
// side (the edge lookups draw the corridor ends from those).
std::string BlockProblem(const engine::Template& block) {
  const nlohmann::json& root = block.root();
  if (!ComponentOf(root, "DoomRoomBlock")) return "its root has no DoomRoomBlock";
  bool openLeft = false, openRight = false;
  if (root.contains("children"))
    for (const nlohmann::json& child : root["children"]) {
      const nlohmann::json* room = ComponentOf(child, "DungeonRoom");
      if (!room) return "every child of a block must be a room (DungeonRoom)";
      // A room that already holds something can't be a corridor end, however open its walls are.
      if (HasChildren(child)) continue;
      // One empty room without walls on either side satisfies both conditions; two different rooms
      // may also share them.
      openLeft = openLeft || !RoomFlag(*room, "leftBlocked");
      openRight = openRight || !RoomFlag(*room, "rightBlocked");
    }
  if (!openLeft) return "no empty room open to the left, where the block joins the one before";
  if (!openRight) return "no empty room open to the right, where the block joins the next";
  return "";
}

// A template the builder places in a room must carry the room's event on its root: the token's
// cell test reads the event on a room's first child.
void CheckRoomPiece(engine::FieldVisitor& v, const char* field,
                    const std::shared_ptr<engine::Template>& piece) {
  // An unset piece is no error here; PlaceInRoom warns about it when a floor is built.
  if (piece && !ComponentOf(piece->root(), "DungeonEvent"))
    v.Error(field, piece->path() + ": the root of a piece placed in a room needs a DungeonEvent");
}

}  // namespace

bool DungeonSpawner::RootCarries(const engine::Template& t, const std::string& componentType) {
  return ComponentOf(t.root(), componentType) != nullptr;
}

void DungeonSpawner::DungeonProperty::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "value", value);
  engine::Field(v, "text", text);
}

DungeonLevel* DungeonSpawner::Level() const {
  const GameManager* gm = GameManager::Instance.Get();
  // Null without a manager or without a zone, so callers have to test it. The manager keeps
  // ownership.
  return gm ? gm->dungeonLevel.get() : nullptr;
}

void DungeonSpawner::ClearProperties() { dungeonProperties.clear(); }

std::string DungeonSpawner::GetDungeonPropertyString(DungeonProperty::Type type) const {
  for (const DungeonProperty& p : dungeonProperties)
    if (p.type == type) return p.text;
  return "";
}

void DungeonSpawner::SetDungeonPropertyString(DungeonProperty::Type type, const std::string& text) {
  for (DungeonProperty& p : dungeonProperties)
    if (p.type == type) {
      p.text = text;
      return;
    }
  // The setters add an entry only when the type has none, which keeps one entry per type. This one
  // starts with value 0, so GetDungeonPropertyValue then returns 0 for the type and not -1.
  dungeonProperties.push_back({type, 0, text});
}

int DungeonSpawner::GetDungeonPropertyValue(DungeonProperty::Type type) const {
  for (const DungeonProperty& p : dungeonProperties)
    if (p.type == type) return p.value;
  // -1 means that the type has no entry, but a stored value may also be negative.
  return -1;
}

void DungeonSpawner::SetDungeonPropertyValue(DungeonProperty::Type type, int num) {
  for (DungeonProperty& p : dungeonProperties)
    if (p.type == type) {
      p.value = num;
      return;
    }
  dungeonProperties.push_back({type, num, ""});
}

void DungeonSpawner::AddDungeonPropertyValue(DungeonProperty::Type type, int num) {
  for (DungeonProperty& p : dungeonProperties)
    if (p.type == type) {
      p.value += num;
      return;
    }
  // A missing entry counts from 0 and not from the -1 the getter reports: adding 2 stores 2, while
  // adding 2 to a stored 3 gives 5.
  dungeonProperties.push_back({type, num, ""});
}

std::shared_ptr<DungeonLevel> DungeonSpawner::GetDungeonLevel(DungeonLevel::Zone zone) const {
  for (const auto& level : dungeonLevels)
    if (level && level->zone == zone) return level;
  return nullptr;
}

engine::Transform* DungeonSpawner::ChooseRandomRoom() const {
  std::vector<engine::Transform*> free;
  // A room with any child counts as taken. PlaceInRoom makes each piece a child of its room, so
  // successive draws avoid the rooms already filled. Null when no room is free.
  for (DungeonRoom* room : engine::World::FindObjectsOfType<DungeonRoom>())
    if (room->transform()->childCount() == 0) free.push_back(room->transform());
  return free.empty() ? nullptr : Pick(free);
}

void DungeonSpawner::PlaceInRoom(const std::shared_ptr<engine::Template>& what,
                                 engine::Transform* room, const char* label) {
  // A missing template costs the floor one piece but doesn't stop the build; `label` serves only
  // this warning.
  if (!what) {
    engine::Log::Warn(std::string("DungeonSpawner: no ") + label + " template; the floor has none");
    return;
  }
  if (!room) return;  // no free room left: the piece is simply not placed
  engine::Instantiate(*what, room->position() + engine::Vec3{0, 0, -1}, 0.0f, room);
}

void DungeonSpawner::PlaceToken(engine::Transform* room) {
  // A null room, as when an end block is missing, leaves the token where it was.
  if (!player || !room) return;
  const engine::Vec3 p = room->position();
  player->transform()->SetPosition({p.x, p.y, -1});
}

void DungeonSpawner::FindSpawn() {
  engine::GameObject* marker = engine::World::FindWithTag("PlayerSpawn");
  if (!marker) {
    engine::Log::Warn("DungeonSpawner: no object tagged PlayerSpawn; the token stays where it is");
    return;
  }
  if (player) {
    player->transform()->SetPosition(marker->transform()->position() + engine::Vec3{0, 0, -1});
    // The marker decides x and y only: the depth is set to -1 in the space of the token's parent,
    // whatever the marker's own z.
    engine::Vec3 local = player->transform()->localPosition();
    local.z = -1;
    player->transform()->SetLocalPosition(local);
  }
  // The marker is used up even when there is no token to place.
  engine::Destroy(marker);
}

void DungeonSpawner::ChooseBoss(const DungeonLevel& level) {
  // A boss once chosen stays until the property is cleared or overwritten, so repeated calls don't
  // change it.
  if (!GetDungeonPropertyString(PropType::chosenBoss).empty()) return;
  std::vector<const EnemyEncounter2*> bosses;
  // Only groups that list the boss floor by name qualify; being admitted through `all` is not
  // enough here.
  for (const EnemyEncounter2& g : level.enemyEncounters)
    if (std::find(g.floor.begin(), g.floor.end(), Floor::boss) != g.floor.end())
      bosses.push_back(&g);
  if (bosses.empty()) {
    engine::Log::Warn("DungeonSpawner: zone " + level.name +
                      " has no boss group; no boss is chosen");
    return;
  }
  const EnemyEncounter2* boss = Pick(bosses);
  // The name of the group's first template stands for the whole group, and GetEnemyEncounter
  // compares that same name on the boss floor. If the first template is missing nothing is stored,
  // and a later call draws again.
  if (!boss->enemiesInGroup.empty() && boss->enemiesInGroup.front())
    SetDungeonPropertyString(PropType::chosenBoss, boss->enemiesInGroup.front()->name());
}

// Runs for boss floors as well as regular ones. Every piece here needs a room without children and
// is left out when there is none.
void DungeonSpawner::PlaceExtras() {
  switch (PlayedCharacter()) {
    case CharacterName::Tote:
      PlaceInRoom(toteChest, ChooseRandomRoom(), "Tote chest");
      PlaceInRoom(toteStore, ChooseRandomRoom(), "Tote store");
      break;
    case CharacterName::CR8:
      PlaceInRoom(cr8Chest, ChooseRandomRoom(), "CR8 chest");
      break;
    default:
      break;
  }
  for (const engine::Ref<Item2>& item :
       Item2::GetItemsWithStatusEffect(Item2::ItemStatusEffect::Type::spawnsEvent)) {
    if (!item) continue;
    // Drawn once per item, so all the templates of one item go into the same room. The room is
    // checked here to skip the item's templates at once.
    engine::Transform* room = ChooseRandomRoom();
    if (!room) continue;
    for (const auto& t : item->GetStatusEffectPrefabs(Item2::ItemStatusEffect::Type::spawnsEvent))
      PlaceInRoom(t, room, "event");
  }
}

engine::Routine DungeonSpawner::SpawnChambers(int zoneNumber) {
  co_await engine::NextFixedStep{};
  engine::GameObject* parentObject = engine::World::FindWithTag("RoomsParent");
  if (!parentObject) {
    engine::Log::Error("DungeonSpawner: no object tagged RoomsParent; no floor is built");
    co_return;
  }
  roomsParent = parentObject->transform();
  roomsParent->SetLocalPosition({0, -2, 2});
  for (engine::Transform* child : roomsParent->children()) engine::Destroy(child->gameObject());
  // Gives the old rooms time to leave the scene, since the later lookups search the whole world
  // and not just this floor.
  co_await engine::NextFixedStep{};

  DungeonLevel* level = Level();
  // Without a zone the floor is built like a first floor, but no boss is chosen and no boss
  // preview placed.
  const Floor floor = level ? level->currentFloor : Floor::first;
  if (floor == Floor::boss) {
    const auto& layouts = zoneNumber == 2 ? dungeonFinalBossRoomsPrefabs : dungeonBossRoomsPrefabs;
    engine::GameObject* bossRoom = nullptr;
    if (layouts.empty() || !Pick(layouts)) {
      engine::Log::Warn("DungeonSpawner: no boss room layout; the boss floor is empty");
    } else {
      bossRoom =
          engine::Instantiate(*Pick(layouts), engine::Vec3{0, 0, 0}, 0.0f, roomsParent.Get());
    }
    if (bossRoom) {
      const size_t n = bossRoom->transform()->childCount();
      // Outside zone 0 the last two children of the layout are switched off: of six children,
      // those at index 4 and 5. Their order in the layout template therefore matters.
      if (zoneNumber != 0 && n >= 2) {
        bossRoom->transform()->GetChild(n - 1)->gameObject()->SetActive(false);
        bossRoom->transform()->GetChild(n - 2)->gameObject()->SetActive(false);
      }
      bossRoom->transform()->SetLocalPosition({-1, 0, 0});
    }
    // The new layout needs to be in place before FindSpawn looks for its marker by tag.
    co_await engine::NextFixedStep{};
    FindSpawn();
  } else {
    DoomRoomBlock* blocks[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
      if (dungeonRoomBlockPrefabs.empty()) break;
      const auto& source = Pick(dungeonRoomBlockPrefabs);
      // A null entry costs only this position; the loop goes on, and the steps below cope with the
      // gap.
      if (!source) continue;
      engine::GameObject* g =
          engine::Instantiate(*source, std::nullopt, std::nullopt, roomsParent.Get());
      if (!g) continue;
      // The positions are four units apart, at x = -5, -1 and 3.
      g->transform()->SetLocalPosition({kBlockX[i], 0, 0});
      blocks[i] = g->GetComponent<DoomRoomBlock>();
      // Mirrored here, where the block is made, so that a floor restored from a save keeps its
      // layout. Half of the blocks mirror: the draw is 0 or 1.
      if (blocks[i] && engine::Random::Range(0, 1 + 1) == 1) blocks[i]->Mirror();
    }
    if (!blocks[0] || !blocks[1] || !blocks[2])
      engine::Log::Warn("DungeonSpawner: a room block is missing; the floor is built without it");
    // The edge lookups below need the rooms of the blocks just made.
    co_await engine::NextFixedStep{};

    // Joins the right edge of block 0 to the left edge of block 1, then block 1 to block 2
    // likewise. If the middle block is missing there are no corridors at all; if an outer one is,
    // the other pair is still joined.
    for (int i = 0; i < 2; ++i) {
      if (!blocks[i] || !blocks[i + 1]) continue;
      engine::Transform* from = blocks[i]->GetRightBlock();
      engine::Transform* to = blocks[i + 1]->GetLeftBlock();
      if (!from || !to) continue;  // logged by the edge lookup: no corridor here
      const engine::Vec3 s = from->localPosition(), e = to->localPosition();
      blocks[i]->ConnectRooms({s.x, s.y}, {e.x, e.y});
    }
    co_await engine::NextFixedStep{};

    // The token and the exit take opposite ends, and the draw of 0 or 1 decides which end is
    // whose.
    const bool startRight = engine::Random::Range(0, 2) == 1;
    // Both ends are looked up before the exit is placed, because the lookups draw from empty rooms
    // and the exit fills one.
    engine::Transform* leftEnd = blocks[0] ? blocks[0]->GetLeftBlock() : nullptr;
    engine::Transform* rightEnd = blocks[2] ? blocks[2]->GetRightBlock() : nullptr;
    PlaceToken(startRight ? rightEnd : leftEnd);
    // Placed ahead of the randomly placed pieces, so that its room is already taken when they are
    // drawn.
    PlaceInRoom(dungeonExitPrefab, startRight ? leftEnd : rightEnd, "exit");
    if (floor == Floor::first || floor == Floor::second)
      PlaceInRoom(forge, ChooseRandomRoom(), "forge");
    if (floor == Floor::first && level) {
      // The boss is settled on the first floor, before its preview is placed, and its name then
      // waits in the properties for the boss floor.
      ChooseBoss(*level);
      PlaceInRoom(vision, ChooseRandomRoom(), "boss preview");
    }
  }
  PlaceExtras();
  co_await engine::NextFixedStep{};
  // Comes after all pieces are placed, because it gives encounters to the events it finds and lets
  // each room look up its own event.
  co_await SetAllRoomSpritesAndEncounters();
  // Has to be last: the token's path search goes by the connected sides, which the rooms have only
  // now computed.
  if (DungeonPlayer* token = player ? player->GetComponent<DungeonPlayer>() : nullptr)
    token->FindReachableEvents();
}

engine::Routine DungeonSpawner::SetAllRoomSpritesAndEncounters() {
  co_await engine::NextFixedStep{};
  co_await engine::NextFixedStep{};
  SetAllEncounters();
  // The pictures depend on neighbouring rooms, so blocks and corridors must all stand by now. With
  // the encounters already assigned, each room also picks up an event that has its group.
  for (DungeonRoom* room : engine::World::FindObjectsOfType<DungeonRoom>()) room->ChooseSprite();
}

void DungeonSpawner::SetAllEncounters() {
  // Starts afresh for each call, so a group used on an earlier floor may appear again.
  usedEnemyEncounters.clear();
  using Type = DungeonEvent::DungeonEventType;
  for (DungeonEvent* ev : engine::World::FindObjectsOfType<DungeonEvent>()) {
    if (ev->dungeonEventType == Type::Enemy) {
      const EnemyEncounter2* group = GetEnemyEncounter();
      // With no group to give, the event keeps whatever list it had.
      if (!group) continue;
      usedEnemyEncounters.push_back(group);
      // An enemy event's list is replaced even if its template filled it, whereas the chance and
      // AD events below keep a list they already have.
      ev->itemsToSpawn = group->enemiesInGroup;
    } else if ((ev->dungeonEventType == Type::Chance || ev->dungeonEventType == Type::AD) &&
               ev->itemsToSpawn.empty()) {
      if (const EventEncounter2* group = GetEventEncounter()) ev->itemsToSpawn = group->eventType;
    }
  }
}

std::vector<const DungeonSpawner::EnemyEncounter2*> DungeonSpawner::GetAllPossibleEnemyEncounters(
    const std::vector<const EnemyEncounter2*>& exclusion) const {
  std::vector<const EnemyEncounter2*> admitted;
  const DungeonLevel* level = Level();
  if (!level) return admitted;
  const CharacterName played = PlayedCharacter();
  // Groups are told apart by address, so the pointers in `exclusion` must point into this same
  // zone's list. A copy of a group would not be recognised.
  for (const EnemyEncounter2& g : level->enemyEncounters)
    if (GroupAdmits(g, played) &&
        std::find(exclusion.begin(), exclusion.end(), &g) == exclusion.end() &&
        DungeonLevel::AdmitsFloor(g.floor, level->currentFloor))
      admitted.push_back(&g);
  return admitted;
}

const DungeonSpawner::EnemyEncounter2* DungeonSpawner::GetEnemyEncounter() {
  if (const EnemyEncounter2* fixed = TestingEncounter(&TutorialManager::enemyEncounter))
    return fixed;
  const DungeonLevel* level = Level();
  if (!level || level->enemyEncounters.empty()) {
    engine::Log::Warn("DungeonSpawner: the zone has no enemy groups");
    return nullptr;
  }
  // The choice widens in stages: admitted groups not yet used on this floor, then all admitted
  // groups, then the zone's whole list without filters. With two admitted groups and three enemy
  // rooms, the first two rooms get different groups and the third draws from both again.
  std::vector<const EnemyEncounter2*> candidates =
      GetAllPossibleEnemyEncounters(usedEnemyEncounters);
  if (candidates.empty()) candidates = GetAllPossibleEnemyEncounters({});
  if (candidates.empty())
    for (const EnemyEncounter2& g : level->enemyEncounters) candidates.push_back(&g);
  // The stored boss takes precedence over the random draw. If no candidate begins with a template
  // of that name, the draw below decides as on other floors.
  if (level->currentFloor == Floor::boss) {
    const std::string boss = GetDungeonPropertyString(PropType::chosenBoss);
    for (const EnemyEncounter2* g : candidates)
      if (!g->enemiesInGroup.empty() && g->enemiesInGroup.front() &&
          g->enemiesInGroup.front()->name() == boss)
        return g;
  }
  return Pick(candidates);
}

// Unlike enemy groups, event groups aren't remembered after use, so two rooms of one floor can get
// the same one.
const DungeonSpawner::EventEncounter2* DungeonSpawner::GetEventEncounter() {
  if (const EventEncounter2* fixed = TestingEncounter(&TutorialManager::eventEncounter))
    return fixed;
  const DungeonLevel* level = Level();
  if (!level || level->eventEncounters.empty()) {
    engine::Log::Warn("DungeonSpawner: the zone has no event rooms");
    return nullptr;
  }
  const CharacterName played = PlayedCharacter();
  const Floor floor = level->currentFloor;
  std::vector<const EventEncounter2*> admitted;
  for (const EventEncounter2& g : level->eventEncounters) {
    // A group that lists the current floor by name is admitted at once, even if its character is
    // meant for someone else.
    const bool named = std::find(g.floor.begin(), g.floor.end(), floor) != g.floor.end();
    // The character and run-variant filters apply only to groups admitted through `all`.
    if (named || (DungeonLevel::AdmitsFloor(g.floor, floor) && EventAdmits(g, played)))
      admitted.push_back(&g);
  }
  // If nothing is admitted, the draw is made from the zone's whole list, so the room still gets an
  // event.
  if (admitted.empty())
    for (const EventEncounter2& g : level->eventEncounters) admitted.push_back(&g);
  return Pick(admitted);
}

void DungeonSpawner::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "dungeonProperties", dungeonProperties, engine::kNoTemplate);
  engine::Field(v, "roomsParent", roomsParent, engine::kNoTemplate);
  engine::Field(v, "player", player);
  engine::Field(v, "dungeonRoomBlockPrefabs", dungeonRoomBlockPrefabs);
  engine::Field(v, "dungeonBossRoomsPrefabs", dungeonBossRoomsPrefabs);
  engine::Field(v, "dungeonFinalBossRoomsPrefabs", dungeonFinalBossRoomsPrefabs);
  engine::Field(v, "dungeonExitPrefab", dungeonExitPrefab);
  engine::Field(v, "theEndVariant", theEndVariant);
  engine::Field(v, "toteChest", toteChest);
  engine::Field(v, "toteStore", toteStore);
  engine::Field(v, "cr8Chest", cr8Chest);
  engine::Field(v, "forge", forge);
  engine::Field(v, "vision", vision);
  engine::Field(v, "dungeonLevels", dungeonLevels);
  // Has to follow the fields above, because the checks look at the templates those calls have just
  // read.
  if (v.IsReading()) CheckPieces(v);
}

void DungeonSpawner::CheckPieces(engine::FieldVisitor& v) const {
  // Each unusable template gets its own message with its path, so one reading can report several
  // problems.
  for (const auto& block : dungeonRoomBlockPrefabs)
    if (block)
      if (const std::string problem = BlockProblem(*block); !problem.empty())
        v.Error("dungeonRoomBlockPrefabs", block->path() + ": " + problem);
  for (const auto* layouts : {&dungeonBossRoomsPrefabs, &dungeonFinalBossRoomsPrefabs})
    for (const auto& layout : *layouts)
      if (layout && !HasTag(layout->root(), "PlayerSpawn"))
        v.Error(layouts == &dungeonBossRoomsPrefabs ? "dungeonBossRoomsPrefabs"
                                                    : "dungeonFinalBossRoomsPrefabs",
                layout->path() + ": a boss room needs an object tagged PlayerSpawn");
  // The pieces that PlaceInRoom puts down as a room's child are checked for an event on their
  // root.
  CheckRoomPiece(v, "dungeonExitPrefab", dungeonExitPrefab);
  CheckRoomPiece(v, "forge", forge);
  CheckRoomPiece(v, "vision", vision);
  CheckRoomPiece(v, "toteChest", toteChest);
  CheckRoomPiece(v, "toteStore", toteStore);
  CheckRoomPiece(v, "cr8Chest", cr8Chest);
}

}  // namespace game
