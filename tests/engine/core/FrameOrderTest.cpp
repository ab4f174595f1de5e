/*
 * Pins down the order of everything that happens in a single frame, by letting hooks, routines, a
 * task and a destruction write to one shared journal. The probe component gets one warm-up frame,
 * then the test sets up the remaining work between frames and steps once. The journal is then
 * compared entry by entry, so an added, dropped or moved phase fails the test. The probe also
 * records when a destroyed object stops being visible through a Ref and when it leaves the world's
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;
using engine::World;
using Journal = std::vector<std::string>;

namespace {

// Compares addresses only and doesn't look into g, so it can still be asked about an object that
// has been freed, as the last check of the test does.
bool Listed(const GameObject* g) {
  const auto& all = World::Get().Objects();
  return std::find(all.begin(), all.end(), g) != all.end();
}

// Journals the hooks of a frame and destroys its victim in its per-frame hook.
class OrderProbe : public engine::Component {
 public:
  explicit OrderProbe(Journal* j) : j_(j) {}
  // Keeps the victim twice: the Ref reads null as soon as the object is marked, while the raw
  // address is still needed to look for it in the world's list.
  void SetVictim(GameObject* v) {
    victim_ = v;
    victimRaw_ = v;
  }

 protected:
  void OnFixedStep() override { j_->push_back("fixed hook"); }
  void OnFrame() override {
    j_->push_back("per-frame hook");
    // No victim is set during the warm-up frame, so the hook only journals then.
    if (!victimRaw_) return;
    engine::Destroy(victimRaw_);
    if (victim_.IsNull()) j_->push_back("victim ref null");
    if (Listed(victimRaw_)) j_->push_back("victim still listed");
  }
  void OnLateFrame() override {
    j_->push_back("late hook");
    if (victimRaw_ && Listed(victimRaw_)) j_->push_back("victim still listed at late step");
  }

 private:
  Journal* j_;
  engine::Ref<GameObject> victim_;
  GameObject* victimRaw_ = nullptr;  // only compared, never dereferenced after the mark
};

class FirstFrameProbe : public engine::Component {
 public:
  explicit FirstFrameProbe(Journal* j) : j_(j) {}

 protected:
  void OnFirstFrame() override { j_->push_back("first-frame hook"); }

 private:
  Journal* j_;
};

class DestroyProbe : public engine::Component {
 public:
  explicit DestroyProbe(Journal* j) : j_(j) {}

 protected:
  void OnDestroy() override { j_->push_back("destruction hook"); }

 private:
  Journal* j_;
};

// The parameters are taken by value because the coroutine goes on after the call has returned; its
// frame keeps its own copies, where references to the caller's temporaries would dangle. Only the
// journal is shared, and it must outlive the wait.
template <class Wait>
Routine Note(Wait wait, Journal* j, std::string what) {
  co_await std::move(wait);
  j->push_back(what);
}

engine::Task<void> NoteTask(engine::Task<void> wait, Journal* j, std::string what) {
  co_await std::move(wait);
  j->push_back(what);
}

TEST(FrameOrder, OneFrameRunsEveryPhaseInTheEngineOrder) {
  Journal j;
  Engine e;
  GameObject* host = GameObject::Create("probe");
  OrderProbe* probe = host->AddComponent<OrderProbe>(&j);
  e.Step(1);  // the probe starts, so the next frame holds all of its hooks
  j.clear();

  // Everything below is set up between frames and happens in the next one.
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<DestroyProbe>(&j);
  probe->SetVictim(victim);
  GameObject::Create("fresh")->AddComponent<FirstFrameProbe>(&j);
  // These are started in another order than they finish: the end-of-frame routine comes first here
  // and last in the journal. The expected order therefore comes from the phases and not from the
  // order of starting.
  probe->StartRoutine(Note(engine::EndOfFrame{}, &j, "end-of-frame routine"));
  probe->StartRoutine(Note(engine::NextFrame{}, &j, "next-frame routine"));
  NoteTask(engine::NextFrameAsync(), &j, "next-frame task").Forget();
  probe->StartRoutine(Note(engine::NextFixedStep{}, &j, "routine after fixed step"));

  // This step of 0.02 holds exactly one fixed step, which is why "fixed hook" is expected once.
  e.Step(1, 0.02f);
  EXPECT_EQ(j, (Journal{
                   "first-frame hook",
                   "fixed hook",
                   "routine after fixed step",
                   "per-frame hook",
                   "victim ref null",
                   "victim still listed",
                   "next-frame routine",
                   "next-frame task",
                   "late hook",
                   "victim still listed at late step",
                   "end-of-frame routine",
                   "destruction hook",
               }));
  EXPECT_FALSE(Listed(victim)) << "freed at the end of the frame";
}

}  // namespace
