#include "run/SaveManager.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/IApp.h"
#include "app/Loading.h"
#include "backpack/CR8Manager.h"
#include "backpack/ItemMovementManager.h"
#include "backpack/Tote.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentName.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/data/Template.h"
#include "engine/render/PngCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/save/FileLayer.h"
#include "engine/save/ObjectArchiveReader.h"
#include "engine/save/ObjectArchiveWriter.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveWriter.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Canvas.h"
#include "items/Status.h"
#include "items/ValueChanger.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/LevelUpManager.h"
#include "progression/ModularBackpack.h"
#include "progression/Player.h"
#include "progression/PlayerStatTracking.h"
#include "progression/RunType.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/AnalyticsManager.h"
#include "run/BackgroundController.h"
#include "run/GameManager.h"
#include "run/RunSlotRecord.h"
#include "run/Singleton.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGm18{engine::ContentKind::TextKey, "gm18"};
const engine::ContentName kTextGm41{engine::ContentKind::TextKey, "gm41"};
const engine::ContentName kTextGm40{engine::ContentKind::TextKey, "gm40"};
const engine::ContentName kTextGm2{engine::ContentKind::TextKey, "gm2"};
const engine::ContentName kTextGm3{engine::ContentKind::TextKey, "gm3"};
const engine::ContentName kTextGm4{engine::ContentKind::TextKey, "gm4"};
const engine::ContentName kTextGm5{engine::ContentKind::TextKey, "gm5"};
const engine::ContentName kTextSaveDiskFull{engine::ContentKind::TextKey, "saveDiskFull"};
const engine::ContentName kTextSaveWriteFailed{engine::ContentKind::TextKey, "saveWriteFailed"};
const engine::ContentName kTextLoadIncomplete{engine::ContentKind::TextKey, "loadIncomplete"};
const engine::ContentName kTextLoadPartial{engine::ContentKind::TextKey, "loadPartial"};
const engine::ContentName kTextLoadPartDungeon{engine::ContentKind::TextKey, "loadPartDungeon"};
const engine::ContentName kTextLoadPartBackpack{engine::ContentKind::TextKey, "loadPartBackpack"};
const engine::ContentName kTextLoadPartToken{engine::ContentKind::TextKey, "loadPartToken"};
const engine::ContentName kTextLoadPartStatistics{engine::ContentKind::TextKey,
                                                  "loadPartStatistics"};
const engine::ContentName kTextLoadPartRunType{engine::ContentKind::TextKey, "loadPartRunType"};
const engine::ContentName kTextLoadPartSpaces{engine::ContentKind::TextKey, "loadPartSpaces"};

}  // namespace

/// One started save, shared with its watchdog. `running` is cleared by the save routine's frame
/// as it goes, however it ends (finished, thrown, stopped with its object).
struct SaveManager::SaveRun {
  bool running = true;
  bool finished = false;
};

namespace {

constexpr float kWatchdogSeconds = 1.5f;
constexpr int kWriterFrames = 3;

template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

std::string LocalNow() { return SaveManager::DateTimeText(std::chrono::system_clock::now()); }

// A list of records as the field writer writes it (JSON array), through a holder field.
template <class List>
nlohmann::ordered_json RecordsToJson(List& list, const std::string& label) {
  engine::JsonFieldWriter writer({label, "", nullptr, nullptr, engine::kNoSave});
  engine::Field(writer, "list", list);
  for (const std::string& error : writer.errors()) engine::Log::Warn("run save: " + error);
  return nlohmann::ordered_json(writer.result()["list"]);
}

template <class List>
void RecordsFromJson(const nlohmann::ordered_json& json, List& list, const std::string& label) {
  const nlohmann::json holder = {{"list", nlohmann::json(json)}};
  engine::JsonReadOptions options;
  options.file = label;
  options.skipFlags = engine::kNoSave;
  engine::JsonFieldReader reader(holder, options);
  engine::Field(reader, "list", list);
  reader.Finish();
  for (const std::string& error : reader.errors()) engine::Log::Warn("run load: " + error);
}

template <class Record>
nlohmann::ordered_json RecordToJson(Record& record, const std::string& label) {
  engine::JsonFieldWriter writer({label, "", nullptr, nullptr, engine::kNoSave});
  record.Describe(writer);
  for (const std::string& error : writer.errors()) engine::Log::Warn("run save: " + error);
  return nlohmann::ordered_json(writer.result());
}

template <class Record>
void RecordFromJson(const nlohmann::ordered_json& json, Record& record, const std::string& label) {
  const nlohmann::json plain(json);
  engine::JsonReadOptions options;
  options.file = label;
  options.skipFlags = engine::kNoSave;
  engine::JsonFieldReader reader(plain, options);
  record.Describe(reader);
  reader.Finish();
  for (const std::string& error : reader.errors()) engine::Log::Warn("run load: " + error);
}

// A play-list entry read from a file: one the run director's list lacks is the first entry.
int32_t ZoneEntryOf(const GameManager& gm, int32_t entry) {
  const int32_t entries = int32_t(gm.zonesPlayList.size());
  if (entry >= 0 && (entries == 0 || entry < entries)) return entry;
  engine::Log::Warn("SaveManager: zone entry " + std::to_string(entry) +
                    " is not in the play list; the first entry is taken");
  return 0;
}

engine::GameObject* Tagged(const char* tag) { return engine::World::FindWithTag(tag); }

// The loaded backpack's frame is new: the level-up manager takes the renderers of the frame's
// first five pieces (top, left, right, bottom, background) again.
void RebindFrameSprites(LevelUpManager& manager) {
  const ModularBackpack* frame = engine::World::FindObjectOfType<ModularBackpack>();
  if (!frame) return;
  engine::Ref<engine::SpriteRenderer>* pieces[] = {
      &manager.topBackpackSprite, &manager.leftBackpackSprite, &manager.rightBackpackSprite,
      &manager.bottomBackpackSprite, &manager.backgroundBackpackSprite};
  const engine::Transform* t = frame->transform();
  for (size_t i = 0; i < std::size(pieces); ++i)
    *pieces[i] = i < t->childCount()
                     ? t->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>()
                     : nullptr;
}

// Sets `ref` when it is empty and something is found.
template <class T, class Finder>
void FillIfEmpty(engine::Ref<T>& ref, Finder find) {
  if (!ref) ref = find();
}

}  // namespace

