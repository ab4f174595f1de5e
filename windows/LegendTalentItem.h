// The legend talent node of a row of the talent tree, or the legend column's line where the row
// has none.
#pragma once

#include "engine/core/Ref.h"
#include "windows/TalentItem.h"

namespace game {

/// A row carries a legend talent every sixth row (rows 5, 11, ...); legend talent k has the id
/// 1001 + k. With a talent the node's body shows and the column's line hides; without one the
/// body hides and the column's line shows from row 6 on, in `_lineNormal` while the row's group
/// of six lies below the last collected legend talent. The row status is 0 unless the legend
/// talent of the row's group (1001 + row / 6) is Collected; then 2, or for the row that carries
/// it 1 when it is the last collected legend talent.
class LegendTalentItem final : public TalentItem {
 public:
  int RefreshTalentItem() override;
  int SetTalentItem(int index, const cfg::Game::DRTalent* talent, Action action,
                    std::shared_ptr<engine::Sprite> icon) override;

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Image> legendLine;
  engine::Ref<engine::GameObject> container;

 protected:
  bool LineShown() const override { return _index >= 6; }

 private:
  /// Shows the body or the column's line for the row, and answers the row status.
  int ShowRow();
};

}  // namespace game
