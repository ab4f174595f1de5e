// The save slot menu in its window: every slot file listed newest first with its texts, the
// no-saves text, closing, a render against a stored picture and a tapped load and delete; and the
// statistics window: the shipped panel lists the run statistics and the window closes once the
// panel has left.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "presentation/LanguageManager.h"
#include "progression/PlayerStatTracking.h"
#include "progression/PlayerStatsDisplay.h"
#include "run/GameManager.h"
#include "run/RunSlotRecord.h"
#include "run/SaveManager.h"
#include "run/SaveMenuManager.h"
#include "run/SaveSlot.h"
#include "run/Singleton.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/FakeApp.h"
#include "tests/support/ShippedTexts.h"
#include "windows/UIGameStats.h"
#include "windows/UISave.h"

namespace {

using Clock = std::chrono::system_clock;
using game::RunSlotRecord;
using game::SaveManager;
using game::SaveMenuManager;
using game::SaveSlot;

// 2026-01-01 00:00 UTC; slot files are written some minutes after it.
const Clock::time_point kEpoch = Clock::from_time_t(1767225600);

// What Write() turns into a slot file. Floor and level are the raw saved values, and the row can
// show them differently: a floor of 0 is listed as 1.
struct SlotFile {
  int slot;
  // Minutes after kEpoch, used as the file's write time and so deciding its place in the list.
  int minute;
  std::string character;  // a character member name, written as the save writes it
  std::string runName;
  int floor;
  int level;
  bool ironMan;
  bool picture;
};

// Slot files live on an in-memory disk, while the pictures are real files. SetUp fixes just the
// time zone; each test calls Start() itself, because the render tests need another backend.
class SaveMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows show times in the local zone; the test fixes the zone.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // The static pointer refers to a member of this fixture and must not outlive it.
  void TearDown() override { SaveManager::slotFolder = nullptr; }

  // Brings up the engine, then the services, then the window manager. Tests call it before Write()
  // and Open(), which need the slot folder and the manager it sets up.
  void Start(const std::string& backend = "null") {
    dataDir = engine::test::TempDir("save-menu");
    engine::EngineOptions o;
    o.contentDir = PD_SOURCE_DIR "/content";
    o.dataDir = dataDir;
    o.backend = backend;
    e.emplace(o);
    core.emplace();
    // From here on the save code reads and writes slots on the in-memory disk.
    SaveManager::slotFolder = &folder;
    app = core->Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    core->RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core->RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core->Run();
    // Run() needs a frame to finish, and the window manager is fetched once it has.
    e->Step(1);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    ui = core->Get<game::IUI>();
    ASSERT_TRUE(ui);
    settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
  }

  void Write(const SlotFile& f) {
    // The disk's clock is set before the commit, so the file carries this time: minute 10 reads as
    // 00:10:00 in the row.
    disk.SetNow(kEpoch + std::chrono::minutes(f.minute));
    RunSlotRecord r;
    // The record gets the label and not the member name, so CR8 is listed as CR-8.
    r.saveCharName = RunSlotRecord::CharacterLabel(f.character);
    r.saveRunName = f.runName;
    r.floor = f.floor;
    r.level = f.level;
    r.ironMan = f.ironMan;
    engine::SaveFile file = engine::SaveFile::Create(SaveManager::SettingsOf(f.slot));
    r.Write(file);
    file.Commit();
    // Without a picture the slot has no screenshot file at all, which is a case the menu must cope
    // with.
    if (!f.picture) return;
    // A capture-sized picture: sky over ground, so that the crop shows both.
    auto shot = engine::test::MakeTexture(440, 910, [](int, int y) {
      return y < 455 ? engine::Color{0.3f, 0.5f, 0.9f, 1} : engine::Color{0.8f, 0.5f, 0.2f, 1};
    });
    ASSERT_TRUE(engine::SavePng(*shot, SaveManager::ScreenshotPath(f.slot)));
  }