PD_REGISTER_COMPONENT(SaveManager) {}

std::string SaveManager::SlotFile(int slot) { return "kvbRun" + std::to_string(slot) + ".sav"; }

std::string SaveManager::ScreenshotPath(int slot) {
  return engine::Engine::Get().options().dataDir + "/" + PictureName(slot);
}

engine::SaveSettings SaveManager::SettingsOf(int slot) { return {SlotFile(slot), slotFolder}; }

std::string SaveManager::DateTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  std::strftime(text, sizeof text, "%c", &local);
  return text;
}

void SaveManager::OnFirstFrame() {
  FillIfEmpty(player, [] { return engine::World::FindObjectOfType<Player>(); });
  FillIfEmpty(gameManager, [] { return engine::World::FindObjectOfType<GameManager>(); });
}

void SaveManager::OnDestroy() { engine::SaveWriter::Shared().Drain(); }

void SaveManager::MakeAssociations() {
  FillIfEmpty(dungeonRooms, [] { return Tagged("RoomsParent"); });
  FillIfEmpty(dungeonPlayer, [] { return Tagged("DungeonPlayer"); });
  FillIfEmpty(backpack, [] { return Tagged("Inventory"); });
  FillIfEmpty(playerStatTracker, [] { return Tagged("PlayerStatTracker"); });
  FillIfEmpty(gameManager, [] { return engine::World::FindObjectOfType<GameManager>(); });
  FillIfEmpty(player, [] { return engine::World::FindObjectOfType<Player>(); });
  FillIfEmpty(levelUpManager, [] { return engine::World::FindObjectOfType<LevelUpManager>(); });
  FillIfEmpty(runTypeManager, [] { return engine::World::FindObjectOfType<RunTypeManager>(); });
  FillIfEmpty(dungeonSpawner, [] { return engine::World::FindObjectOfType<DungeonSpawner>(); });
}

void SaveManager::PopUp(const std::string& key) {
  const std::string text = LanguageManager::TextOf(key);
  engine::Log::Info("SaveManager: " + key + " \"" + text + "\"");
  if (gameManager) gameManager->CreatePopUp(text);
}

void SaveManager::BackToMenu() {
  if (IApp* app = Get<IApp>()) app->ChangeProcedure("MainMenu");
}

// ---- The save check and the entry points of the run director ----

std::string SaveManager::SaveRefusal() const {
  if (isSavingOrLoading) return "busy";
  const GameManager* gm = gameManager.Get();
  if (gm && gm->combatVisualTransform && gm->combatVisualTransform->childCount() >= 2)
    return kTextGm2.c_str();
  const GameFlowManager* flow = gm ? gm->gameFlowManager.Get() : nullptr;
  if (!flow) flow = engine::World::FindObjectOfType<GameFlowManager>();
  if ((flow && flow->battlePhase != GameFlowManager::BattlePhase::outOfBattle) ||
      (gm &&
       (gm->inventoryPhase != GameManager::InventoryPhase::open || gm->limitedItemReorganize)))
    return kTextGm3.c_str();
  const TutorialManager* tutorial = gm ? gm->tutorialManager.Get() : nullptr;
  if (!tutorial) tutorial = engine::World::FindObjectOfType<TutorialManager>();
  if (tutorial && tutorial->tutorialSequence != TutorialManager::TutorialSequence::trulyDone)
    return kTextGm4.c_str();
  const DungeonPlayer* token = engine::World::FindObjectOfType<DungeonPlayer>();
  if (token && token->isMoving) return kTextGm5.c_str();
  return "";
}

