/*
 * Drives one row of the talent tree by handing its data to a normal and a legend node and merging
 * the statuses they answer. SetData binds the row and must come before RefreshRow, which has the
 * nodes redraw what they already hold. Both end in ShowRowStatus, so the label's grey and the
 * returned status come from the same pair of values. A missing node counts as status 0.
 */
#include "windows/RowItem.h"

#include <algorithm>
#include <string>

#include "app/IApp.h"
#include "app/ITalent.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/UIEffect.h"
#include "windows/LegendTalentItem.h"
#include "windows/TalentItem.h"

namespace game {

PD_REGISTER_COMPONENT(RowItem) {}

namespace {
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void RowItem::OnCreate() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) {
    _app = core->Get<IApp>();
    _talent = core->Get<ITalent>();
  }
}

int RowItem::ShowRowStatus(int normalStatus, int legendStatus) {
  // One non-zero status is enough for colour: normal 0 with legend 2 shows the label in colour and
  // answers 2.
  if (engine::UIEffect* grey = floorTrans.Get())
    grey->effectMode = normalStatus == 0 && legendStatus == 0 ? engine::UIEffectMode::Greyscale
                                                              : engine::UIEffectMode::None;
  _bgStatus = std::max(normalStatus, legendStatus);
  SetShown(currentImage.Get(), false);
  SetShown(unlockedImage.Get(), false);
  return _bgStatus;
}

int RowItem::SetData(const RowData& data, Action action) {
  // Stored before CheckHand below, which reads the index from this copy.
  _data = data;
  int normal = 0, legend = 0;
  // The node gets a null talent when the row has none; it is still called, so that a row filled
  // anew does not keep its former talent.
  if (TalentItem* node = normalTalent.Get())
    normal = node->SetTalentItem(data.Index, data.Normal ? &*data.Normal : nullptr, action,
                                 data.NormalSprite);
  if (LegendTalentItem* node = legendTalent.Get())
    legend = node->SetTalentItem(data.Index, data.Legend ? &*data.Legend : nullptr, action,
                                 data.LegendSprite);
  // The index counts from 0: index 5, the first with a legend talent, reads "6".
  if (engine::Label* label = floorText.Get()) label->text = std::to_string(data.Index + 1);
  CheckHand();
  return ShowRowStatus(normal, legend);
}

int RowItem::RefreshRow() {
  // Number and hand are left as they are; a change of the guide's step needs a CheckHand call.
  const int normal = normalTalent ? normalTalent->RefreshTalentItem() : 0;
  const int legend = legendTalent ? legendTalent->RefreshTalentItem() : 0;
  return ShowRowStatus(normal, legend);
}

void RowItem::CheckHand() {
  // Without the app service the hand stays hidden.
  SetShown(hand.Get(), _data.Index == 0 && _app && _app->TalentHandGuideProg() == 1);
}

void RowItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "normalTalent", normalTalent);
  engine::Field(v, "legendTalent", legendTalent);
  engine::Field(v, "unlockedImage", unlockedImage);
  engine::Field(v, "currentImage", currentImage);
  engine::Field(v, "hand", hand);
  engine::Field(v, "floorText", floorText);
  engine::Field(v, "floorTrans", floorTrans);
}

}  // namespace game
