// The way from the shipped title into a run: the play button's questions about slot 0, the
// message box that asks them, the main-menu window and its start, and a title with every save
// slot in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "app/IPrize.h"
#include "app/UseDiamondButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IEntity.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "progression/MenuManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"
#include "tests/support/ShippedTexts.h"
#include "windows/GroupTote1PrizeLock.h"
#include "windows/UIMainMenu.h"
#include "windows/UIMessage.h"
#include "windows/UIPopup.h"
#include "windows/UITalent.h"

namespace {

using game::MenuManager;
using game::SaveManager;
using game::UIMainMenu;
using game::UIMessage;

// Compared word for word with the message box's label, so a change to either shipped text has to
// be made here as well.
constexpr const char* kContinue = "Would you like to continue from the last saved data?";
constexpr const char* kReplace = "Start a new game? This will delete your previous run!";

// The shipped main menu over a fresh data folder, with the window manager, the shipped texts and
// a fake app.
class Title : public ::testing::Test {
 protected:
  // The first test calls this again for each case, so it has to work on a fixture already in use.
  // The core goes before the engine, because its services run on that engine, and every raw
  // pointer below is then fetched anew.
  void SetUp() override {
    core.reset();
    e.reset();
    engine::EngineOptions o;
    o.contentDir = PD_SOURCE_DIR "/content";
    o.dataDir = engine::test::TempDir("title-menu");
    e.emplace(o);
    core.emplace();
    app = core->Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    core->Bind<game::IL12N>(std::make_unique<testing_support::ShippedTexts>());
    core->RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core->RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core->Run();
    e->Step(1);
    ASSERT_TRUE(run.IsCompleted());
    ui = core->Get<game::IUI>();
    // The scene is loaded once the services are running. The title is looked up two frames later,
    // and a missing title or settings object ends the set-up.
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
    e->Step(2);
    title = engine::World::FindObjectOfType<MenuManager>();
    settings = game::Singleton::Instance();
    ASSERT_TRUE(title && settings);
  }
  void TearDown() override { engine::Log::StopCapture(); }

  // Commits a save file with no entries of its own. The tests here need only its existence to make
  // a slot count as used.
  static void WriteSlot(int slot) {
    engine::SaveFile::Create(SaveManager::SettingsOf(slot)).Commit();
  }
  static bool SlotExists(int slot) {
    return engine::SaveFile::Exists(SaveManager::SettingsOf(slot));
  }

  // The open question box, after a few frames for its awaited open; null when none is up.
  UIMessage* Question() {
    e->Step(3);
    return ui->GetUI<UIMessage>();
  }
  UIMainMenu* Menu() { return ui->GetUI<UIMainMenu>(); }

  // Sentinels the title must overwrite (or leave, when nothing is to change).
  void MarkSettings() {
    // 42 differs from the 0 that both a new run and a resumed one write. The other values are
    // picked the same way: a new run has to flip the tutorial flags and ironMan, and a resume has
    // to flip loadSave.
    settings->saveNumber = 42;
    settings->loadSave = false;
    settings->doTutorial = false;
    settings->completedTutorial = true;
    settings->ironMan = true;
  }