bool SaveManager::CanSave() {
  const std::string refusal = SaveRefusal();
  if (refusal.empty()) return true;
  if (refusal != "busy") PopUp(refusal);
  return false;
}

void SaveManager::SaveGame() {
  if (!CanSave()) return;
  if (gameManager) gameManager->ShowInventory();
  StartRoutine(Save(nullptr, "Game Saved"));
}

engine::Routine SaveManager::SaveAndQuit(bool overrideCheck) {
  // A running save is no reason to stay: it is waited for below.
  const std::string refusal = SaveRefusal();
  if (!overrideCheck && !refusal.empty() && refusal != "busy") {
    PopUp(refusal);
    co_return;
  }
  if (gameManager) gameManager->ShowInventory();
  // A save already running would end this one at once; the scene change would then cut it off.
  co_await engine::WaitWhile{[this] { return isSavingOrLoading; }};
  co_await Save(nullptr, "Game Saved");
  BackToMenu();
}

void SaveManager::LoadSaveComplete() {
  const bool tote = player && player->characterName == CharacterName::Tote;
  if (!(tote || (gameManager && gameManager->floor_ > 0))) return;
  if (gameManager) gameManager->ShowMapBtnTip();
}

// ---- The file's content ----

// A run read from the scene, its object trees still in the form the archive took them in.
struct SaveManager::TakenRun {
  RunSlotRecord record;
  engine::ObjectArchiveWriter::Taken trees;
  // The record's key of each tree.
  std::vector<nlohmann::ordered_json RunSlotRecord::*> keys;

  RunSlotRecord Finish() && {
    std::vector<nlohmann::ordered_json> written =
        engine::ObjectArchiveWriter::Finish(std::move(trees));
    for (size_t i = 0; i < written.size() && i < keys.size(); ++i)
      record.*keys[i] = std::move(written[i]);
    return std::move(record);
  }
};

RunSlotRecord SaveManager::Capture() { return Take().Finish(); }

engine::SaveWriter::File SaveManager::SlotWriterFile(int slot) {
  const engine::SaveSettings settings = SettingsOf(slot);
  auto file = std::make_shared<engine::SaveFile>(engine::SaveFile::Create(settings));
  auto taken = std::make_shared<TakenRun>(Take());
  // The writer thread alone holds the document and the trees from here on, and frees them.
  return {
      slotFolder ? *slotFolder : engine::SaveFolder::Default(), settings.path, {}, [file, taken] {
        std::move(*taken).Finish().Write(*file);
        return file->Serialize();
      }};
}

