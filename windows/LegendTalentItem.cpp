/*
 * Extends the talent node for the legend column, where a row shows either a talent or a piece of
 * the connecting line. Setting and refreshing both run the base class first and then ShowRow,
 * whose row status replaces the base's answer.
 */
#include "windows/LegendTalentItem.h"

#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(LegendTalentItem) {
  engine::TypeRegistry::Base(typeid(LegendTalentItem), typeid(TalentItem));
}

namespace {
constexpr int kRowsPerLegend = 6;
constexpr int kFirstLegendId = 1001;
constexpr int kLegendIdBase = 1000;

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

int LegendTalentItem::ShowRow() {
  ITalent* service = Talent();
  // Rows 0 to 5 give group 0 and rows 6 to 11 group 1, so row 5 belongs to talent 1001 and row 11
  // to 1002.
  const int group = _index / kRowsPerLegend;
  if (_drTalent) {
    if (engine::Image* l = legendLine.Get()) SetShown(l->gameObject(), false);
    SetShown(container.Get(), true);
  } else {
    SetShown(container.Get(), false);
    if (engine::Image* l = legendLine.Get()) {
      // A highest id of 1002 gives 2: rows 6 to 10 (group 1) get the normal line, rows 12 to 16
      // (group 2) the grey one. Without the service the negative count makes the line grey.
      const int collected = service ? service->MaxLegendTalent() - kLegendIdBase : -kLegendIdBase;
      l->sprite = group < collected ? _lineNormal : _lineGray;
      SetShown(l->gameObject(), _index >= kRowsPerLegend);
    }
  }
  if (!service || service->CheckTalent(kFirstLegendId + group) != TalentStatus::Collected) return 0;
  if (!_drTalent) return 2;
  // With 1002 as the highest, row 5 answers 2 and row 11 answers 1.
  return _drTalent->Id() < service->MaxLegendTalent() ? 2 : 1;
}

int LegendTalentItem::SetTalentItem(int index, const cfg::Game::DRTalent* talent, Action action,
                                    std::shared_ptr<engine::Sprite> icon) {
  TalentItem::SetTalentItem(index, talent, std::move(action), std::move(icon));
  return ShowRow();
}

int LegendTalentItem::RefreshTalentItem() {
  TalentItem::RefreshTalentItem();
  return ShowRow();
}

void LegendTalentItem::Describe(engine::FieldVisitor& v) {
  TalentItem::Describe(v);
  engine::Field(v, "legendLine", legendLine);
  engine::Field(v, "container", container);
}

}  // namespace game
