// One talent node of the talent tree: its icon, frame, line and tap.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/DRTalent.h"
#include "app/ITalent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace game {

/// On a node of the talent tree's row template. The node's button calls the tap callback with the
/// node. A node shows its talent's status: the line to the node above uses `_lineNormal` when
/// Collected and `_lineGray` otherwise, the icon and the frame are grey unless Collected, and
/// `unlockIcon` shows while the talent may be claimed (Unlocked).
///
/// Both set-up operations answer the node's status for its row: 0 not collected, 1 collected
/// and the last collected normal talent, 2 collected earlier.
class TalentItem : public engine::Component {
 public:
  using Action = std::function<void(TalentItem*)>;

  /// Re-reads the status; a talent newly Collected while its unlock icon showed plays the unlock
  /// animation.
  virtual int RefreshTalentItem();
  /// Stores the talent and the row number; without a talent nothing more happens (status 0).
  /// Otherwise activates the node, keeps the callback, sets the icon and shows the status.
  virtual int SetTalentItem(int index, const cfg::Game::DRTalent* talent, Action action,
                            std::shared_ptr<engine::Sprite> icon);
  void HideLine();

  /// The talent shown, or null.
  const cfg::Game::DRTalent* DrTalent() const { return _drTalent ? &*_drTalent : nullptr; }
  int index() const { return _index; }
  /// Whether the unlock animation is running.
  bool unlockPlaying() const { return _unlockPlaying; }

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Image> line;
  engine::Ref<engine::Image> frame;
  engine::Ref<engine::Image> talentImage;
  engine::Ref<engine::Button> _talentButton;
  std::shared_ptr<engine::Sprite> _lineNormal;
  std::shared_ptr<engine::Sprite> _lineGray;
  engine::Ref<engine::GameObject> unlockIcon;
  engine::Ref<engine::GameObject> _openShiny;
  engine::Ref<engine::Label> talentText;

 protected:
  void OnCreate() override;
  /// Shows a status on the line, icon, frame and unlock icon.
  void ShowStatus(TalentStatus status);
  /// The row status of a normal node.
  int RowStatus(TalentStatus status) const;
  /// Whether the line to the node above shows on this row.
  virtual bool LineShown() const { return _index != 0; }
  ITalent* Talent();

  std::optional<cfg::Game::DRTalent> _drTalent;
  int _index = 0;
  Action _action;
  ITalent* _talent = nullptr;

 private:
  void PlayUnlock();
  bool _unlockPlaying = false;
};

}  // namespace game
