/*
 * Tracks two kinds of daily goals, with the save file as the place where progress lives: values
 * are read from it when asked for and written back at each change. The one thing held in memory is
 * _completeType, the tasks finished but not yet claimed, which DayCheck rebuilds through
 * CheckTask. Methods that change progress write first and recount afterwards, because the recounts
 * read the file again. Red-point numbers and events tell the rest of the game what changed.
 */
#include "app/QuestController.h"

#include <algorithm>
#include <exception>

#include "app/ADEvent.h"
#include "app/EventPassOneDay.h"
#include "app/EventRedPoint.h"
#include "app/IApp.h"
#include "app/IRedPoint.h"
#include "app/ITable.h"
#include "app/Tables.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "framework/ExtraTime.h"

namespace game {

namespace {

using cfg::Game::QuestType;

template <class P>
void Send(const P& payload) {
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    core->Events().Publish(engine::EventBus::kDefaultChannel, payload);
}

// The number in the key is the enum value plus one: a kind of value 0 gives "QUEST_1", and its
// claimed flag is "QUEST_1_1". Changing the enum's values would therefore attach saved progress to
// other tasks.
std::string TaskKey(QuestType kind) {
  return std::string(QuestController::QUEST_PREFIX) + std::to_string(static_cast<int>(kind) + 1);
}
std::string ClaimedKey(QuestType kind) { return TaskKey(kind) + "_1"; }
std::string ProgressKey(int32_t id) {
  return QuestController::QUEST_KEY_PREFIX + std::to_string(id);
}
std::string CollectedKey(int32_t id) {
  return QuestController::QUEST_KEY_COLLECTED_PREFIX + std::to_string(id);
}

// A value that can't be read is logged and counts as the fallback, so callers need no error
// handling of their own.
template <class T>
T Read(const std::string& key, T fallback) {
  try {
    return engine::SaveFile::Open().Get<T>(key, fallback);
  } catch (const std::exception& e) {
    engine::Log::Error("QuestController: '" + key + "' could not be read: " + e.what());
    return fallback;
  }
}

// Writes every value in one commit, so that a reset is never left half done.
template <class Fill>
void Write(const char* what, Fill fill) {
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    fill(file);
    file.Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("QuestController: ") + what +
                       " could not be saved: " + e.what());
  }
}

// The shared empty list lets callers keep a reference and loop over it even with no table.
const std::vector<cfg::Game::DRDailyTicket>& Tasks(const ITable* table) {
  static const std::vector<cfg::Game::DRDailyTicket> kNone;
  const cfg::Game::DTDailyTicket* t =
      table ? table->GetDataTable<cfg::Game::DTDailyTicket>() : nullptr;
  return t ? t->DataList() : kNone;
}

}  // namespace

void QuestController::Inject(engine::Injector& in) {
  in(_table, "_table");
  in(_redPoint, "_redPoint");
  in(_app, "_app");
}

void QuestController::Awake() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _adEvent = core->Events().Subscribe<ADEvent>(engine::EventBus::kDefaultChannel,
                                                 [this](const ADEvent& e) { OnAd(e); });
}

engine::Task<void> QuestController::Start() {
  // Only logged: the ad and play-time tasks come from another table, so the day check still runs.
  if (!_table || !_table->GetDataTable<cfg::Game::DTQuest>())
    engine::Log::Error("QuestController: no quest table, so no daily quests");
  DayCheck();
  co_return;
}

const std::vector<cfg::Game::DRQuest>& QuestController::Quests() const {
  static const std::vector<cfg::Game::DRQuest> kNone;
  const cfg::Game::DTQuest* t = _table ? _table->GetDataTable<cfg::Game::DTQuest>() : nullptr;
  return t ? t->DataList() : kNone;
}

// Resets the goals when the saved stamp lies before the zero stamp of the current day, and
// otherwise restores the list of finished tasks. A missing stamp reads as 0, so a first launch
// takes the reset path.
void QuestController::DayCheck() {
  const int64_t today = ExtraTime::ToZeroStamp(ExtraTime::GetLocalTimeStamp());
  if (Read<int64_t>(REFRESH_KEY, 0) < today) {
    Write("the new day's reset", [&](engine::SaveFile& file) {
      // The new stamp shares a commit with the zeroed values, so the day isn't marked as done
      // without them.
      file.Set<int64_t>(REFRESH_KEY, ExtraTime::GetLocalTimeStamp());
      for (const cfg::Game::DRDailyTicket& row : Tasks(_table)) {
        file.Set<int32_t>(TaskKey(row.Type()), 0);
        file.Set<bool>(ClaimedKey(row.Type()), false);
      }
      for (const cfg::Game::DRQuest& row : Quests()) {
        file.Set<int32_t>(ProgressKey(row.Id()), 0);
        file.Set<int32_t>(CollectedKey(row.Id()), 0);
      }
    });
    // The list mirrors yesterday's progress, so it is emptied before the events go out to
    // listeners that may ask for the count.
    _completeType.clear();
    Send(EventPassOneDay{});
    Send(EventRedPoint{});
  } else {
    // After a restart the list is empty although the saved progress may already meet a target, so
    // each task is checked again.
    for (const cfg::Game::DRDailyTicket& row : Tasks(_table)) CheckTask(row.Type());
  }
  RecountDailyQuest();
}