  // Held in optionals so that SetUp can destroy and rebuild them in the middle of a test. The core
  // is declared second and is therefore destroyed first.
  std::optional<engine::Engine> e;
  std::optional<engine::ServiceCore> core;
  game::IUI* ui = nullptr;
  testing_support::FakeApp* app = nullptr;
  MenuManager* title = nullptr;
  game::Singleton* settings = nullptr;
};

TEST_F(Title, PlayDecidesBySlotZeroAndTheTwoAnswers) {
  enum class Outcome { NewRun, Resume, Nothing };
  struct Case {
    const char* name;
    bool slot0;
    // Its length is also the number of questions expected. A yes to the first question ends the
    // dialogue, while a no leads on to the second.
    std::vector<bool> answers;  // to the questions in order
    Outcome outcome;
  };
  const Case cases[] = {
      {"no saved run: no question", false, {}, Outcome::NewRun},
      {"continue", true, {true}, Outcome::Resume},
      {"neither continue nor replace", true, {false, false}, Outcome::Nothing},
      {"replace the saved run", true, {false, true}, Outcome::NewRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp once for this test. Running it again gives each case a
    // fresh data folder and title, so that no save slot or setting carries over.
    SetUp();
    if (c.slot0) WriteSlot(0);
    // Slot 1 is a bystander. It has to survive a replaced run, and because it is taken, it also
    // shows that a new run goes to the lowest free slot, 0, and not to the one after the last
    // used.
    WriteSlot(1);
    MarkSettings();
    title->LoadGame();
    const char* texts[] = {kContinue, kReplace};
    for (size_t i = 0; i < c.answers.size(); ++i) {
      UIMessage* box = Question();
      ASSERT_TRUE(box) << "question " << i;
      ASSERT_TRUE(box->m_Message);
      EXPECT_EQ(box->m_Message->text, texts[i]);
      EXPECT_TRUE(box->m_YesButton->gameObject()->activeSelf());
      EXPECT_FALSE(box->m_AdButton->gameObject()->activeSelf());
      if (c.answers[i])
        box->OnYesClick();
      else
        box->OnNoClick();
    }
    // Stepping three more frames and finding no box shows that the dialogue is over, before its
    // outcome is judged.
    EXPECT_FALSE(Question()) << "no further question";
    EXPECT_TRUE(SlotExists(1)) << "other slots are never touched";
    switch (c.outcome) {
      case Outcome::NewRun:
        // Holds for both ways to a new run: slot 0 was never written in the first case and is
        // deleted in the replace case. Choosing the slot writes no file yet.
        EXPECT_FALSE(SlotExists(0));
        EXPECT_EQ(settings->saveNumber, 0) << "the lowest free slot";
        EXPECT_TRUE(settings->doTutorial);
        EXPECT_TRUE(settings->doUITutorial);
        EXPECT_FALSE(settings->completedTutorial);
        EXPECT_FALSE(settings->loadSave);
        EXPECT_FALSE(settings->ironMan);
        ASSERT_TRUE(Menu());
        EXPECT_TRUE(app->procedures.empty()) << "the run starts from the main-menu window";
        break;
      case Outcome::Resume:
        EXPECT_TRUE(SlotExists(0));
        EXPECT_EQ(settings->saveNumber, 0);
        EXPECT_TRUE(settings->loadSave);
        EXPECT_FALSE(settings->doTutorial);
        EXPECT_FALSE(Menu());
        // A resumed run skips the main-menu window and goes straight to the game procedure.
        EXPECT_EQ(app->procedures, std::vector<std::string>{"Game"});
        break;
      case Outcome::Nothing:
        EXPECT_TRUE(SlotExists(0));
        // Declining both questions has to leave every marked setting alone, so the sentinels are
        // still there.
        EXPECT_EQ(settings->saveNumber, 42);
        EXPECT_FALSE(settings->loadSave);
        EXPECT_TRUE(settings->ironMan);
        EXPECT_FALSE(Menu());
        EXPECT_TRUE(app->procedures.empty());
        break;
    }
    TearDown();
  }
}

TEST_F(Title, WithEverySlotInUseNoRunStartsAndThePlayerIsToldWhy) {
  // Slots 0 to 98 are the whole range, 99 in all. Leaving out any one of them would give the new
  // run a place.
  for (int slot = 0; slot <= 98; ++slot) WriteSlot(slot);
  MarkSettings();
  // This way in asks no question and frees no slot, so with none left it has to stop before it
  // touches the settings or fades the title.
  title->LoadTovik();
  e->Step(2);
  EXPECT_FALSE(Menu());
  EXPECT_EQ(settings->saveNumber, 42) << "never slot -1";
  EXPECT_TRUE(settings->completedTutorial);
  EXPECT_FLOAT_EQ(title->canvasGroup->alpha, 1) << "the title stays usable, for its load button";
  auto* popup = ui->GetUI<game::UIPopup>("UIPopup");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->m_PopUpText->text,
            "Every save slot is in use. Delete a saved run under Load first.");

  // Play replaces slot 0 when asked, so it finds that place free.
  title->LoadGame();
  // No to continuing, then yes to replacing. That deletes slot 0, which becomes the only free
  // slot, so the search that failed above now returns 0.
  Question()->OnNoClick();
  Question()->OnYesClick();
  e->Step(2);
  EXPECT_EQ(settings->saveNumber, 0);
  EXPECT_TRUE(Menu());
}

// Follows the window through two rounds, because closing has two forms: the "Close" message leaves
// the title at alpha 0, and the back button brings it back to 1.
TEST_F(Title, TheMainMenuStartsTheChosenRunAndCloseDecidesTheFade) {
  engine::CanvasGroup* group = title->canvasGroup.Get();
  title->LoadGame(2, 1);
  // Thirty frames are enough for the fade to finish, so alpha can be compared with its end value.
  e->Step(30);
  UIMainMenu* menu = Menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->character, 2);
  EXPECT_EQ(menu->skin, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0) << "the title fades out behind the window";
  ASSERT_TRUE(menu->m_StartButton);
  menu->m_StartButton->onClick.Invoke();
  ASSERT_EQ(app->starts.size(), 1u);
  EXPECT_EQ(app->starts[0].characterNumber, 2);
  EXPECT_EQ(app->starts[0].costumeNumber, 0) << "the selector's slide ends on the first costume";
  ASSERT_TRUE(app->starts[0].runType) << "the standard run variant";

