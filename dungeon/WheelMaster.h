// The wheel-of-items mini-game: six slices, a spin that slows down under a pointer, a price.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class CanvasGroup;
class FieldVisitor;
class Label;
class Transform;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;
class RandomEventMaster;
class WheelSlice;

/// On the root of the wheel panel, beside its RandomEventMaster; made by the panel's NPC and
/// destroyed with the panel. Its set-up lays five prize items and a curse on the six slices (the
/// room event's parked items when it has some, in their order); a spin takes the price, turns the
/// wheel and slows it down until a slice stands under the pointer, which then gives a copy of its
/// item (WheelSlice::Flash). The first spin is free and each one costs 3 gold more than the one
/// before, kept on the room event (on the wheel itself when the panel has no room event). The end
/// parks the six items on the room event, so the NPC can open the same wheel again.
class WheelMaster : public engine::Component {
 public:
  /// Within this many degrees of the pointer a slice may stop; farther, the wheel creeps back.
  static constexpr float kStopWindow = 25;
  /// The creep back, in degrees per second.
  static constexpr float kCreepPower = -50;
  /// Each finished spin raises the price by this.
  static constexpr int kPriceStep = 3;

  /// One frame of turning: turns `wheelParent` by power * dt and slows the power down (by
  /// power / 1.5 a second, at least 100). A slow-down that would carry the power across zero
  /// stops it there (a long frame would otherwise flip it back and forth for ever). Below 10,
  /// with the nearest slice `closestAngle` degrees off by more than 25, the wheel creeps back.
  void Turn(float dt, float closestAngle);
  /// The slice nearest the pointer (the first of equals) and its distance in degrees; null
  /// without slices.
  WheelSlice* Closest(float* angle = nullptr) const;
  /// The price of the next spin; 0 while no spin was made.
  int Price() const;
  /// Whether a spin was made on this wheel (or on an earlier wheel of the room).
  bool HasPrice() const;

  /// The spin button: takes the price (too little gold: "gm27" above 20, else the add-coin
  /// window; no spin) and spins with a power drawn from 1000 to 2000.
  void Spin();
  /// The leave button: ends the wheel unless it spins or has ended; parks its items.
  void EndEvent();
  /// Hides the wheel while a curse it gave is placed.
  engine::Task<void> CurseHide();
  /// The sorting order of the first sprite under every slice of the scene.
  static void SetAllWheeltemsToLayer(int layer);
  /// The spin label: "mini2" before the first spin, then "mini1" with the price.
  void UpdateText();
  /// The box's transform: the item description layer hangs under it while a wheel is shown.
  engine::Transform* EventBoxAnimator() const;

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> wheelParent;
  float power = 0;
  bool spinning = false;
  engine::Ref<engine::Animator> eventBoxAnimator;
  engine::Ref<engine::Transform> pointer;
  engine::Ref<engine::Transform> wheelSliceParent;
  engine::Ref<engine::Label> spinButtonText;
  engine::Ref<engine::Label> goldText;
  engine::Ref<RandomEventMaster> randomEventMaster;
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::Transform> lastClosest;
  /// Seconds since the last tick, counted up to 1.
  float time = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<GameFlowManager> gameflowManger;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine SetUp();
  // The price of a panel without a room event; -1 while no spin was made.
  int ownCost_ = -1;
};

}  // namespace game