  // Returns null when the window did not open, so callers check the result before using it.
  SaveMenuManager* Open() {
    game::UISave* window = ui->GetUI<game::UISave>(ui->OpenUI<game::UISave>());
    EXPECT_TRUE(window);
    if (!window) return nullptr;
    e->Step(2);  // the menu's first frame, then a layout pass
    return window->gameObject()->GetComponentInChildren<SaveMenuManager>();
  }

  // Reads the rows as they are now, in display order, skipping children that are not slots. After
  // a deletion call it again, since the old list still holds the deleted row.
  static std::vector<SaveSlot*> Rows(SaveMenuManager* menu) {
    std::vector<SaveSlot*> rows;
    for (engine::Transform* child : menu->saveSlotsParent->children())
      if (auto* row = child->gameObject()->GetComponent<SaveSlot>()) rows.push_back(row);
    return rows;
  }

  // The reference-pixel point at the centre of a row's button.
  static std::string Centre(SaveSlot* row, const std::string& button) {
    engine::Transform* b = row->transform()->Find(button);
    // A missing button gives the corner of the screen: the tap misses and the test's later checks
    // fail, without a crash here.
    if (!b) return "0 0";
    engine::Vec3 corners[4];
    b->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: x values of 100 and
    // 140 give 120.
    return std::to_string((corners[0].x + corners[2].x) / 2) + " " +
           std::to_string((corners[0].y + corners[2].y) / 2);
  }

  // Runs an input script through the real input system, so a tap has to hit the button on the
  // screen and does not call its handler directly.
  void Play(const std::string& lines) {
    std::string error;
    auto script = engine::ScriptedInput::Parse(lines, error);
    ASSERT_TRUE(script) << error;
    auto* input = e->GetSystem<engine::InputSystem>();
    input->SetScript(std::move(script));
    // The limit of 200 frames, 4 s, makes a script that never ends fail instead of hanging the
    // test.
    for (int i = 0; i < 200 && !input->script()->finished(); ++i) e->Step(1);
    ASSERT_TRUE(input->script()->finished());
    EXPECT_EQ(input->script()->failures(), std::vector<std::string>{});
  }

  bool SlotExists(int slot) { return engine::SaveFile::Exists(SaveManager::SettingsOf(slot)); }

  // The order of these members matters. The folder is built from the disk, and at the end the
  // services go before the engine, and both before the disk that holds the slots.
  engine::MemoryFileLayer disk;
  const engine::SaveFolder folder{"/data", disk};
  std::string dataDir;
  std::optional<engine::Engine> e;
  std::optional<engine::ServiceCore> core;
  testing_support::FakeApp* app = nullptr;
  game::IUI* ui = nullptr;
  game::Singleton* settings = nullptr;
};

// An unset label reads as "?", so a comparison fails with a clear message instead of using a null
// reference.
std::string TextOf(const engine::Ref<engine::Label>& label) { return label ? label->text : "?"; }

