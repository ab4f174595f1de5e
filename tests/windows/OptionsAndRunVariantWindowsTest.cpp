// The shipped options window (its done button, its leave table, deleting every save) and the
// shipped run-variant windows (the list, a locked variant, the start through the main menu's
// selector, the unlock window's answers), over the shipped title scene; and the haptics switch
// over the framework settings record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/AudioManager.h"
#include "framework/ExtraDataManager.h"
#include "framework/IUI.h"
#include "framework/NTPManager.h"
#include "framework/PersistManager.h"
#include "framework/UIProvider.h"
#include "framework/Vibration.h"
#include "framework/VibrationManager.h"
#include "progression/CostumeSelector.h"
#include "progression/HardModeCheck.h"
#include "progression/MenuManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/Options.h"
#include "progression/RunType.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/FakeApp.h"
#include "tests/support/ShippedTexts.h"
#include "windows/RunTypeItem.h"
#include "windows/UIMainMenu.h"
#include "windows/UIOption.h"
#include "windows/UIRunTypeMaster.h"
#include "windows/UIRunTypeUnlock.h"

namespace {

using game::SaveManager;
using game::UIOption;

// Runs the shipped title scene with a fake app and shipped texts in place of the real services,
// which lets tests click real buttons and read what the app was asked to do. The raw pointers
// belong to the core or the scene and are set anew by each SetUp; some tests call SetUp again to
// get a fresh title, and must fetch their windows and objects again after it.
class ShippedTitle : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineOptions o;
    // The backend has to be chosen before SetUp runs. When it is empty the engine's default
    // options stand.
    if (!backend.empty()) o = engine::test::Backend(backend);
    o.contentDir = PD_SOURCE_DIR "/content";
    // Saves land in this folder. The leave table writes slot 3 in one row and expects it missing
    // in the next, so each SetUp must begin without earlier saves.
    o.dataDir = engine::test::TempDir("options-windows");
    e.emplace(o);
    // Pictures are compared with stored ones, so the screen size is fixed for the drawn tests.
    if (!backend.empty()) engine::Screen::SetDeviceSize(540, 960);
    core.emplace();
    // Bind hands the object to the core and returns a plain pointer to it, which holds only until
    // the core is reset.
    app = core->Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    core->Bind<game::IL12N>(std::make_unique<testing_support::ShippedTexts>());
    core->RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core->RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core->Run();
    e->Step(1);
    ASSERT_TRUE(run.IsCompleted());
    ui = core->Get<game::IUI>();
    // Loaded after the services have started, since the title's objects open their windows through
    // them.
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
    e->Step(2);
    title = engine::World::FindObjectOfType<game::MenuManager>();
    settings = game::Singleton::Instance();
    ASSERT_TRUE(title && settings);
  }
  void TearDown() override {
    // This static pointer may name a director in the scene about to go, so it is cleared before
    // the engine is destroyed. The core goes next, while the engine still stands.
    game::GameManager::Instance = nullptr;
    core.reset();
    e.reset();
  }

  static bool SlotExists(int slot) {
    return engine::SaveFile::Exists(SaveManager::SettingsOf(slot));
  }

  // Opens the window the way the title does and gives it two frames to appear. The result is null
  // if it did not open, so callers assert on it.
  UIOption* OpenOptions() {
    title->OpenOptions();
    e->Step(2);
    return ui->GetUI<UIOption>();
  }

  // Empty: the null renderer.
  std::string backend;
  std::optional<engine::Engine> e;
  std::optional<engine::ServiceCore> core;
  game::IUI* ui = nullptr;
  testing_support::FakeApp* app = nullptr;
  game::MenuManager* title = nullptr;
  game::Singleton* settings = nullptr;
};

// The second click comes 6 frames into the closing animation. At frame 10 the window is still open
// and at frame 15 it is gone. A restart at frame 6 would have had only 9 frames by then, fewer
// than the 10 that were not enough the first time.
TEST_F(ShippedTitle, OptionsDoneTwicePlaysOutOnceAndTheWindowClosesWhenThePanelHasGone) {
  UIOption* options = OpenOptions();
  ASSERT_TRUE(options);
  EXPECT_TRUE(settings->showingOptions);
  EXPECT_FALSE(options->m_QuitButton->gameObject()->activeSelf()) << "no run to leave";
  EXPECT_FALSE(options->m_DeleteAllSaves->gameObject()->activeSelf());
  EXPECT_FALSE(options->m_ConfirmdeleteSaves->activeSelf());

  options->m_FinishedButton->onClick.Invoke();
  // The flag falls at the click, well before the panel has left the screen.
  EXPECT_FALSE(settings->showingOptions);
  e->Step(6);
  options->m_FinishedButton->onClick.Invoke();  // half way out: a replay would start it anew
  e->Step(4);
  ASSERT_TRUE(ui->GetUI<UIOption>()) << "open while the panel is still leaving";
  e->Step(5);
  EXPECT_FALSE(ui->GetUI<UIOption>()) << "closed once the one Out has hidden the panel";
}

