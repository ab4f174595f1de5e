// The daily quests window: each quest's progress and reward, and collecting the finished ones.
#pragma once

#include <string>
#include <vector>

#include "app/DRQuest.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class IQuest;
class QuestItem;

/// Opened without arguments by the title's quests button. Its template holds the entries
/// (QuestItem, anywhere under m_Container); the first frame gives them the quest service's
/// quests in order (entries beyond the last quest stay hidden) and reveals them one after the
/// other: each grows from no height to its own in 0.1 s, 0.07 s after the one before. A
/// finished quest's claim button collects its diamonds and every entry refreshes. Closed by its
/// close button.
class UIDailyQuest final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIDailyQuest.prefab";
  std::string UIName() const override { return "UIDailyQuest"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  void RefreshQuests();
  /// An entry's claim: collects the quest, then refreshes every entry.
  void OnQuestHandler(const cfg::Game::DRQuest& obj);

  const std::vector<engine::Ref<QuestItem>>& items() const { return _items; }

  engine::Ref<engine::Button> m_CloseButton;
  engine::Ref<engine::GameObject> m_Container;
  /// A text of the template; not written.
  engine::Ref<engine::Label> m_TicketText;

 protected:
  void DoAwake() override;
  void DoStart() override;

 private:
  engine::Routine Reveal(size_t shown);

  IQuest* _quest = nullptr;
  std::vector<engine::Ref<QuestItem>> _items;
};

}  // namespace game