TEST_F(SaveMenu, ListsEverySlotFileNewestFirstEachRowFilledWithItsOwnSlot) {
  Start();
  // Slot 4 is the oldest and has no picture; 7 and 12 were written in the same minute.
  Write({4, 10, "CR8", "rtStandard", 0, 5, true, false});
  // A level of -1 is expected in the row as 1, just as the floor 0 of slot 4 is.
  Write({7, 20, "Purse", "rtHard", 3, -1, false, true});
  Write({12, 20, "Tote", "rtStandard", 1, 2, false, true});
  SaveMenuManager* menu = Open();
  ASSERT_TRUE(menu);
  std::vector<SaveSlot*> rows = Rows(menu);
  // Slots 7 and 12 share their time, and the lower number is expected first.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(menu->noSavesText->activeSelf());

  struct Expected {
    int slot;
    std::string runType, floor, level;
    bool ironMan, picture;
  };
  // No text table in this scene: every key reads as itself.
  const Expected expected[] = {
      {7, "Purse - rtHard", "h1: 3", "h4: 1", false, true},
      {12, "Tote - rtStandard", "h1: 1", "h4: 2", false, true},
      {4, "CR-8 - rtStandard", "h1: 1", "h4: 5", true, false},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].slot);
    SaveSlot* row = rows[i];
    EXPECT_EQ(row->saveNumber, expected[i].slot);
    EXPECT_EQ(TextOf(row->runTypeText), expected[i].runType);
    // The label names are crossed: levelText holds the floor, under the key h1, and floorText
    // holds the level, under h4.
    EXPECT_EQ(TextOf(row->levelText), expected[i].floor);
    EXPECT_EQ(TextOf(row->floorText), expected[i].level);
    EXPECT_EQ(row->ironManText->gameObject()->activeSelf(), expected[i].ironMan);
    // A row without a picture has its image switched off as well as left without a sprite, so no
    // blank box is drawn.
    EXPECT_EQ(row->image->enabled(), expected[i].picture);
    EXPECT_EQ(row->image->sprite != nullptr, expected[i].picture);
  }
  EXPECT_EQ(TextOf(rows[2]->dateTypeText), "Thu Jan  1 00:10:00 2026");
  ASSERT_TRUE(rows[0]->image->sprite);
  // The stored capture is 440 wide and the row shows a crop 240 wide.
  EXPECT_EQ(rows[0]->image->sprite->rect.width, 240);
}

TEST_F(SaveMenu, TheNoSavesTextShowsOnlyWhenNothingIsListedOnOpening) {
  Start();
  SaveMenuManager* empty = Open();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->noSavesText->activeSelf());
  EXPECT_TRUE(Rows(empty).empty());
  // The first window has to be gone before the second opening, because the text is decided when
  // the menu opens.
  ui->CloseUI("UISave");
  e->Step(1);

  // Slot 0 is a valid slot and must not be taken for "no save".
  Write({0, 1, "Purse", "rtStandard", 0, 0, false, true});
  SaveMenuManager* menu = Open();
  ASSERT_TRUE(menu);
  ASSERT_EQ(Rows(menu).size(), 1u);
  Rows(menu)[0]->DeleteThisGame();
  e->Step(1);
  EXPECT_TRUE(Rows(menu).empty());
  EXPECT_FALSE(SlotExists(0));
  EXPECT_FALSE(menu->noSavesText->activeSelf()) << "not looked at again until the next opening";
}

TEST_F(SaveMenu, TheCloseButtonPlaysOutOnceThenTheWindowCloses) {
  Start();
  SaveMenuManager* menu = Open();
  ASSERT_TRUE(menu);
  // Set by hand so that the check after EndEvent() sees it being cleared.
  settings->showingOptions = true;
  menu->EndEvent();
  EXPECT_FALSE(settings->showingOptions);
  e->Step(10);  // 0.2 s of the 0.25 s "Out"
  ASSERT_TRUE(ui->IsExistUI("Prefabs/UI/UISave"));
  menu->EndEvent();  // a second press must not start "Out" again
  // These frames bring the time to 0.32 s after the first press but just 0.12 s after the second.
  // Had the second press started "Out" again, the window would still be open.
  e->Step(6);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UISave"));
}

TEST_F(SaveMenu, RenderedMenuMatchesTheReferencePicture) {
  Start("software");
  // The size is set before the window opens, so the menu is laid out for the size of the reference
  // picture.
  engine::Screen::SetDeviceSize(540, 960);
  Write({4, 10, "CR8", "rtStandard", 0, 5, true, false});
  Write({7, 20, "Purse", "rtHard", 3, 2, false, true});
  ASSERT_TRUE(Open());
  const std::string path = dataDir + "/menu.png";
  // This just asks for the capture; the picture is written during the next frame, so the file is
  // loaded after that step.
  engine::ScreenCapture::CaptureScreenshot(path);
  e->Step(1);
  std::string error;
  auto shot = engine::LoadPng(path, &error);
  ASSERT_TRUE(shot) << error;
  engine::test::ExpectMatchesReference(*shot, "tests/fixtures/render/save-menu.png");
}

