// One entry of the ad-ticket window: tickets for diamonds, or for a finished daily task.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FieldVisitor;
class Label;
}  // namespace engine

namespace game {

class IAnalysis;
class IApp;
class IQuest;

/// Made in the ad-ticket window's template, one per offer, and set up by the window's first
/// frame (Init); it dies with the window. An offer for diamonds (`Task` false) pays `Price`
/// diamonds for `RewardAmount` tickets; a task (`Task` true) grants them once a day when the
/// quest service's progress of `QuestType` has reached `TaskTarget`. `DecFormat` is a text key
/// whose text holds "{0}", replaced by the progress "done/target" (in minutes for play time).
class TickItem : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// Fetches the services and shows the offer (see the class comment).
  void Init();
  /// A task's claim: the tickets, their toast, the task marked claimed, the button off.
  void OnClaimClick();
  /// The diamond offer's reward, once its payment took `Price` diamonds.
  void OnBuyClick();

  engine::Ref<engine::Button> Btn;
  engine::Ref<engine::Label> Amount;
  engine::Ref<engine::Label> TxtDec;
  engine::Ref<engine::Label> TxtPrice;
  bool Task = false;
  std::string DecFormat;
  int32_t QuestType = 0;
  int32_t RewardAmount = 0;
  int32_t Price = 0;
  int32_t TaskTarget = 0;

 private:
  void InitTask();

  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
  IQuest* _quest = nullptr;
};

}  // namespace game
