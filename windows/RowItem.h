// One row of the talent tree: a normal talent, maybe a legend talent, and the row's label.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/DRTalent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Label;
class Sprite;
class UIEffect;
}  // namespace engine

namespace game {

class IApp;
class ITalent;
class LegendTalentItem;
class TalentItem;

/// What one row shows.
struct RowData {
  int Index = 0;
  std::optional<cfg::Game::DRTalent> Normal;
  std::optional<cfg::Game::DRTalent> Legend;
  std::shared_ptr<engine::Sprite> NormalSprite;
  std::shared_ptr<engine::Sprite> LegendSprite;
};

/// On the talent tree's row template. The label shows the row number from 1, grey while neither
/// node is collected; both backgrounds stay hidden; the pointing hand shows only on the first row
/// while the talent hand guide is at step 1.
class RowItem final : public engine::Component {
 public:
  using Action = std::function<void(TalentItem*)>;

  /// Sets both nodes and the label; answers the row's status (the larger of its nodes').
  int SetData(const RowData& data, Action action);
  /// Refreshes both nodes after a claim, the label and the backgrounds.
  int RefreshRow();
  /// Shows or hides the hand.
  void CheckHand();

  const RowData& Data() const { return _data; }

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<TalentItem> normalTalent;
  engine::Ref<LegendTalentItem> legendTalent;
  engine::Ref<engine::GameObject> unlockedImage;
  engine::Ref<engine::GameObject> currentImage;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::Label> floorText;
  engine::Ref<engine::UIEffect> floorTrans;

 protected:
  void OnCreate() override;

 private:
  /// Greys the label for two zero statuses and hides the backgrounds; answers the larger status.
  int ShowRowStatus(int normalStatus, int legendStatus);

  IApp* _app = nullptr;
  ITalent* _talent = nullptr;
  int _bgStatus = 0;
  RowData _data;
};

}  // namespace game
