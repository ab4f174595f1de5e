/*
 * Gives ad tickets either for diamonds or for a reached quest target, as `Task` decides. Init has
 * to run first: it fetches the services and wires one of two paths, the payment button that calls
 * back OnBuyClick or the plain button that calls OnClaimClick. Both paths add `RewardAmount`
 * tickets and show the reward tip, but only the claim is recorded with the quest service.
 */
#include "windows/TickItem.h"

#include <algorithm>

#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IQuest.h"
#include "app/PlayerNotices.h"
#include "app/TableEnums.h"
#include "app/UseDiamondButton.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/TextKeyField.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/CompEx.h"
#include "presentation/LanguageManager.h"
#include "windows/RewardTip.h"

namespace game {

namespace {
const engine::TextKeyField kDecFormatKey{"TickItem", "DecFormat"};
constexpr int kTicketKind = 1;
constexpr int32_t kSecondsPerMinute = 60;
constexpr const char* kBuyReport = "Buy_adticket";
}  // namespace

PD_REGISTER_COMPONENT(TickItem) {}

void TickItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "Btn", Btn);
  engine::Field(v, "Amount", Amount);
  engine::Field(v, "TxtDec", TxtDec);
  engine::Field(v, "TxtPrice", TxtPrice);
  engine::Field(v, "Task", Task);
  engine::Field(v, "DecFormat", DecFormat);
  engine::Field(v, "QuestType", QuestType);
  engine::Field(v, "RewardAmount", RewardAmount);
  engine::Field(v, "Price", Price);
  engine::Field(v, "TaskTarget", TaskTarget);
}

void TickItem::Init() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  _analysis = core ? core->Get<IAnalysis>() : nullptr;
  _app = core ? core->Get<IApp>() : nullptr;
  _quest = core ? core->Get<IQuest>() : nullptr;
  if (TxtDec) TxtDec->gameObject()->SetActive(Task);
  if (Amount) Amount->text = PlayerNotices::Amount(RewardAmount);
  if (Task) {
    InitTask();
    return;
  }
  auto* pay = Btn ? Btn->gameObject()->GetComponent<UseDiamondButton>() : nullptr;
  if (!pay) {
    engine::Log::Warn(
        "TickItem: the diamond offer has no diamond-payment button; it sells nothing");
    return;
  }
  pay->InitInfo(Price, [this] { OnBuyClick(); });
}

void TickItem::InitTask() {
  const auto kind = static_cast<cfg::Game::QuestType>(QuestType);
  // Capped at the target, so the text can't run past it: 754 of 600 becomes 600. Without a quest
  // service the progress is 0.
  const int32_t progress = std::min(_quest ? _quest->GetQuestProg(kind) : 0, TaskTarget);
  if (TxtDec) {
    const bool minutes = kind == cfg::Game::QuestType::GameTime;
    // Whole minutes, rounded down: 299 of 600 seconds shows as "4/10". This affects the text only;
    // the button below compares the seconds themselves.
    const int32_t shownProgress = minutes ? progress / kSecondsPerMinute : progress;
    const int32_t shownTarget = minutes ? TaskTarget / kSecondsPerMinute : TaskTarget;
    TxtDec->text =
        engine::ReplaceAll(LanguageManager::TextOf(DecFormat), "{0}",
                           std::to_string(shownProgress) + "/" + std::to_string(shownTarget));
  }
  if (engine::Button* button = Btn.Get()) {
    CompEx::SetEnable(button, progress >= TaskTarget && !(_quest && _quest->IsClaim(kind)));
    // Clearing first keeps a repeated Init from adding a second claim listener, which would grant
    // the tickets twice for one press. It also drops listeners added to the button elsewhere.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClaimClick(); });
  }
}

void TickItem::OnClaimClick() {
  if (_app) _app->AddADTicket(RewardAmount);
  ShowRewardTip(kTicketKind, std::to_string(RewardAmount));
  if (_quest) _quest->Claim(static_cast<cfg::Game::QuestType>(QuestType));
  // Turns the button off at once, as InitTask's test of IsClaim is not run again after a claim.
  if (Btn) CompEx::SetEnable(Btn.Get(), false);
}

void TickItem::OnBuyClick() {
  // The report is sent only with both services present, since it needs the current balance; the
  // tickets below do not depend on the analysis service. For a `RewardAmount` of 5 the reported
  // name is "Buy_adticket_5".
  if (_analysis && _app)
    _analysis->DiamondEvent(Price, _app->Diamond(), 2,
                            std::string(kBuyReport) + "_" + std::to_string(RewardAmount));
  if (_app) _app->AddADTicket(RewardAmount);
  ShowRewardTip(kTicketKind, std::to_string(RewardAmount));
}

}  // namespace game