TEST_F(SaveMenu, TappingDeleteOnOneRowAndLoadOnAnotherResumesThatSlot) {
  Start();
  Write({2, 10, "Purse", "rtStandard", 1, 1, false, true});
  Write({5, 20, "Tote", "rtHard", 4, 3, true, true});
  SaveMenuManager* menu = Open();
  ASSERT_TRUE(menu);
  std::vector<SaveSlot*> rows = Rows(menu);
  ASSERT_EQ(rows.size(), 2u);
  // Slot 5 is newer and comes first, so the row to delete is the second one.
  ASSERT_EQ(rows[1]->saveNumber, 2);
  // Turned on beforehand so that the test can see loading turn it off.
  settings->doTutorial = true;

  Play("tap " + Centre(rows[1], "Delete") + "\nwait 2\n");
  EXPECT_FALSE(SlotExists(2));
  // Deleting must remove the picture too, or a later save in slot 2 could show the old one.
  EXPECT_FALSE(std::ifstream(SaveManager::ScreenshotPath(2)).good());
  ASSERT_EQ(Rows(menu).size(), 1u);
  EXPECT_TRUE(app->procedures.empty());

  // The rows and the button's place are read afresh, since the remaining row may have moved after
  // the deletion.
  Play("tap " + Centre(Rows(menu)[0], "Load") + "\nwait 2\n");
  EXPECT_TRUE(SlotExists(5)) << "loading keeps the slot";
  EXPECT_EQ(settings->saveNumber, 5);
  EXPECT_TRUE(settings->loadSave);
  EXPECT_TRUE(settings->completedTutorial);
  EXPECT_FALSE(settings->doTutorial);
  EXPECT_EQ(app->procedures, std::vector<std::string>{"Game"});
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UISave"));
}

// A picture that can't be read (damaged, or a folder in its place) costs its row the picture only:
// every slot is listed and that row still loads its own slot.
TEST_F(SaveMenu, ARowWhosePictureCanNotBeReadIsListedAndLoads) {
  Start();
  Write({1, 10, "Purse", "rtStandard", 1, 1, false, false});
  Write({3, 20, "Tote", "rtHard", 2, 2, false, true});
  Write({9, 5, "CR8", "rtStandard", 3, 3, false, true});
  std::ofstream(SaveManager::ScreenshotPath(1)) << "not a picture";
  // The picture file has to go first, because a folder can't be made where a file of that name
  // stands.
  std::filesystem::remove(SaveManager::ScreenshotPath(9));
  std::filesystem::create_directories(SaveManager::ScreenshotPath(9));
  SaveMenuManager* menu = Open();
  ASSERT_TRUE(menu);
  std::vector<SaveSlot*> rows = Rows(menu);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(menu->noSavesText->activeSelf());
  EXPECT_EQ(rows[0]->saveNumber, 3);
  EXPECT_TRUE(rows[0]->image->sprite);
  // These are slots 1 and 9: the minutes 20, 10 and 5 put slot 3 first, then 1, then 9.
  for (SaveSlot* row : {rows[1], rows[2]}) {
    SCOPED_TRACE(row->saveNumber);
    EXPECT_FALSE(row->image->sprite);
    EXPECT_FALSE(row->image->enabled());
  }
  ASSERT_EQ(rows[1]->saveNumber, 1);

  Play("tap " + Centre(rows[1], "Load") + "\nwait 2\n");
  EXPECT_EQ(settings->saveNumber, 1);
  EXPECT_EQ(app->procedures, std::vector<std::string>{"Game"});
}

// ---- The statistics window ----

