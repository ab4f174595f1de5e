/*
 * Shows one quest's progress and reward and passes a press of its claim button to the window.
 * ShowQuest stores the row and callback, and RefreshQuestInfo redraws from that row and the quest
 * service's current values. The entry does not redraw itself after a claim, so its owner calls
 * RefreshQuestInfo when progress or status changes.
 */
#include "windows/QuestItem.h"

#include <algorithm>
#include <utility>

#include "app/IQuest.h"
#include "app/PlayerNotices.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/CompEx.h"
#include "presentation/LanguageManager.h"

namespace game {

namespace {
// Status values are ordered: below 1 the quest is unfinished, 1 can be claimed, 2 is collected.
// The button's visibility relies on that order.
constexpr int32_t kClaimable = 1;
constexpr int32_t kCollected = 2;
}  // namespace

PD_REGISTER_COMPONENT(QuestItem) {}

void QuestItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "claimButton", claimButton);
  engine::Field(v, "collected", collected);
  engine::Field(v, "descriptionText", descriptionText);
  engine::Field(v, "questSlider", questSlider);
  engine::Field(v, "diamondText", diamondText);
  engine::Field(v, "textProg", textProg);
}

void QuestItem::OnCreate() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  // Without the service a quest reads as progress 0 and unfinished.
  _quest = core ? core->Get<IQuest>() : nullptr;
  if (claimButton) claimButton->onClick.AddListener([this] { OnClaimClick(); });
}

void QuestItem::ShowQuest(const cfg::Game::DRQuest& drQuest, ClickAction clickAction) {
  _drQuest = drQuest;
  _clickAction = std::move(clickAction);
  RefreshQuestInfo();
}

void QuestItem::OnClaimClick() {
  if (_clickAction && _drQuest) _clickAction(*_drQuest);
}

void QuestItem::RefreshQuestInfo() {
  if (!_drQuest) return;
  const cfg::Game::DRQuest& row = *_drQuest;
  const int32_t target = row.Target();
  // Progress 13 of a target of 10 shows "10/10" and a full bar. A target of 0 shows "0/0", and the
  // bar's own check below avoids the division by zero.
  const int32_t value = std::min(_quest ? _quest->GetQuestValue(row.Id()) : 0, target);
  if (questSlider)
    questSlider->SetValue(target > 0 ? static_cast<float>(value) / static_cast<float>(target)
                                     : 1.0f);
  if (textProg) textProg->text = std::to_string(value) + "/" + std::to_string(target);
  if (diamondText) diamondText->text = PlayerNotices::Amount(row.Reward());
  if (descriptionText)
    descriptionText->text = engine::ReplaceAll(LanguageManager::TextOf(row.Description()), "{0}",
                                               std::to_string(target));
  const int32_t status = _quest ? _quest->GetQuestStatus(row.Id()) : 0;
  if (collected) collected->SetActive(status == kCollected);
  if (engine::Button* button = claimButton.Get()) {
    // Status 0 shows a greyed button, 1 a live one, and 2 hides it in favour of the collected
    // mark.
    button->gameObject()->SetActive(status < kCollected);
    CompEx::SetEnable(button, status == kClaimable);
  }
}

}  // namespace game