SaveManager::TakenRun SaveManager::Take() {
  TakenRun taken;
  RunSlotRecord& r = taken.record;
  {
    engine::ObjectArchiveWriter writer;
    const std::pair<const char*, engine::GameObject*> trees[] = {
        {"dungeon", dungeonRooms.Get()},
        {"dungeonPlayer", dungeonPlayer.Get()},
        {"backpack", backpack.Get()},
        {"playerStatTracker", playerStatTracker.Get()}};
    nlohmann::ordered_json RunSlotRecord::*const keys[] = {
        &RunSlotRecord::dungeon, &RunSlotRecord::dungeonPlayer, &RunSlotRecord::backpack,
        &RunSlotRecord::playerStatTracker};
    for (size_t i = 0; i < 4; ++i)
      if (trees[i].second && writer.Add(trees[i].first, trees[i].second))
        taken.keys.push_back(keys[i]);
    taken.trees = writer.Take();
  }
  if (RunTypeManager* manager = runTypeManager.Get()) {
    if (manager->runType) {
      r.runType = RecordToJson(*manager->runType, "runType");
      r.runType["asset"] = manager->runType->path();
      r.saveRunName = manager->runType->runTypeLanguageKey;
    }
    r.runTypeProperties = RecordsToJson(manager->runProperties, "runTypeProperties");
  }
  if (GameManager* gm = gameManager.Get()) {
    r.extendPackUseDiamondTimes = gm->ExtendPackUseDiamondTimes;
    r.floor = gm->floor_;
    r.zoneNumber = gm->zoneNumber;
    r.cursesSkipped = gm->cursesSkipped;
    if (gm->dungeonLevel) {
      r.zone = gm->dungeonLevel->zone;
      r.dungeonLevelFloor = gm->dungeonLevel->currentFloor;
    }
  }
  if (LevelUpManager* manager = levelUpManager.Get()) {
    for (const std::shared_ptr<engine::Template>& block : manager->chosenBlockPrefabs)
      if (block) r.spaces.push_back(block->name());
    r.levelUpSpacesSaved = manager->spacesSaved;
  }
  if (DungeonSpawner* spawner = dungeonSpawner.Get())
    r.dungeonSpawnerProperties =
        RecordsToJson(spawner->dungeonProperties, "dungeonSpawnerProperties");
  // Without a player the run has reached no level.
  r.level = -1;
  if (Player* p = player.Get()) {
    const std::string* name =
        EnumInfoOf(static_cast<CharacterName*>(nullptr)).NameOf(int(p->characterName));
    r.saveCharName = RunSlotRecord::CharacterLabel(name ? *name : "Save");
    r.experience = p->experience;
    r.level = p->level;
    r.uncommonLuck = p->uncommonLuck;
    r.rareLuck = p->rareLuck;
    r.legendaryLuck = p->legendaryLuck;
    if (p->stats) {
      r.maxHealth = p->stats->maxHealth;
      r.health = p->stats->health;
    }
  }
  AnalyticsManager* analytics = gameManager ? gameManager->analyticsManager.Get() : nullptr;
  if (!analytics) analytics = engine::World::FindObjectOfType<AnalyticsManager>();
  if (analytics) r.analyticsData = RecordToJson(analytics->parameterObject, "analyticsData");
  if (Singleton* s = Singleton::Instance()) {
    r.analyticsSent = s->analyticsSent;
    r.ironMan = s->ironMan;
    r.characterNumber = s->characterNumber;
    r.costumeNumber = s->costumeNumber;
  }
  r.randomState = engine::Random::state();
  return taken;
}

void SaveManager::ApplyNumbers(const RunSlotRecord& r) {
  if (GameManager* gm = gameManager.Get()) {
    gm->ExtendPackUseDiamondTimes = r.extendPackUseDiamondTimes;
    gm->cursesSkipped = r.cursesSkipped;
  }
  if (LevelUpManager* manager = levelUpManager.Get()) manager->spacesSaved = r.levelUpSpacesSaved;
  if (DungeonSpawner* spawner = dungeonSpawner.Get()) {
    spawner->dungeonProperties.clear();
    RecordsFromJson(r.dungeonSpawnerProperties, spawner->dungeonProperties,
                    "dungeonSpawnerProperties");
  }
  if (Player* p = player.Get()) {
    p->experience = r.experience;
    p->level = r.level;
    p->uncommonLuck = r.uncommonLuck;
    p->rareLuck = r.rareLuck;
    p->legendaryLuck = r.legendaryLuck;
    if (p->stats) {
      p->stats->maxHealth = r.maxHealth;
      p->stats->health = r.health;
    }
  }
  AnalyticsManager* analytics = gameManager ? gameManager->analyticsManager.Get() : nullptr;
  if (!analytics) analytics = engine::World::FindObjectOfType<AnalyticsManager>();
  if (analytics) {
    analytics->parameterObject = {};
    if (r.analyticsData)
      RecordFromJson(*r.analyticsData, analytics->parameterObject, "analyticsData");
  }
  if (Singleton* s = Singleton::Instance()) {
    s->analyticsSent = r.analyticsSent;
    s->ironMan = r.ironMan;
    s->characterNumber = r.characterNumber;
    s->costumeNumber = r.costumeNumber;
    s->SetCharacterFromNumber();
    // The character played, which the menu's number alone can't tell for one the menu does not
    // offer; a slot without the label keeps what the number gives.
    if (std::optional<CharacterName> played = RunSlotRecord::CharacterOfLabel(r.saveCharName))
      s->character = *played;
    // The saved run's character, with its level table and footprints, not the scene's default.
    if (Player* p = player.Get()) p->ChooseCharacterSimpleStart();
  }
}

// ---- Saving ----

engine::Routine SaveManager::SaveCheck(std::shared_ptr<SaveRun> run) {
  co_await engine::WaitSeconds{kWatchdogSeconds};
  // A plain pointer: the frame's parameter keeps the run alive for as long as the wait.
  const SaveRun* watched = run.get();
  co_await engine::WaitWhile{[watched] { return watched->running; }};
  if (run->finished || !isSavingOrLoading) co_return;
  PopUp(kTextGm18.c_str());
  isSavingOrLoading = false;
}