  // The app service's start sends "Close": the title stays faded out as the game loads.
  ui->SendMessage<UIMainMenu>("Close");
  e->Step(30);
  EXPECT_FALSE(Menu());
  EXPECT_FLOAT_EQ(group->alpha, 0);

  // Opened without arguments it is on the first character; its back button fades the title in.
  title->LoadTovik();
  e->Step(2);
  menu = Menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->character, 0);
  EXPECT_EQ(menu->skin, 0);
  // This way in marks the tutorial as done, whereas a new run begun with the play button turns it
  // on.
  EXPECT_TRUE(settings->completedTutorial);
  EXPECT_FALSE(settings->doTutorial);
  menu->m_CloseButton->onClick.Invoke();
  e->Step(30);
  EXPECT_FALSE(Menu());
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

// Prize tokens held and the skins they bought.
class TokenPrize final : public game::IPrize {
 public:
  int tokens = 0;
  std::vector<std::string> owned;
  bool IsSkinUnlock(const std::string& key) override {
    return std::find(owned.begin(), owned.end(), key) != owned.end();
  }
  int GetPrizeAmount() override { return tokens; }
  // Refuses a key already owned or a price above the tokens held, and changes nothing in either
  // case. On success the price is deducted and the key recorded together. The last argument is
  // ignored.
  bool TryExchange(const std::string& key, int amount, bool) override {
    if (IsSkinUnlock(key) || tokens < amount) return false;
    tokens -= amount;
    owned.push_back(key);
    return true;
  }
};

TEST_F(Title, ThePrizeCharactersLockShowsTheTokensAndOpensForThirty) {
  // Bound after start-up but before the window opens, so the lock meets this service when it first
  // fills in its amounts.
  auto* prize = core->Bind<game::IPrize>(std::make_unique<TokenPrize>());
  // 12 of the 30 needed gives the label "12/30" and a fill of 12 / 30 = 0.4.
  prize->tokens = 12;
  title->LoadGame(1, 0);
  e->Step(30);
  UIMainMenu* menu = Menu();
  ASSERT_TRUE(menu && menu->m_GroupTote1PrizeLock) << "the shipped window has the lock";
  game::GroupTote1PrizeLock* lock = menu->m_GroupTote1PrizeLock.Get();
  EXPECT_TRUE(lock->gameObject()->activeSelf());
  EXPECT_EQ(lock->TxtAmount->GetComponentInChildren<engine::Label>()->text, "12/30");
  EXPECT_FLOAT_EQ(lock->ProgFill->fillAmount, 0.4f);
  EXPECT_FALSE(menu->m_StartButton->interactable) << "she can't be played while locked";

  lock->Button()->onClick.Invoke();
  EXPECT_TRUE(lock->gameObject()->activeSelf()) << "too few tokens change nothing";
  EXPECT_EQ(prize->tokens, 12);
  EXPECT_FALSE(menu->m_StartButton->interactable);

  // Raised while the window stays open, so the tap has to read the current amount and not the one
  // shown at opening. Starting from 31 leaves 1, which shows that 30 are taken and not the whole
  // balance.
  prize->tokens = 31;
  lock->Button()->onClick.Invoke();
  EXPECT_FALSE(lock->gameObject()->activeSelf());
  EXPECT_TRUE(menu->m_StartButton->interactable);
  EXPECT_EQ(prize->tokens, 1);
  EXPECT_EQ(prize->owned, std::vector<std::string>{"tote1"});
  // Invokes the click of a lock that is now hidden, to show that a repeated call takes nothing
  // more.
  lock->Button()->onClick.Invoke();
  EXPECT_EQ(prize->tokens, 1) << "bought once";
}