TEST(ShippedOptions, TheHapticsSwitchWorksOverADamagedRecordAndVibratesWhenSwitchedOn) {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  o.dataDir = engine::test::TempDir("options-haptics");
  engine::Engine e(o);
  std::filesystem::create_directories(o.dataDir);
  // The stream is a temporary and closes at the end of this statement, so the broken record is on
  // disk before the data manager reads it below.
  std::ofstream(o.dataDir + "/ExtraEntity").put('{');  // what a crash of an older build left
  game::Vibration::Device phone;
  phone.osDescription = "Android OS 13 / API-33";
  // The vibration code keeps a pointer to this local device, so it is taken back at the end,
  // before the device goes out of scope.
  game::Vibration::UseDevice(&phone);
  {
    // Lives in an inner block so that the services are destroyed before the device is withdrawn
    // and before the engine ends.
    engine::ServiceCore core;
    core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    core.Bind<game::IL12N>(std::make_unique<testing_support::ShippedTexts>());
    core.Bind<game::IPersist>(std::make_unique<game::PersistManager>());
    // One audio object serves under two interfaces.
    core.Bind<game::IAudio, game::IAudioInternal>(std::make_unique<game::AudioManager>());
    auto* vibration = core.Bind<game::IVibration>(std::make_unique<game::VibrationManager>());
    core.Bind<game::INTP>(std::make_unique<game::NTPManager>());
    auto* record = core.Bind<game::IExtraData>(std::make_unique<game::ExtraDataManager>());
    ASSERT_TRUE(vibration->Start().IsCompleted());
    // Reading the damaged record is expected to log, so only this call is silenced.
    engine::Log::SetQuiet(true);
    engine::Task<engine::StepResult> start = record->Start();
    engine::Log::SetQuiet(false);
    ASSERT_TRUE(start.IsCompleted());
    // A false result doesn't stop the rest: the window opens over the default settings, where
    // haptics are on.
    EXPECT_FALSE(start.Result()) << "the damaged record gives way to the defaults";
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core.Run();
    e.Step(1);
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
    e.Step(2);
    engine::World::FindObjectOfType<game::MenuManager>()->OpenOptions();
    e.Step(2);
    UIOption* options = core.Get<game::IUI>()->GetUI<UIOption>();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->m_HapticsText->text, "Haptics : ON");

    // Drops whatever was recorded during start-up, so the lists checked below hold only what the
    // button causes.
    phone.calls.clear();
    options->m_HapticsButton->onClick.Invoke();
    EXPECT_EQ(options->m_HapticsText->text, "Haptics : OFF");
    // One click changes three things that must agree: the label, the stored setting and the
    // vibration service's own permission.
    EXPECT_FALSE(record->CanVibration());
    EXPECT_FALSE(vibration->allowed());
    EXPECT_TRUE(phone.calls.empty()) << "switched off, nothing vibrates";
    options->m_HapticsButton->onClick.Invoke();
    EXPECT_EQ(options->m_HapticsText->text, "Haptics : ON");
    // Exactly one pulse, and only on the way to on. It also shows that the permission is back
    // before the vibration is asked for.
    EXPECT_EQ(phone.calls, (std::vector<std::string>{"vibrate(createOneShot(30, -1))"}));
    game::GameManager::Instance = nullptr;
  }
  game::Vibration::UseDevice(nullptr);
}