engine::Routine SaveManager::Save(DungeonEvent* /*dungeonEvent*/, std::string /*text*/) {
  if (isSavingOrLoading) co_return;
  if (IApp* app = Get<IApp>()) app->SaveLifeTime(true);
  GameFlowManager* flow = engine::World::FindObjectOfType<GameFlowManager>();
  if (flow) flow->DoAllSavedDestroys();
  const int slot = Singleton::Instance() ? Singleton::Instance()->saveNumber : 0;

  auto run = std::make_shared<SaveRun>();
  struct Guard {
    std::shared_ptr<SaveRun> run;
    ~Guard() { run->running = false; }
  } guard{run};
  MakeAssociations();
  // The watchdog runs on the save manager, not on the run director: it reads this object's flag,
  // so it must die with it.
  StartRoutine(SaveCheck(run));
  isSavingOrLoading = true;
  if (Tote* tote = Tote::Find()) tote->RemoveToteUI();
  // The circuit's charges are not stored with the run: they go, and nothing runs any more.
  if (auto* circuit = engine::World::FindObjectOfType<CR8Manager>()) circuit->RemoveAllEnergies();

  co_await engine::WaitSeconds{0.5f};

  ValueChanger::ResetAllValueChangesForSaving();
  if (flow) flow->DoAllSavedDestroys();
  MakeAssociations();
  // The picture goes first, committed as the slot is: a slot never points at an older picture,
  // and when either commit fails the last save and its picture stay together.
  co_await SaveImage(slot);
  co_await engine::NextFrame{};  // the capture is written when its frame ends

  PlayerStatTracking* stats =
      playerStatTracker ? playerStatTracker->GetComponent<PlayerStatTracking>() : nullptr;
  if (stats) stats->gamesSavedandLoaded.push_back("Saved " + LocalNow());
  // The frame builds the bytes; the writer thread commits them, one save at a time.
  std::optional<engine::SaveError> failure;
  std::shared_ptr<const engine::SaveWriter::Job> job;
  try {
    std::vector<engine::SaveWriter::File> files;
    if (std::optional<engine::SaveWriter::File> picture = PictureFile(slot))
      files.push_back(std::move(*picture));
    files.push_back(SlotWriterFile(slot));
    job = engine::SaveWriter::Shared().Submit(std::move(files));
  } catch (const engine::SaveError& e) {
    failure = e;
  }
  // The deck's interface is not saved with the backpack; it comes back once the backpack is.
  if (Tote* tote = Tote::Find();
      tote && Singleton::Instance() && Singleton::Instance()->character == CharacterName::Tote)
    tote->SetupToteUI();
  if (job) {
    // The writer has these frames to itself (50 ms at 60 frames a second, more than a commit
    // takes); the outcome is then taken at a fixed frame, so a scripted run plays the same
    // whatever the disk's speed, waiting only for a disk slower than that.
    for (int frame = 0; frame < kWriterFrames; ++frame) co_await engine::NextFrame{};
    engine::SaveWriter::Shared().Wait(*job);
    failure = job->failure();
  }
  // The line describes a save that did not happen.
  if (failure && stats && !stats->gamesSavedandLoaded.empty())
    stats->gamesSavedandLoaded.pop_back();
  if (failure) {
    engine::Log::Error("SaveManager: the run was not saved, the previous save is kept: " +
                       std::string(failure->what()));
    run->finished = true;
    isSavingOrLoading = false;
    PopUp(failure->diskFull() ? kTextSaveDiskFull.c_str() : kTextSaveWriteFailed.c_str());
    co_return;
  }

  co_await engine::EndOfFrame{};
  run->finished = true;
  isSavingOrLoading = false;
  PopUp(kTextGm41.c_str());
}

engine::Routine SaveManager::SaveImage(int num) {
  std::vector<engine::Ref<engine::Canvas>> hidden;
  for (engine::Canvas* canvas : engine::World::FindObjectsOfType<engine::Canvas>()) {
    hidden.emplace_back(canvas);
    canvas->SetEnabled(false);
  }
  co_await engine::EndOfFrame{};
  // The pixels wait unencoded: the writer thread encodes them, which would cost the frame a
  // tenth of a second or more.
  Captures().erase(num);
  engine::ScreenCapture::CaptureScreenshot([num](engine::Texture pixels) {
    Captures()[num] = std::make_shared<const engine::Texture>(std::move(pixels));
  });
  for (engine::Ref<engine::Canvas>& canvas : hidden)
    if (canvas) canvas->SetEnabled(true);
}

std::map<int, std::shared_ptr<const engine::Texture>>& SaveManager::Captures() {
  static std::map<int, std::shared_ptr<const engine::Texture>> captures;
  return captures;
}

