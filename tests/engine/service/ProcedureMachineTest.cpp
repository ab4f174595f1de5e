/*
 * Drives a procedure machine through state changes and compares the order in which the hooks of
 * its states run. Recorder states write each hook to a shared journal, and can request a change,
 * throw, or hold their enter open from inside a hook. The fixture adds three of them, and Start
 * runs the init hook of each before the first enter. Changes requested while another is under way
 * are queued and carried out in order, so a journal shows the queue as well as the hooks. Rejected
 * requests and failed enters are checked through the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/service/ProcedureMachine.h"

using engine::Log;
using engine::ProcedureMachine;
using engine::ProcedureState;
using engine::Task;
using engine::TaskCompletionSource;
using Journal = std::vector<std::string>;

namespace {

// Records its hooks. Enter and exit may each run a one-shot action; OnEnter may then wait for a
// gate before it is over.
class Recorder : public ProcedureState {
 public:
  Recorder(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}

  std::function<void(ProcedureMachine&)> onEnter;
  std::function<void(ProcedureMachine&)> onExit;
  // Left empty, OnEnter runs to its end without suspending. Once filled, the enter stays open
  // until the test calls SetResult on the gate.
  std::optional<TaskCompletionSource<void>> gate;
  bool throwOnEnter = false;

  void OnInit(ProcedureMachine&) override { j_.push_back("init " + name_); }
  Task<void> OnEnter(ProcedureMachine& m) override {
    j_.push_back("enter " + name_);
    // The action is taken out before it is called, so it runs for one enter only. In the queue
    // test Boot is entered twice; if the action stayed, Boot would ask for MainMenu again the
    // second time.
    if (auto action = std::exchange(onEnter, nullptr)) action(m);
    // Comes after the action, so a change that the action requested is already queued when the
    // enter fails. No "entered" line is written in that case.
    if (throwOnEnter) throw std::runtime_error("scene missing");
    if (gate) co_await gate->GetTask();
    j_.push_back("entered " + name_);
  }
  void OnUpdate(ProcedureMachine&, float) override { j_.push_back("update " + name_); }
  void OnExit(ProcedureMachine& m) override {
    j_.push_back("exit " + name_);
    if (auto action = std::exchange(onExit, nullptr)) action(m);
  }

 private:
  // Refers to the test's journal, which therefore has to outlive the state.
  Journal& j_;
  std::string name_;
};

// Member order matters: the journal stands before the machine, so it is built first and destroyed
// last, and the recorders never hold a dangling reference to it. The raw pointers let tests set up
// states that were created through the machine.
struct MachineFixture : ::testing::Test {
  engine::Engine e;
  Journal j;
  std::unique_ptr<ProcedureMachine> m = std::make_unique<ProcedureMachine>();
  Recorder* boot = m->Add<Recorder>("Boot", j, "Boot");
  Recorder* menu = m->Add<Recorder>("MainMenu", j, "MainMenu");
  Recorder* game = m->Add<Recorder>("Game", j, "Game");
};

TEST_F(MachineFixture, ChangesExitTheOldStateThenEnterTheNewOne) {
  m->Start("Boot");
  EXPECT_EQ(m->CurrentName(), "Boot");
  EXPECT_EQ(m->PreviousName(), "");
  m->ChangeState("MainMenu");
  m->Update(0.02f);
  m->ChangeState("Game");
  m->ChangeState("Game");  // the current state is left and entered again
  EXPECT_EQ(j, (Journal{"init Boot", "init MainMenu", "init Game", "enter Boot", "entered Boot",
                        "exit Boot", "enter MainMenu", "entered MainMenu", "update MainMenu",
                        "exit MainMenu", "enter Game", "entered Game", "exit Game", "enter Game",
                        "entered Game"}));
  EXPECT_EQ(m->CurrentName(), "Game");
  EXPECT_EQ(m->PreviousName(), "Game");
  EXPECT_EQ(m->Current(), game);
}

TEST_F(MachineFixture, AChangeRequestedInsideAHookWaitsForTheChangeUnderWay) {
  boot->onEnter = [](ProcedureMachine& pm) { pm.ChangeState("MainMenu"); };
  menu->onExit = [](ProcedureMachine& pm) { pm.ChangeState("Game"); };
  m->Start("Boot");
  m->ChangeState("Boot");  // from outside, after MainMenu
  // Boot's enter asked for MainMenu, which followed once Boot was entered; MainMenu's exit asked
  // for Game, which followed the outside change to Boot.
  EXPECT_EQ(j, (Journal{"init Boot", "init MainMenu", "init Game", "enter Boot", "entered Boot",
                        "exit Boot", "enter MainMenu", "entered MainMenu", "exit MainMenu",
                        "enter Boot", "entered Boot", "exit Boot", "enter Game", "entered Game"}));
  EXPECT_EQ(m->CurrentName(), "Game");
}

TEST_F(MachineFixture, AChangeDuringAnAwaitedEnterIsQueuedUntilTheEnterEnds) {
  game->gate.emplace();
  m->Start("Boot");
  m->ChangeState("Game");
  // ChangeState has returned with the enter still waiting. Current and previous names have already
  // switched, so they do not tell whether the enter is over; IsChanging does.
  EXPECT_TRUE(m->IsChanging());
  EXPECT_EQ(m->CurrentName(), "Game");
  EXPECT_EQ(m->PreviousName(), "Boot");
  m->ChangeState("MainMenu");
  m->ChangeState("Boot");
  // Neither an update nor passing frames may add to the journal while the enter is open: Game gets
  // no update hook yet.
  m->Update(0.02f);
  e.Step(3);
  EXPECT_EQ(j.back(), "enter Game") << "nothing else runs while Game is entering";

  // Completing the gate resumes the enter and works through the queue before SetResult returns, so
  // no frame step is needed. Both queued changes are carried out in turn: MainMenu is entered and
  // left again on the way to Boot.
  game->gate->SetResult();
  EXPECT_FALSE(m->IsChanging());
  m->Update(0.02f);
  EXPECT_EQ(j, (Journal{"init Boot", "init MainMenu", "init Game", "enter Boot", "entered Boot",
                        "exit Boot", "enter Game", "entered Game", "exit Game", "enter MainMenu",
                        "entered MainMenu", "exit MainMenu", "enter Boot", "entered Boot",
                        "update Boot"}));
}

// Game requests MainMenu and then throws. The failure is logged once with the state name and the
// exception text, and the queued change still takes the machine to MainMenu.
TEST_F(MachineFixture, AFailingEnterIsLoggedAndTheQueueGoesOn) {
  game->throwOnEnter = true;
  game->onEnter = [](ProcedureMachine& pm) { pm.ChangeState("MainMenu"); };
  m->Start("Boot");
  Log::StartCapture();
  m->ChangeState("Game");
  std::vector<std::string> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("scene missing"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Game"), std::string::npos) << lines[0];
  EXPECT_EQ(m->CurrentName(), "MainMenu");
  EXPECT_FALSE(m->IsChanging());
}

// Five requests are refused with one log line each: a change before Start, a start in an unknown
// state, a change to an unknown state, an Add after Start and a second Start. The journal shows
// that the failed start ran no init hook, as each state is initialised once.
TEST_F(MachineFixture, BadRequestsAreLoggedAndChangeNothing) {
  Log::StartCapture();
  m->ChangeState("MainMenu");  // before Start
  m->Start("Nowhere");
  EXPECT_FALSE(m->IsStarted());
  m->Start("Boot");
  m->ChangeState("Shop");
  EXPECT_EQ(m->Add<Recorder>("Shop", j, "Shop"), nullptr);  // after Start
  m->Start("Game");
  std::vector<std::string> lines = Log::StopCapture();
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(m->CurrentName(), "Boot");
  EXPECT_EQ(j, (Journal{"init Boot", "init MainMenu", "init Game", "enter Boot", "entered Boot"}));
}

TEST(ProcedureMachineAdd, RefusesATakenName) {
  Journal j;
  ProcedureMachine m;
  ASSERT_NE(m.Add<Recorder>("Boot", j, "Boot"), nullptr);
  Log::StartCapture();
  EXPECT_EQ(m.Add<Recorder>("Boot", j, "Other"), nullptr);
  EXPECT_EQ(Log::StopCapture().size(), 1u);
}

// The procedure owner may be destroyed while a state is still entering: no hook runs after.
TEST_F(MachineFixture, DestroyingTheMachineDuringAnEnterAbandonsTheChange) {
  game->gate.emplace();
  // The copy shares its completion with the state's gate, so the test can finish the enter after
  // the machine is gone without going through the game pointer.
  TaskCompletionSource<void> gate = *game->gate;
  m->Start("Boot");
  m->ChangeState("Game");
  m->ChangeState("MainMenu");
  m.reset();
  gate.SetResult();
  e.Step(1);
  // Had the queued change run, "exit Game" and the MainMenu entries would follow this one.
  EXPECT_EQ(j.back(), "entered Game") << "Game's own enter finishes; the queued change never runs";
}

}  // namespace