TEST_F(ShippedTitle, LeavingTheRunByModeSaveCheckAndFinalDeath) {
  // The first four flags set up the leave. The last three are what must be true 30 frames later:
  // the menu was asked for, slot 3 exists, the options window is gone.
  struct Case {
    const char* name;
    bool ironMan;
    bool canSave;
    bool dead;
    bool fromRunEnd;  // the run-end window's leave, which overrides the save check
    bool toMenu;
    bool saves;
    bool closes;
  };
  // Only an iron-man run saves on leaving. A refused save check stops the button's leave
  // altogether, while the run-end leave goes through regardless, and a final death rules out
  // saving even where the check would allow it. The run-end leave doesn't close the options
  // window.
  const Case cases[] = {
      {"normal run", false, false, false, false, true, false, true},
      {"iron-man, save allowed", true, true, false, false, true, true, true},
      {"iron-man, no save now: nothing", true, false, false, false, false, false, false},
      {"run end, normal run", false, false, false, true, true, false, false},
      {"run end, iron-man overrides the check", true, false, false, true, true, true, false},
      {"run end after the final iron-man death saves nothing", true, true, true, true, true, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // A run director with its save manager stands in for the run.
    auto* run = engine::GameObject::Create("Run");
    auto* gm = run->AddComponent<game::GameManager>();
    auto* saves = run->AddComponent<SaveManager>();
    gm->saveManager = saves;
    gm->dead = c.dead;
    // Set after the director has its save manager and death flag, since the options window looks
    // at the current run when it opens.
    game::GameManager::Instance = gm;
    settings->ironMan = c.ironMan;
    settings->saveNumber = 3;
    // A save already in progress is what makes the check refuse.
    if (!c.canSave) saves->isSavingOrLoading = true;  // a save check that refuses
    UIOption* options = OpenOptions();
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->m_QuitButton->gameObject()->activeSelf()) << "inside a run";
    if (c.fromRunEnd)
      options->QuitGame(true);
    else
      options->m_QuitButton->onClick.Invoke();
    // Withdrawn before the frames run. In the third row still nothing happens, so a refused leave
    // is dropped and not taken up again once saving is possible.
    saves->isSavingOrLoading = false;
    e->Step(30);
    EXPECT_EQ(!app->procedures.empty(), c.toMenu);
    EXPECT_EQ(SlotExists(3), c.saves);
    EXPECT_EQ(ui->GetUI<UIOption>() == nullptr, c.closes);
    TearDown();
  }
}

// The same final-death rule as in the table, but through the static leave, with no options window
// open.
TEST_F(ShippedTitle, TheRunEndsLeaveAfterTheFinalIronManDeathSavesNothing) {
  auto* run = engine::GameObject::Create("Run");
  auto* gm = run->AddComponent<game::GameManager>();
  gm->saveManager = run->AddComponent<SaveManager>();
  game::GameManager::Instance = gm;
  settings->ironMan = true;
  settings->saveNumber = 3;
  gm->dead = true;
  game::Options::QuitGame(true);
  e->Step(30);
  // The whole list is compared, so the menu is asked for once and nothing else is.
  EXPECT_EQ(app->procedures, std::vector<std::string>{"MainMenu"});
  EXPECT_FALSE(SlotExists(3));

  // Alive, the same leave saves the run first.
  SetUp();
  // The pointers from the first half belong to the scene that SetUp replaced, so the run is built
  // again. The director's death flag is left alone this time.
  run = engine::GameObject::Create("Run");
  gm = run->AddComponent<game::GameManager>();
  gm->saveManager = run->AddComponent<SaveManager>();
  game::GameManager::Instance = gm;
  settings->ironMan = true;
  settings->saveNumber = 3;
  game::Options::QuitGame(true);
  e->Step(30);
  EXPECT_TRUE(SlotExists(3));
}

TEST_F(ShippedTitle, DeletingAllSavesTakesEverySlotAndTheThreeFiles) {
  // An empty committed file is enough, because only the existence of the slots is checked.
  for (int slot : {0, 5, 98}) engine::SaveFile::Create(SaveManager::SettingsOf(slot)).Commit();
  for (const char* name : {"kvb.sav", "kvbMeta.sav", "kvbSettings.sav", "other.sav"}) {
    engine::SaveSettings file;
    file.path = name;
    engine::SaveFile::Create(file).Commit();
  }
  UIOption* options = OpenOptions();
  ASSERT_TRUE(options);
  // Deleting takes two presses: this one only opens the confirmation, and the button inside it
  // deletes the files and closes the confirmation again.
  options->DeleteAllSaveButton();
  EXPECT_TRUE(options->m_ConfirmdeleteSaves->activeSelf());
  options->m_FinishedButton2->onClick.Invoke();
  EXPECT_FALSE(options->m_ConfirmdeleteSaves->activeSelf());
  for (int slot : {0, 5, 98}) EXPECT_FALSE(SlotExists(slot)) << slot;
  for (const char* name : {"kvb.sav", "kvbMeta.sav", "kvbSettings.sav"}) {
    engine::SaveSettings file;
    file.path = name;
    EXPECT_FALSE(engine::SaveFile::Exists(file)) << name;
  }
  // A file with the same ending but another name must survive, which shows that the deletion goes
  // by name and doesn't sweep the folder.
  engine::SaveSettings other;
  other.path = "other.sav";
  EXPECT_TRUE(engine::SaveFile::Exists(other)) << "only the game's own files go";
}

