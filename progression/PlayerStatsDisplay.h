// The run statistics panel: the save and load lines and every counter of the tracker.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/PlayerStatTracking.h"

namespace engine {
class Animator;
class FieldVisitor;
class Label;
}  // namespace engine

namespace game {

/// Made inside the statistics window (UIGameStats); one at a time. At its first frame it lists
/// the tracker's lines and counters; once its box's "Out" animation has deactivated the box (at
/// once without a box, after EndEvent) it destroys itself, and the window closes after it.
class PlayerStatsDisplay : public engine::Component {
 public:
  /// Appends "\n" + each line to `gameSavesAndLoads`, and "\n" + name + ": " + the absolute
  /// value of each counter to `gameStats`.
  void Setup(const std::vector<std::string>& lines,
             const std::vector<PlayerStatTracking::Stat>& counters);
  /// Closes the panel once: the run director's `viewingEvent` clears and the box plays "Out".
  void EndEvent();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Label> gameSavesAndLoads;
  engine::Ref<engine::Label> gameStats;
  bool finished = false;
  engine::Ref<engine::Animator> eventBoxAnimator;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