std::optional<engine::SaveWriter::File> SaveManager::PictureFile(int num) {
  const std::string& dir = engine::Engine::Get().options().dataDir;
  if (dir.empty()) return std::nullopt;  // no data folder: the slot goes without a picture
  engine::SaveWriter::File picture{
      engine::SaveFolder(dir, engine::FileLayer::Disk()), PictureName(num), {}};
  const auto capture = Captures().find(num);
  if (capture != Captures().end()) {
    std::shared_ptr<const engine::Texture> pixels = std::move(capture->second);
    Captures().erase(capture);
    // Encoded on the writer thread, which alone holds the pixels from here on.
    picture.make = [pixels, name = picture.name] {
      std::string error;
      const std::vector<uint8_t> png = engine::EncodePng(*pixels, &error);
      if (png.empty()) throw engine::SaveError(engine::SaveError::Kind::Io, name + ": " + error);
      return std::string(png.begin(), png.end());
    };
    return picture;
  }
  // No new picture: the old one must not stand for this save.
  engine::Log::Warn("SaveManager: slot " + std::to_string(num) +
                    " is saved without a picture: the screen was not captured");
  try {
    picture.folder.Delete(picture.name);
  } catch (const engine::SaveError& e) {
    engine::Log::Error("SaveManager: " + std::string(e.what()));
  }
  return std::nullopt;
}

std::string SaveManager::PictureName(int slot) {
  return "runScreenshot" + std::to_string(slot) + ".png";
}

std::shared_ptr<engine::Sprite> SaveManager::LoadImage(int num) {
  const std::string path = ScreenshotPath(num);
  std::string bytes;
  // A picture that can't be read (a read error, a folder in its place) only costs the row its
  // picture.
  if (engine::FileStatus read = engine::FileLayer::Disk().ReadAll(path, bytes); !read) {
    if (read.code != ENOENT)
      engine::Log::Warn("SaveManager: the picture of slot " + std::to_string(num) +
                        " can't be read: " + read.message);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<engine::Texture> texture =
      engine::DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), &error);
  if (!texture) {
    engine::Log::Warn("SaveManager: the picture of slot " + std::to_string(num) +
                      " is not an image: " + error);
    return nullptr;
  }
  texture->SetPath(path);
  if (texture->width <= 200 || texture->height <= 100) {
    engine::Log::Warn("SaveManager: the picture of slot " + std::to_string(num) +
                      " is too small to crop");
    return nullptr;
  }
  const engine::Rect crop{100, 50, float(texture->width - 200), float(texture->height - 100)};
  return engine::Sprite::Create(std::move(texture), crop, {0, 0});
}

bool SaveManager::DeleteSave(int num) {
  bool ok = true;
  try {
    engine::SaveFile::Delete(SettingsOf(num));
  } catch (const engine::SaveError& e) {
    engine::Log::Error("SaveManager: slot " + std::to_string(num) +
                       " was not deleted: " + e.what());
    ok = false;
  }
  if (engine::Engine::Get().options().dataDir.empty()) return ok;
  const std::string picture = ScreenshotPath(num);
  if (std::remove(picture.c_str()) != 0 && errno != ENOENT) {
    engine::Log::Error("SaveManager: the picture " + picture + " was not deleted");
    ok = false;
  }
  return ok;
}

// ---- Loading ----