void QuestController::NextDay() { DayCheck(); }

void QuestController::AddQuest(int32_t id) {
  const int32_t value = GetQuestValue(id) + 1;
  Write("a quest's progress",
        [&](engine::SaveFile& file) { file.Set<int32_t>(ProgressKey(id), value); });
  RecountDailyQuest();
}

std::vector<cfg::Game::DRQuest> QuestController::GetAllQuest() { return Quests(); }

int32_t QuestController::GetQuestValue(int32_t id) { return Read<int32_t>(ProgressKey(id), 0); }

// Gives 0 for unfinished, 1 for finished and uncollected, 2 for collected. With a target of 3, a
// value of 2 gives 0 and a value of 3 gives 1, until CollectQuest sets the flag and it becomes 2.
int32_t QuestController::GetQuestStatus(int32_t id) {
  const auto& rows = Quests();
  auto row = std::find_if(rows.begin(), rows.end(),
                          [id](const cfg::Game::DRQuest& r) { return r.Id() == id; });
  // A quest the table does not have is never finished.
  if (row == rows.end() || GetQuestValue(id) < row->Target()) return 0;
  return Read<int32_t>(CollectedKey(id), 0) != 0 ? 2 : 1;
}

void QuestController::CollectQuest(int32_t id) {
  // Only status 1 pays. Once the collected flag is saved, a repeated call sees 2 and skips the
  // reward.
  if (GetQuestStatus(id) == 1) {
    Write("a collected quest",
          [&](engine::SaveFile& file) { file.Set<int32_t>(CollectedKey(id), 1); });
    const auto& rows = Quests();
    // The result needs no end check, because status 1 is given only to a quest found in the table.
    auto row = std::find_if(rows.begin(), rows.end(),
                            [id](const cfg::Game::DRQuest& r) { return r.Id() == id; });
    if (_app)
      _app->AddDiamond(row->Reward());
    else
      engine::Log::Error("QuestController: no app service, so quest " + std::to_string(id) +
                         "'s diamonds are not paid");
  }
  RecountDailyQuest();
}

void QuestController::RecountDailyQuest() {
  int32_t finished = 0;
  for (const cfg::Game::DRQuest& row : Quests())
    if (GetQuestStatus(row.Id()) == 1) ++finished;
  SetDot(DAILY_QUEST_RED_POINT, finished);
}

void QuestController::SetDot(const char* key, int32_t count) {
  if (_redPoint) _redPoint->SetRedPointNum(key, count);
}

int32_t QuestController::GetQuestProg(QuestType questType) {
  // Only these two kinds have a progress counter; other kinds read as 0 without touching the file.
  if (questType != QuestType::AD && questType != QuestType::GameTime) return 0;
  return Read<int32_t>(TaskKey(questType), 0);
}

bool QuestController::IsClaim(QuestType questType) {
  return Read<bool>(ClaimedKey(questType), false);
}

void QuestController::Claim(QuestType questType) {
  // Taken off the list before the dot is set below, since the dot's number is the list's size.
  std::erase(_completeType, questType);
  Write("a claimed task",
        [&](engine::SaveFile& file) { file.Set<bool>(ClaimedKey(questType), true); });
  SetDot(MAIN_QUEST_RED_POINT, CompleteTasksCount());
  Send(EventRedPoint{});
}

// Lists a task once, when it has a table row, is unclaimed and its saved progress has reached the
// target. With a target of 3, the third ad lists it and sends the event; the fourth finds it
// listed and sends nothing. The dot is set either way.
void QuestController::CheckTask(QuestType kind) {
  const auto& tasks = Tasks(_table);
  auto row = std::find_if(tasks.begin(), tasks.end(),
                          [kind](const cfg::Game::DRDailyTicket& r) { return r.Type() == kind; });
  if (row != tasks.end() && !IsClaim(kind) &&
      std::find(_completeType.begin(), _completeType.end(), kind) == _completeType.end() &&
      GetQuestProg(kind) >= row->Target()) {
    _completeType.push_back(kind);
    Send(EventRedPoint{});
  }
  SetDot(MAIN_QUEST_RED_POINT, CompleteTasksCount());
}

void QuestController::OnAd(const ADEvent& e) {
  if (e.Status != ADStatus::GIVEN) return;
  const int32_t ads = GetQuestProg(QuestType::AD) + 1;
  Write("the ad task's progress",
        [&](engine::SaveFile& file) { file.Set<int32_t>(TaskKey(QuestType::AD), ads); });
  // Must follow the write, because CheckTask reads the count back from the save file.
  CheckTask(QuestType::AD);
}

void QuestController::AddGameTime(int seconds) {
  // Negative time is ignored, so played time can't run backwards.
  if (seconds < 0) return;
  const int32_t played = GetQuestProg(QuestType::GameTime) + seconds;
  Write("the play-time task's progress",
        [&](engine::SaveFile& file) { file.Set<int32_t>(TaskKey(QuestType::GameTime), played); });
  CheckTask(QuestType::GameTime);
}

}  // namespace game