// An entity store that keeps its records in memory only.
class MemoryEntity final : public game::IEntity {
 public:
  std::map<std::string, std::shared_ptr<game::IBaseEntity>> records;
  // Hands out the stored pointer itself and not a copy, so a change made through it is seen by
  // whoever asks for the same key later. An unknown key gives null.
  std::shared_ptr<game::IBaseEntity> Cached(const std::string& key) override {
    auto at = records.find(key);
    return at == records.end() ? nullptr : at->second;
  }
  void Cache(const std::string& key, std::shared_ptr<game::IBaseEntity> record) override {
    records[key] = std::move(record);
  }
  // Nothing is ever found in or written to lasting storage. Whatever the test sees kept is
  // therefore kept by the map above.
  std::optional<nlohmann::json> Find(const std::string&, int32_t) override { return std::nullopt; }
  void Upsert(const std::string&, int32_t, const nlohmann::json&) override {}
};

TEST_F(Title, TheDiamondCostumeUnlocksOnceForAHundredDiamonds) {
  core->Bind<game::IEntity>(std::make_unique<MemoryEntity>());
  auto* analysis = core->Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
  // One diamond short of the price. The first payment has to fail and leave the lock up, and the
  // same button has to work once the balance is exactly 100.
  app->diamond = 99;
  title->LoadGame(0, 0);
  e->Step(30);
  UIMainMenu* menu = Menu();
  ASSERT_TRUE(menu && menu->m_GroupLock && menu->m_BtnDAUnlock) << "the shipped window has both";
  engine::GameObject* pay = menu->m_BtnDAUnlock->gameObject();
  EXPECT_TRUE(menu->m_GroupLock->activeSelf());
  EXPECT_FALSE(pay->activeSelf()) << "the payment shows once the lock is tapped";
  auto* lockButton = menu->m_GroupLock->GetComponent<engine::Button>();
  // Paying takes two steps: tapping the lock only reveals the payment button, and nothing is
  // charged until that one is pressed.
  lockButton->onClick.Invoke();
  EXPECT_TRUE(pay->activeSelf());
  EXPECT_EQ(menu->m_BtnDAUnlock->price(), 100);

  menu->m_BtnDAUnlock->BtnDA->onClick.Invoke();
  EXPECT_TRUE(app->diamonds.empty()) << "99 diamonds pay nothing";
  EXPECT_TRUE(menu->m_GroupLock->activeSelf());

  app->diamond = 100;
  menu->m_BtnDAUnlock->BtnDA->onClick.Invoke();
  EXPECT_EQ(app->diamonds, std::vector<int32_t>{-100});
  EXPECT_FALSE(menu->m_GroupLock->activeSelf());
  EXPECT_FALSE(pay->activeSelf()) << "no second payment can be made";
  EXPECT_EQ(analysis->diamondEvents, std::vector<std::string>{"100 100 2 Unlock_roleskin3"});

  // The unlock is the game record's: the window opened again shows no lock.
  menu->m_CloseButton->onClick.Invoke();
  e->Step(30);
  title->LoadGame(0, 0);
  e->Step(30);
  menu = Menu();
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->m_GroupLock->activeSelf());
}

TEST_F(Title, TheMessageBoxShowsItsQuestionAndItsAdForm) {
  // The task stays open until the box is answered and then carries the answer: false for no, true
  // for yes. The first argument is the message.
  engine::Task<bool> plain =
      UIMessage::OpenSync({std::any(std::string("Do you want to play again?"))});
  UIMessage* box = Question();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->m_Message->text, "Do you want to play again?");
  box->OnNoClick();
  e->Step(1);
  ASSERT_TRUE(plain.IsCompleted());
  EXPECT_FALSE(plain.Result());

  // A number is accepted as the message and shown as its digits. The second argument, true, swaps
  // the yes button for the ad button.
  engine::Task<bool> withAd = UIMessage::OpenSync({std::any(int32_t(3)), std::any(true)});
  box = Question();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->m_Message->text, "3");
  EXPECT_TRUE(box->m_AdButton->gameObject()->activeSelf());
  EXPECT_FALSE(box->m_YesButton->gameObject()->activeSelf());
  // The handler is called directly, as the yes button is hidden in this form. It completes the
  // task with true here too.
  box->OnYesClick();
  e->Step(1);
  ASSERT_TRUE(withAd.IsCompleted());
  EXPECT_TRUE(withAd.Result());
}

TEST_F(Title, TheTalentButtonOpensTheTreeAndTheTitleFadesUnderIt) {
  title->OnTalentClick();
  e->Step(3);
  EXPECT_TRUE(ui->GetUI<game::UITalent>()) << "the shipped tree opens by its class";
  e->Step(60);
  // Compared with 1 and not with 0, so the test asks only that the title has begun to fade and not
  // how far it has come.
  EXPECT_LT(title->canvasGroup->alpha, 1) << "the title fades out under the tree";
}

}  // namespace
