/*
 * Shows the daily quests and passes claims to the quest service. DoAwake collects the entries,
 * DoStart pairs them by index with the service's quests and starts Reveal, which hides all of them
 * and uncovers the paired ones in turn. A claim comes back from an entry through the callback
 * given to ShowQuest, goes to the service by quest id, and then each entry reads its state again.
 */
#include "windows/UIDailyQuest.h"

#include <algorithm>

#include "app/IQuest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "windows/QuestItem.h"

namespace game {

PD_REGISTER_WINDOW(UIDailyQuest);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIDailyQuest::PrefabPath};
constexpr float kGrowSeconds = 0.1f;
constexpr float kStaggerSeconds = 0.07f;
}  // namespace

void UIDailyQuest::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_quest, "_quest");
}

void UIDailyQuest::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_CloseButton", m_CloseButton);
  b("m_Container", m_Container);
  b("m_TicketText", m_TicketText);
}

void UIDailyQuest::DoAwake() {
  CUIBehaviour::DoAwake();
  if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { Close(); });
  // The container's own QuestItem, if it has one, is left out. The order found here decides which
  // quest an entry shows.
  if (engine::GameObject* container = m_Container.Get())
    for (QuestItem* item : container->GetComponentsInChildren<QuestItem>(true))
      if (item->gameObject() != container) _items.emplace_back(item);
}

void UIDailyQuest::DoStart() {
  CUIBehaviour::DoStart();
  const std::vector<cfg::Game::DRQuest> quests =
      _quest ? _quest->GetAllQuest() : std::vector<cfg::Game::DRQuest>{};
  // Bounds both lists: 3 quests for 5 entries give 3, and 5 quests for 3 entries also give 3, the
  // last two quests getting no entry. Without a quest service the list is empty and no entry is
  // revealed.
  const size_t shown = std::min(quests.size(), _items.size());
  if (quests.size() < _items.size())
    engine::Log::Info("UIDailyQuest: " + std::to_string(quests.size()) + " quests for " +
                      std::to_string(_items.size()) + " entries; the others stay hidden");
  if (engine::ScriptHost* h = host()) h->StartRoutine(Reveal(shown));
  for (size_t i = 0; i < shown; ++i)
    if (QuestItem* item = _items[i].Get())
      item->ShowQuest(quests[i], [this](const cfg::Game::DRQuest& row) { OnQuestHandler(row); });
}

void UIDailyQuest::RefreshQuests() {
  for (const engine::Ref<QuestItem>& item : _items)
    if (item) item->RefreshQuestInfo();
}

// The refresh follows the collection so that the entries show the state after it.
void UIDailyQuest::OnQuestHandler(const cfg::Game::DRQuest& obj) {
  if (_quest) _quest->CollectQuest(obj.Id());
  RefreshQuests();
}

engine::Routine UIDailyQuest::Reveal(size_t shown) {
  // The routine keeps its own copy of the handles across its waits, so the indexes below `shown`
  // stay valid whatever becomes of the member list.
  const std::vector<engine::Ref<QuestItem>> items = _items;
  for (const engine::Ref<QuestItem>& item : items)
    if (item) item->gameObject()->SetActive(false);
  for (size_t i = 0; i < shown; ++i) {
    // The entries are the window's own objects: a Ref reads null once one has gone.
    QuestItem* item = items[i].Get();
    if (!item) continue;
    engine::Transform* t = item->transform();
    t->SetLocalScale({1, 0, 1});
    // Growth outlasts the stagger, so neighbours overlap by about 0.03 s: the third entry starts
    // at about 0.14 s, while the second is still growing until about 0.17 s.
    engine::TweenScale(t, engine::Vec3{1, 1, 1}, kGrowSeconds);
    item->gameObject()->SetActive(true);
    co_await engine::WaitSeconds{kStaggerSeconds};
  }
}

}  // namespace game