engine::Routine SaveManager::Load(int num) {
  // The whole file is read before anything changes: a slot that can't be read costs nothing.
  std::optional<engine::SaveFile> file;
  try {
    file.emplace(engine::SaveFile::Open(SettingsOf(num)));
    if (!file->existed())
      throw engine::SaveError(engine::SaveError::Kind::Io,
                              "slot " + std::to_string(num) + " has no save");
  } catch (const engine::SaveError& e) {
    engine::Log::Error("SaveManager: slot " + std::to_string(num) +
                       " can't be loaded, nothing was changed: " + e.what());
    MakeAssociations();
    // The player must see why the run did not come back.
    Loading::Hide();
    if (gameManager) gameManager->CreatePopUp("This save can't be loaded");
    BackToMenu();
    co_return;
  }
  const RunSlotRecord record = RunSlotRecord::Read(*file, engine::Random::state());
  file.reset();
  // Without its floor, token or backpack a run can't go on: refused before anything changes.
  std::vector<const char*> missing;
  if (!record.dungeon.is_object()) missing.push_back("dungeon");
  if (!record.dungeonPlayer.is_object()) missing.push_back("dungeonPlayer");
  if (!record.backpack.is_object()) missing.push_back("backpack");
  if (!missing.empty()) {
    std::string keys;
    for (const char* key : missing) keys += std::string(keys.empty() ? "" : ", ") + key;
    engine::Log::Error("SaveManager: slot " + std::to_string(num) +
                       " can't be loaded, nothing was changed: it lacks " + keys);
    MakeAssociations();
    Loading::Hide();
    PopUp(kTextLoadIncomplete.c_str());
    BackToMenu();
    co_return;
  }
  // What could not be restored, as text keys of the parts, for the player at the end.
  std::vector<const engine::ContentName*> lost;
  auto lose = [&lost](const engine::ContentName& part) {
    if (std::find(lost.begin(), lost.end(), &part) == lost.end()) lost.push_back(&part);
  };

  // Stage 0.
  if (Singleton* s = Singleton::Instance()) s->saveNumber = num;
  MakeAssociations();
  isSavingOrLoading = true;
  if (dungeonRooms)
    for (engine::Transform* child : dungeonRooms->transform()->children())
      engine::Destroy(child->gameObject());
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};

  // Stage 2.
  ApplyNumbers(record);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};

  // Stage 4.
  if (SoundManager* sound = SoundManager::main()) sound->ChangeAllVolume();
  {
    engine::ObjectArchiveReader reader;
    const std::pair<const nlohmann::ordered_json*, engine::GameObject*> trees[] = {
        {&record.dungeon, dungeonRooms.Get()},
        {&record.backpack, backpack.Get()},
        {&record.dungeonPlayer, dungeonPlayer.Get()},
        {&record.playerStatTracker, playerStatTracker.Get()}};
    const char* names[] = {"dungeon", "backpack", "dungeonPlayer", "playerStatTracker"};
    bool any = false;
    for (size_t i = 0; i < 4; ++i) {
      if (trees[i].first->is_null() || !trees[i].second) continue;
      reader.Add(names[i], *trees[i].first, trees[i].second);
      any = true;
    }
    if (any && !reader.Read()) {
      engine::Log::Warn("SaveManager: slot " + std::to_string(num) + " loaded with " +
                        std::to_string(reader.errors().size()) + " problems (see above)");
      const engine::ContentName* parts[] = {&kTextLoadPartDungeon, &kTextLoadPartBackpack,
                                            &kTextLoadPartToken, &kTextLoadPartStatistics};
      for (const std::string& error : reader.errors())
        for (size_t i = 0; i < 4; ++i)
          if (error.find("tree '" + std::string(names[i]) + "'") != std::string::npos)
            lose(*parts[i]);
    }
  }
  // A floor change saves while its exit door still stands in the backpack; the door takes
  // itself away once the player is through, but a loaded door has no walk left to end it.
  for (Door* door : engine::World::FindObjectsOfType<Door>())
    if (engine::Transform* figure = door->transform()->parent())
      engine::Destroy(figure->gameObject());
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};

  // Stage 6.
  if (RunTypeManager* manager = runTypeManager.Get()) {
    manager->runType = manager->standardRunType;
    if (record.runType.is_object() && record.runType.contains("asset") &&
        record.runType["asset"].is_string()) {
      const std::string path = record.runType["asset"].get<std::string>();
      std::shared_ptr<RunType> asset =
          path.empty() ? nullptr : engine::AssetDatabase::Load<RunType>(path);
      if (asset) {
        nlohmann::ordered_json fields = record.runType;
        fields.erase("asset");
        RecordFromJson(fields, *asset, "runType");
        manager->runType = asset;
      } else {
        engine::Log::Warn("SaveManager: the run variant \"" + path +
                          "\" is unknown; the standard run is taken");
        lose(kTextLoadPartRunType);
      }
    }
    manager->runProperties.clear();
    RecordsFromJson(record.runTypeProperties, manager->runProperties, "runTypeProperties");
    if (Singleton* s = Singleton::Instance()) s->runType = manager->runType;
    manager->SetRunText();
  }
  if (LevelUpManager* manager = levelUpManager.Get()) {
    // A name held by two templates adds both; one held by none adds nothing.
    manager->chosenBlockPrefabs.clear();
    for (const std::string& name : record.spaces) {
      bool found = false;
      for (const std::shared_ptr<engine::Template>& block : manager->gridBlockPrefabs)
        if (block && block->name() == name) {
          manager->chosenBlockPrefabs.push_back(block);
          found = true;
        }
      if (!found) {
        engine::Log::Warn("SaveManager: the chosen block \"" + name + "\" is unknown");
        lose(kTextLoadPartSpaces);
      }
    }
  }
  if (playerStatTracker)
    if (auto* stats = playerStatTracker->GetComponent<PlayerStatTracking>())
      stats->gamesSavedandLoaded.push_back("Loaded " + LocalNow());
  if (GameManager* gm = gameManager.Get()) {
    gm->floor_ = record.floor;
    gm->zoneNumber = ZoneEntryOf(*gm, record.zoneNumber);
  }
  engine::Random::SetState(record.randomState);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};

  // Stage 8.
  if (gameManager && backpack) gameManager->inventoryTransform = backpack->transform();
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::WaitSeconds{0.6f};

  // Stage 11.
  for (DungeonEvent* event : engine::World::FindObjectsOfType<DungeonEvent>()) {
    auto* animator = event->gameObject()->GetComponent<engine::Animator>();
    if (!animator) animator = event->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(roomController);
  }
  if (dungeonPlayer) {
    if (auto* token = dungeonPlayer->GetComponent<DungeonPlayer>()) {
      token->FindReachableEvents();
      // A save manager without its own template leaves the token's footprints as they are.
      if (footstepPrefab) token->footStepPrefab = footstepPrefab;
    }
    if (auto* animator = dungeonPlayer->GetComponent<engine::Animator>())
      animator->SetController(dungeonPlayerController);
  }
  // The chosen character's costume on the figure, the token and the map.
  if (Player* p = player.Get()) p->ChoseCharacter();
  if (GameManager* gm = gameManager.Get()) {
    // A zone the floor builder lacks is logged by SetLevel; the scene's zone then stays.
    gm->SetLevel(record.zone);
    if (gm->dungeonLevel) gm->dungeonLevel->currentFloor = record.dungeonLevelFloor;
  }
  if (LevelUpManager* manager = levelUpManager.Get()) {
    if (backpack) manager->inventoryParent = backpack->transform();
    if (engine::GameObject* grid = Tagged("GridParent")) manager->gridParent = grid->transform();
    RebindFrameSprites(*manager);
  }
  if (DungeonSpawner* spawner = dungeonSpawner.Get()) {
    // The rooms object is the one the floor builder builds under (it finds it by the same tag).
    if (dungeonRooms) spawner->roomsParent = dungeonRooms->transform();
    if (dungeonPlayer) spawner->player = dungeonPlayer;
  }
  if (auto* background = engine::World::FindObjectOfType<BackgroundController>())
    background->UpdateAllSprites();
  if (Player* p = player.Get())
    if (p->stats) p->stats->SetHealth(p->stats->health);
  if (auto* flow = engine::World::FindObjectOfType<GameFlowManager>()) flow->CheckConstants();
  if (Tote* tote = Tote::Find()) {
    tote->SpawnTote();
    tote->AssignAllCardsAfterLoad();
  }
  if (auto* movement = ItemMovementManager::Find()) movement->SetAllMaterials();
  isSavingOrLoading = false;
  if (lost.empty()) {
    PopUp(kTextGm40.c_str());
  } else {
    // Not "Game loaded": the player is told what did not come back.
    std::string text = LanguageManager::TextOf(kTextLoadPartial);
    for (size_t i = 0; i < lost.size(); ++i)
      text += (i == 0 ? " " : ", ") + LanguageManager::TextOf(*lost[i]);
    engine::Log::Info("SaveManager: " + std::string(kTextLoadPartial.c_str()) + " \"" + text +
                      "\"");
    if (gameManager) gameManager->CreatePopUp(text);
  }
  co_await engine::WaitSeconds{1.0f};

  // Stage 12.
  Loading::Hide();
  LoadSaveComplete();
  // A run is saved by its floor change, which then ends on the map: the resumed run comes back
  // as the uninterrupted one goes on, not in the backpack view the scene starts in.
  if (GameManager* gm = gameManager.Get()) gm->ShowMap();
}

void SaveManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "itemController", itemController);
  engine::Field(v, "roomController", roomController);
  engine::Field(v, "dungeonPlayerController", dungeonPlayerController);
  engine::Field(v, "footstepPrefab", footstepPrefab);
  engine::Field(v, "mousePreviewToCopy", mousePreviewToCopy);
  engine::Field(v, "curseParticles", curseParticles);
  engine::Field(v, "relicParticles", relicParticles);
  engine::Field(v, "dungeonRooms", dungeonRooms);
  engine::Field(v, "dungeonPlayer", dungeonPlayer);
  engine::Field(v, "backpack", backpack);
  engine::Field(v, "playerStatTracker", playerStatTracker);
  engine::Field(v, "dungeonSpawner", dungeonSpawner);
  engine::Field(v, "runTypeManager", runTypeManager);
  engine::Field(v, "gameManager", gameManager);
  engine::Field(v, "levelUpManager", levelUpManager);
  engine::Field(v, "player", player);
  engine::Field(v, "isSavingOrLoading", isSavingOrLoading, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