// The shipped statistics window over a tracker with two lines and three counters, one of them a
// loss kept as a negative number.
class StatisticsWindow : public SaveMenu {
 protected:
  // Hides the menu fixture's Open() and calls Start() itself. The tracker is filled before the
  // window opens, because the panel lists it in its first frame.
  void Open(const std::string& backend = "null") {
    Start(backend);
    core->Bind<game::IL12N>(std::make_unique<testing_support::ShippedTexts>());
    engine::GameObject::Create("LanguageManager")->AddComponent<game::LanguageManager>();
    auto* tracker =
        engine::GameObject::Create("PlayerStatTracker")->AddComponent<game::PlayerStatTracking>();
    tracker->gamesSavedandLoaded = {"Saved Thu Jan  1 00:10:00 2026",
                                    "Loaded Thu Jan  1 00:20:00 2026"};
    // The panel shows counters without their sign, so -27 is listed as 27.
    tracker->AddStat("Damage dealt", -27);
    tracker->AddStat("Enemies defeated", 2);
    tracker->AddStat("Player health lost", -12);
    // The blocks are static and could be left over from an earlier test; cleared here, a block
    // seen later comes from this window.
    game::GameManager::ClearBlocks();
    stats = ui->GetUI<game::UIGameStats>(ui->OpenUI<game::UIGameStats>());
    ASSERT_TRUE(stats);
    e->Step(2);  // the panel's first frame lists the tracker; the window then watches it
    panel = stats->gameObject()->GetComponentInChildren<game::PlayerStatsDisplay>();
    ASSERT_TRUE(panel);
  }

  game::UIGameStats* stats = nullptr;
  game::PlayerStatsDisplay* panel = nullptr;
};

TEST_F(StatisticsWindow, ListsTheTrackerAndClosesOnceItsPanelHasLeft) {
  Open();
  EXPECT_TRUE(game::GameManager::BlockItemClicked);
  EXPECT_EQ(stats->child(), panel->gameObject()) << "the window watches the panel it came with";
  EXPECT_EQ(panel->gameStats->text,
            "\nDamage dealt: 27\nEnemies defeated: 2\nPlayer health lost: 12");
  EXPECT_EQ(panel->gameSavesAndLoads->text,
            "\nSaved Thu Jan  1 00:10:00 2026\nLoaded Thu Jan  1 00:20:00 2026");

  engine::Transform* done = panel->transform()->Find("Box/Done");
  ASSERT_TRUE(done);
  done->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  // Four frames are 0.08 s, too short for the closing animation. With the 16 after them it has had
  // 0.4 s.
  e->Step(4);
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIGameStats")) << "open while the box plays Out";
  e->Step(16);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIGameStats"));
  EXPECT_FALSE(game::GameManager::BlockItemClicked);
}

TEST_F(StatisticsWindow, StaysWhileAnyChildIsLeftInIt) {
  Open();
  // The old panel goes and the new one comes between two frames, so the window's next look finds a
  // child in it.
  engine::Destroy(panel->gameObject());
  engine::GameObject* other =
      engine::GameObject::Create("Other panel", stats->gameObject()->transform());
  e->Step(3);
  ASSERT_TRUE(ui->IsExistUI("Prefabs/UI/UIGameStats")) << "a panel put in in its place holds it";
  engine::Destroy(other);
  e->Step(2);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIGameStats"));
}

TEST_F(StatisticsWindow, RenderedPanelMatchesTheReferencePicture) {
  Open("software");
  engine::Screen::SetDeviceSize(540, 960);
  // The window was opened before the size was set, so it gets a frame to lay itself out again.
  e->Step(1);
  const std::string path = dataDir + "/stats.png";
  engine::ScreenCapture::CaptureScreenshot(path);
  e->Step(1);
  std::string error;
  auto shot = engine::LoadPng(path, &error);
  ASSERT_TRUE(shot) << error;
  engine::test::ExpectMatchesReference(*shot, "tests/windows/pictures/statistics.png");
}

}  // namespace
