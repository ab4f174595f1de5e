/*
 * Shows a ticket count and starts the offers placed under a container. DoAwake subscribes to
 * EventTick, DoStart sets up the offers and draws the first count, and each later event draws it
 * again through ShowTickets. The subscription lasts until DoDestroy.
 */
#include "windows/UITick.h"

#include "app/EventTick.h"
#include "app/IApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "windows/TickItem.h"

namespace game {

PD_REGISTER_WINDOW(UITick);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UITick::PrefabPath};
}  // namespace

void UITick::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
}

void UITick::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_CloseButton", m_CloseButton);
  b("m_Container", m_Container);
  b("m_TicketText", m_TicketText);
}

void UITick::DoAwake() {
  CUIBehaviour::DoAwake();
  if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { Close(); });
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _tickEvents = core->Events().Subscribe<EventTick>(engine::EventBus::kDefaultChannel,
                                                      [this](const EventTick&) { ShowTickets(); });
}

void UITick::DoStart() {
  CUIBehaviour::DoStart();
  // Booked before the offers' Init below, so the play time is already up to date when they set
  // themselves up.
  if (_app) _app->SaveLifeTime(false);
  if (engine::GameObject* container = m_Container.Get()) {
    engine::Transform* parent = container->transform();
    // Only direct children are visited, and a child without a TickItem is skipped.
    for (size_t i = 0; i < parent->childCount(); ++i)
      if (auto* offer = parent->GetChild(i)->gameObject()->GetComponent<TickItem>()) offer->Init();
  }
  ShowTickets();
}

void UITick::DoDestroy() {
  // The callback captures this window, so it has to be dropped before the window goes away.
  _tickEvents.Unsubscribe();
  CUIBehaviour::DoDestroy();
}

// The count is read from the app service each time, not from the event, so the same method serves
// the first display and every update.
void UITick::ShowTickets() {
  if (m_TicketText && _app) m_TicketText->text = std::to_string(_app->ADTicket());
}

}  // namespace game