TEST_F(ShippedTitle, TheVariantListSelectsTheFirstAndALockedVariantHidesStart) {
  engine::GameObject::Create("Progress")->AddComponent<game::MetaProgressSaveManager>();
  // A record in seconds: 3725 is 1 × 3600 + 2 × 60 + 5, shown in the window as "1h2m5s".
  app->records[game::RunTypeMenu::Standard] = 3725;
  ui->OpenUI<game::UIRunTypeMaster>();
  e->Step(2);
  auto* window = ui->GetUI<game::UIRunTypeMaster>();
  ASSERT_TRUE(window);
  std::vector<game::RunTypeItem*> items;
  // Inactive children are skipped, so the six counted below are the entries a player can see, in
  // list order.
  for (engine::Transform* child : window->m_RunTypeParents->transform()->children())
    if (child->gameObject()->activeSelf())
      items.push_back(child->gameObject()->GetComponent<game::RunTypeItem>());
  ASSERT_EQ(items.size(), 6u);
  ASSERT_TRUE(settings->runType);
  EXPECT_EQ(settings->runType->name(), "Standard") << "the first is chosen at once";
  EXPECT_TRUE(window->m_StartButton->gameObject()->activeSelf());
  EXPECT_EQ(window->m_RecordText->text, "1h2m5s");
  EXPECT_NE(window->m_ContentDec->text.find("Standard"), std::string::npos);

  // Keeper needs Hearty and Rising: locked, it hides start and is not chosen.
  game::RunTypeItem* keeper = items[5];
  EXPECT_TRUE(keeper->locked->activeSelf());
  // Selecting a locked entry changes what the window shows but not the chosen variant, so the
  // settings keep the last one that can be played.
  keeper->SetSel();
  EXPECT_FALSE(window->m_StartButton->gameObject()->activeSelf());
  EXPECT_EQ(settings->runType->name(), "Standard");
  EXPECT_NE(window->m_ContentDec->text.find("<color=#DD2222>Locked! Win these runs first:</color>"),
            std::string::npos);
}

TEST_F(ShippedTitle, TheMainMenusSelectorChoosesCharacterAndCostumeForTheStart) {
  // Characters count from 0: 2 leads to CR8 further down, while the first character, Purse, is 0.
  // The second argument is the costume.
  title->LoadGame(2, 0);
  e->Step(2);
  auto* menu = ui->GetUI<game::UIMainMenu>();
  ASSERT_TRUE(menu && menu->m_CostumeSelector);
  game::CostumeSelector* selector = menu->m_CostumeSelector.Get();
  // Two frames after opening, the strips are still moving and the click is dropped. The count of
  // starts at the end shows that it wasn't kept for later either.
  menu->m_StartButton->onClick.Invoke();
  EXPECT_TRUE(app->starts.empty()) << "no start while the strips slide to the character";
  e->Step(12);
  EXPECT_EQ(settings->character, game::CharacterName::CR8);

  // The shipped buttons: the first character, then its second costume.
  engine::Transform* root = menu->gameObject()->transform();
  // Found by its path in the shipped window. Renaming a node on the way gives null here and fails
  // the assert below.
  engine::Transform* purse = root->Find("Selector/CharacterButtons/Purse");
  ASSERT_TRUE(purse);
  purse->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  e->Step(12);
  EXPECT_EQ(selector->characterNumber, 0);
  EXPECT_EQ(settings->character, game::CharacterName::Purse);
  engine::Transform* costume = root->Find("Selector/SkinArea/Skins/Purse/Costume1");
  ASSERT_TRUE(costume);
  costume->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  // Picking a costume needs no wait, unlike picking a character: the start is accepted in the same
  // frame.
  menu->m_StartButton->onClick.Invoke();
  ASSERT_EQ(app->starts.size(), 1u);
  EXPECT_EQ(app->starts[0].characterNumber, 0);
  EXPECT_EQ(app->starts[0].costumeNumber, 1);
  // The test never picks a variant, so the start must carry the first one by default.
  ASSERT_TRUE(app->starts[0].runType);
  EXPECT_EQ(app->starts[0].runType->name(), "Standard");
}

