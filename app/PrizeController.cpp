/*
 * Keeps the token balance, the level tokens not yet paid out and two sets of keys in one in-memory
 * record, which Awake fills and Save writes out. The mutating methods change the record first,
 * then send their events if asked, and save last, so a listener that asks for the balance already
 * sees the new one. A failed save is logged and not thrown, and the record in memory stays as
 * changed.
 */
#include "app/PrizeController.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "app/EventPrize.h"
#include "app/GoldEvent.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"

namespace game {

namespace {

// Without a main service core the event is dropped, and the change to the record still stands.
template <class P>
void Send(const P& payload) {
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    core->Events().Publish(engine::EventBus::kDefaultChannel, payload);
}

}  // namespace

void PrizeController::Awake() {
  try {
    nlohmann::ordered_json record;
    if (!engine::SaveFile::Open().GetJson(Path, record)) return;
    // Filled apart from the live record: a missing or mistyped field throws before the move, so a
    // half-read record never replaces the defaults.
    PrizeItem item;
    item.Count = record.at("Count").get<int>();
    item.LevelCount = record.at("LevelCount").get<int>();
    item.prizeKey = record.at("prizeKey").get<std::set<std::string>>();
    item.characterKey = record.at("characterKey").get<std::set<std::string>>();
    _prizeItem = std::move(item);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PrizeController: the prize record could not be read, "
                                   "starting from none: ") +
                       e.what());
  }
}

void PrizeController::Save() {
  // Read again and written back whole, so that keys others keep in the same file survive.
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    file.SetJson(Path, nlohmann::ordered_json{{"Count", _prizeItem.Count},
                                              {"LevelCount", _prizeItem.LevelCount},
                                              {"prizeKey", _prizeItem.prizeKey},
                                              {"characterKey", _prizeItem.characterKey}});
    file.Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PrizeController: the prize record could not be saved: ") +
                       e.what());
  }
}

void PrizeController::Gain(int amount, bool trigger) {
  _prizeItem.Count += amount;
  if (trigger) {
    EventPrize prize;
    prize._prize = _prizeItem.Count;
    Send(prize);
    GoldEvent gold;
    gold.Factor = amount;
    gold.Type = 2;
    Send(gold);
  }
  Save();
}

bool PrizeController::TryGainOncePrize(const std::string& key, int amount, bool trigger) {
  // The insert is both the test and the mark. The key goes in before Gain runs, so Gain's one save
  // writes the key and the tokens together.
  if (!_prizeItem.prizeKey.insert(key).second) return false;
  Gain(amount, trigger);
  return true;
}

bool PrizeController::TryGainDuplicatePrize(int amount, bool trigger) {
  Gain(amount, trigger);
  return true;
}

bool PrizeController::TryGainPackagePrize(int amount, bool trigger) {
  Gain(amount, trigger);
  return true;
}

bool PrizeController::TryGainLevelPrize(const std::string& key, int amount) {
  // The key set is shared with TryGainOncePrize, so a key taken there is refused here. The amount
  // goes to LevelCount and can't be spent until WithdrawLevel moves it.
  if (!_prizeItem.prizeKey.insert(key).second) return false;
  _prizeItem.LevelCount += amount;
  Save();
  return true;
}

bool PrizeController::TryExchange(const std::string& key, int amount, bool trigger) {
  // A skin already owned is refused before anything is charged. A balance equal to the price is
  // enough: 50 tokens buy a skin at 50 and leave 0.
  if (_prizeItem.characterKey.count(key) || _prizeItem.Count < amount) return false;
  _prizeItem.Count -= amount;
  _prizeItem.characterKey.insert(key);
  if (trigger) {
    EventPrize prize;
    prize._prize = _prizeItem.Count;
    Send(prize);
  }
  Save();
  return true;
}

// Pays the level tokens times `multi` into the balance and clears them. With Count 100, LevelCount
// 15 and `multi` 2 it returns 30 and leaves 130 and 0. No event is sent, so the caller must pass
// the new balance on itself.
int PrizeController::WithdrawLevel(int multi) {
  const int pays = multi * _prizeItem.LevelCount;
  _prizeItem.Count += pays;
  _prizeItem.LevelCount = 0;
  Save();
  return pays;
}

bool PrizeController::IsSkinUnlock(const std::string& key) {
  return _prizeItem.characterKey.count(key) != 0;
}

}  // namespace game
