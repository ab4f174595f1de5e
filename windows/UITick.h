// The ad-ticket window: the tickets held, and the offers and daily tasks that grant more.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class IApp;

/// Opened without arguments by the title's ticket button and the currency bar. At its first
/// frame it books the play time so far (the play-time task counts it), sets up every offer
/// (TickItem) of m_Container's children in order and shows the tickets held, kept up to date
/// from "EventTick" while it is open. Closed by its close button.
class UITick final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UITick.prefab";
  std::string UIName() const override { return "UITick"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  engine::Ref<engine::Button> m_CloseButton;
  engine::Ref<engine::GameObject> m_Container;
  engine::Ref<engine::Label> m_TicketText;

 protected:
  void DoAwake() override;
  void DoStart() override;
  void DoDestroy() override;

 private:
  void ShowTickets();

  IApp* _app = nullptr;
  engine::EventSubscription _tickEvents;
};

}  // namespace game