TEST_F(ShippedTitle, TheUnlockCheckShowsItsWindowOncePerWin) {
  auto* check = engine::World::FindObjectOfType<game::HardModeCheck>();
  ASSERT_TRUE(check) << "the shipped menu has its unlock check";
  // Without a recorded win the check ends by itself within a frame and opens nothing.
  engine::Task<bool> none = check->CheckShowTip();
  e->Step(1);
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_FALSE(none.Result()) << "no win, no window";

  // Records a win. The first check uses this mark up, so one win leads to one window.
  ASSERT_TRUE(game::MetaProgressSaveManager::SetCompleteRunType(true));
  engine::Task<bool> first = check->CheckShowTip();
  e->Step(3);
  auto* box = ui->GetUI<game::UIRunTypeUnlock>();
  ASSERT_TRUE(box);
  EXPECT_FALSE(first.IsCompleted()) << "the check waits for the answer";
  box->m_NoButton->onClick.Invoke();
  e->Step(2);
  ASSERT_TRUE(first.IsCompleted());
  // True although the answer was no: the result tells that the window was shown, not which button
  // was pressed.
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(app->procedures.empty()) << "no keeps the player on the menu";

  engine::Task<bool> second = check->CheckShowTip();
  e->Step(3);
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result()) << "the flag went with the first check";
  EXPECT_FALSE(ui->GetUI<game::UIRunTypeUnlock>());
}

TEST_F(ShippedTitle, TheUnlockWindowsAnswers) {
  // Gives the answers something to act on: no must keep this slot and yes must remove it.
  engine::SaveFile::Create(SaveManager::SettingsOf(0)).Commit();
  // The task stays open until a button is pressed and then yields the answer, true for yes and
  // false for no.
  engine::Task<bool> no = game::UIRunTypeUnlock::OpenSync();
  e->Step(3);
  auto* box = ui->GetUI<game::UIRunTypeUnlock>();
  ASSERT_TRUE(box);
  box->m_NoButton->onClick.Invoke();
  e->Step(2);
  ASSERT_TRUE(no.IsCompleted());
  EXPECT_FALSE(no.Result());
  EXPECT_TRUE(SlotExists(0));

  engine::Task<bool> yes = game::UIRunTypeUnlock::OpenSync();
  e->Step(3);
  // The first window closed with its answer, so the pointer has to be fetched again for the
  // second.
  box = ui->GetUI<game::UIRunTypeUnlock>();
  ASSERT_TRUE(box);
  box->m_YesButton->onClick.Invoke();
  e->Step(3);
  ASSERT_TRUE(yes.IsCompleted());
  EXPECT_TRUE(yes.Result());
  EXPECT_FALSE(SlotExists(0)) << "slot 0 makes way for the new run";
  EXPECT_FALSE(ui->GetUI<game::UIRunTypeUnlock>());
}

// The shipped windows as a player sees them, drawn by the software renderer.
class RenderedTitle : public ShippedTitle {
 protected:
  // The constructor runs before SetUp, which is where the backend is read. Setting it any later
  // would leave the null renderer in place.
  RenderedTitle() { backend = "software"; }

  void ExpectPicture(const std::string& name) {
    const std::string path = engine::test::TempDir("options-windows-shot") + "/" + name + ".png";
    // This only asks for the picture. The file is written as the next frame is drawn, so the step
    // has to come before loading it.
    engine::ScreenCapture::CaptureScreenshot(path);
    e->Step(1);
    std::string error;
    auto shot = engine::LoadPng(path, &error);
    ASSERT_TRUE(shot) << error;
    engine::test::ExpectMatchesReference(*shot, "tests/windows/pictures/" + name + ".png");
  }
};

TEST_F(RenderedTitle, TheOptionsWindowOverTheTitle) {
  ASSERT_TRUE(OpenOptions());
  // The frames let the window finish coming in, so the picture shows it at rest.
  e->Step(20);
  ExpectPicture("options-title");
}

TEST_F(RenderedTitle, TheMainMenuOnTheSecondCharacter) {
  // Index 1 is the second character. The 40 frames give the strips time to slide there before the
  // picture is taken.
  title->LoadGame(1, 0);
  e->Step(40);
  ExpectPicture("main-menu-selector");
}

TEST_F(RenderedTitle, TheRunVariantWindowWithTheFirstVariantChosen) {
  // Nothing is selected here, as the window picks the first variant itself when it opens.
  ui->OpenUI<game::UIRunTypeMaster>();
  e->Step(20);
  ExpectPicture("run-variants");
}

}  // namespace
