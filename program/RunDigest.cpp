/*
 * Turns the live scene into text, one part per line, and hashes that text to 16 hexadecimal
 * digits. Describe looks the objects up in the world on each call and keeps nothing between calls,
 * so it must run while the scene it describes is loaded. Hash works on the text alone, so a
 * changed label, order or number format in Describe changes the hash for the same run, and digests
 * recorded earlier stop matching.
 */
#include "program/RunDigest.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "backpack/ItemMovement.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "items/CharacterName.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "progression/RunType.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

// Each group sorted: a load or a rebuild may make the same objects in another order.
std::string Sorted(std::vector<std::string> parts) {
  std::sort(parts.begin(), parts.end());
  std::string out;
  // Every part ends in ";", so {"b", "a"} gives "a;b;" and only an empty list gives "none".
  for (const std::string& p : parts) out += p + ";";
  return out.empty() ? "none" : out;
}

}  // namespace

std::string RunDigest::Describe() {
  // Saved before anything else because the draws at the end advance the generator.
  const engine::Random::State before = engine::Random::state();
  std::ostringstream out;
  const GameManager* gm = engine::World::FindObjectOfType<GameManager>();
  if (gm) {
    out << "floor " << gm->floor_ << " entry " << gm->zoneNumber << " curses skipped "
        << gm->cursesSkipped << " gold " << gm->GetCurrentGold();
    if (const DungeonLevel* level = gm->dungeonLevel.get())
      out << " kind " << int(level->currentFloor) << " zone " << int(level->zone);
  } else {
    out << "run none";
  }
  // Who plays which variant, as the run settings carry them into the game and its slot.
  if (const Singleton* settings = Singleton::Instance(); gm && settings) {
    // The null pointer is there only for its type, which picks the enum's name table; a value
    // without a name is written as "?".
    const std::string* character =
        EnumInfoOf(static_cast<CharacterName*>(nullptr)).NameOf(int(settings->character));
    out << "\nplaying " << (character ? *character : std::string("?")) << " costume "
        << settings->costumeNumber << " variant "
        << (settings->runType ? settings->runType->name() : std::string("none")) << " iron-man "
        << settings->ironMan;
  }
  std::vector<std::string> rooms;
  for (const DungeonRoom* r : engine::World::FindObjectsOfType<DungeonRoom>()) {
    std::ostringstream room;
    // Streams print floats with six significant digits, so 1.2345678 becomes 1.23457 and smaller
    // differences don't show in the digest.
    const engine::Vec3 p = r->transform()->position();
    room << p.x << "," << p.y << r->left << r->right << r->up << r->down;
    if (r->dungeonEvent) {
      room << r->dungeonEvent->gameObject()->name() << int(r->dungeonEvent->dungeonEventType);
      for (const auto& t : r->dungeonEvent->itemsToSpawn) room << "+" << (t ? t->name() : "-");
    }
    // Rooms are later sorted as text, not by number: one at x 10 comes before one at x 2. The
    // order only has to be repeatable.
    rooms.push_back(room.str());
  }
  out << "\nrooms " << Sorted(rooms);
  if (const DungeonPlayer* token = engine::World::FindObjectOfType<DungeonPlayer>()) {
    const engine::Vec3 t = token->transform()->position();
    out << "\ntoken " << t.x << "," << t.y;
  }
  // What lies in the backpack object (tagged "Inventory" where a scene marks one), by name.
  out << "\npack";
  // Children keep their order in the hierarchy, unlike rooms and items, so the same things in
  // another order give another digest.
  if (const engine::GameObject* pack = engine::World::FindWithTag("Inventory"))
    for (const engine::Transform* child : pack->transform()->children())
      out << " " << child->gameObject()->name();
  std::vector<std::string> items;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) {
    std::ostringstream one;
    const ItemMovement* m = ItemMovement::Of(item);
    if (m && !m->isDragging && !m->inGrid && !m->isTransiting &&
        m->returnsToOutOfInventoryPosition) {
      // An offer waiting at its home spot bobs there: its spot, not where the bob has it now.
      const engine::Vec3 home = m->outOfInventoryPosition;
      one << item->gameObject()->name() << "@home " << home.x << "," << home.y;
    } else {
      const engine::Vec3 p = item->transform()->position();
      one << item->gameObject()->name() << "@" << p.x << "," << p.y;
    }
    items.push_back(one.str());
  }
  out << "\nitems " << Sorted(items);
  const Player* player = engine::World::FindObjectOfType<Player>();
  if (player && player->stats)
    out << "\nhealth " << player->stats->health << "/" << player->stats->maxHealth << " xp "
        << player->experience;
  if (player) {
    const std::string* name = EnumInfoOf(static_cast<CharacterName*>(nullptr))
                                  .NameOf(static_cast<int>(player->characterName));
    out << "\ncharacter " << (name ? *name : "?");
  } else
    out << "\nhealth none";
  out << "\ndraws";
  // Two runs that look alike but have used the generator differently differ here. The draws must
  // come before the state is put back.
  for (int i = 0; i < 5; ++i) out << " " << engine::Random::Range(0, 1000000);
  engine::Random::SetState(before);
  return out.str();
}

std::string RunDigest::Hash(const std::string& description) {
  uint64_t h = 14695981039346656037ull;
  // Unsigned, since a plain char may be negative and would then flip the high bits of the hash
  // too.
  for (unsigned char c : description) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen digits, padded with leading zeros, and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace game
