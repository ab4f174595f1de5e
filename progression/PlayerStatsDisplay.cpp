/*
 * Writes the tracker's lists into two labels once, then waits for the panel to close. Closing
 * takes two steps: EndEvent marks the panel finished and starts the box's animation, and OnFrame
 * checks each frame whether the box has gone inactive before it destroys the object.
 */
#include "progression/PlayerStatsDisplay.h"

#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "run/GameManager.h"

namespace game {

namespace {
const engine::ContentName kOutState{engine::ContentKind::AnimatorState, "Out"};
}  // namespace

PD_REGISTER_COMPONENT(PlayerStatsDisplay) {
  engine::TypeRegistry::Method<PlayerStatsDisplay>("EndEvent", &PlayerStatsDisplay::EndEvent);
}

void PlayerStatsDisplay::OnFirstFrame() {
  if (const PlayerStatTracking* tracker = PlayerStatTracking::main())
    Setup(tracker->gamesSavedandLoaded, tracker->stats);
  else
    engine::Log::Warn("PlayerStatsDisplay: no statistics are kept; the panel stays empty");
}

// The loops append to the text already in each label, so a heading there stays, but a second call
// would list everything twice. A missing label skips only its own list.
void PlayerStatsDisplay::Setup(const std::vector<std::string>& lines,
                               const std::vector<PlayerStatTracking::Stat>& counters) {
  if (engine::Label* label = gameSavesAndLoads.Get())
    for (const std::string& line : lines) label->text += "\n" + line;
  // The sign is dropped, so -7 reads as 7. Widening before abs matters for the lowest 32-bit
  // value: -2147483648 has no positive counterpart in 32 bits.
  if (engine::Label* label = gameStats.Get())
    for (const PlayerStatTracking::Stat& stat : counters)
      label->text +=
          "\n" + stat.name + ": " + std::to_string(std::abs(static_cast<long long>(stat.value)));
}

void PlayerStatsDisplay::EndEvent() {
  // Without this guard a repeated call would restart the animation and clear `viewingEvent` again.
  if (finished) return;
  if (GameManager* gm = GameManager::Instance.Get()) gm->viewingEvent = false;
  finished = true;
  if (eventBoxAnimator) eventBoxAnimator->Play(kOutState);
}

void PlayerStatsDisplay::OnFrame() {
  // With a box, its activity in the hierarchy decides and `finished` is ignored, so deactivating a
  // parent of the box closes the panel too.
  const bool closed =
      eventBoxAnimator ? !eventBoxAnimator->gameObject()->activeInHierarchy() : finished;
  if (closed && !gameObject()->IsDestroyed()) engine::Destroy(gameObject());
}

void PlayerStatsDisplay::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "gameSavesAndLoads", gameSavesAndLoads);
  engine::Field(v, "gameStats", gameStats);
  engine::Field(v, "finished", finished);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
}

}  // namespace game
