// One entry of the daily quests window: a quest's progress, its reward and its claim button.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/DRQuest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Label;
class Slider;
}  // namespace engine

namespace game {

class IQuest;

/// One of the entries that the quests window's template holds; given a quest row by the
/// window's first frame, gone with the window.
class QuestItem : public engine::Component {
 public:
  using ClickAction = std::function<void(const cfg::Game::DRQuest&)>;

  void Describe(engine::FieldVisitor& v) override;

  /// Keeps the row and the claim callback, then refreshes.
  void ShowQuest(const cfg::Game::DRQuest& drQuest, ClickAction clickAction);
  /// The progress (capped at the target; a target of 0 shows a full bar), "value/target", "x"
  /// and the reward, the description (its text's "{0}" replaced by the target; nothing else in
  /// it is read), and by the quest's status the collected mark (collected) or the claim button
  /// (greyed until finished).
  void RefreshQuestInfo();
  /// The claim button: the callback with the row, when both are set.
  void OnClaimClick();

  const std::optional<cfg::Game::DRQuest>& quest() const { return _drQuest; }

  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::GameObject> collected;
  engine::Ref<engine::Label> descriptionText;
  engine::Ref<engine::Slider> questSlider;
  engine::Ref<engine::Label> diamondText;
  engine::Ref<engine::Label> textProg;

 protected:
  void OnCreate() override;

 private:
  std::optional<cfg::Game::DRQuest> _drQuest;
  ClickAction _clickAction;
  IQuest* _quest = nullptr;
};

}  // namespace game
