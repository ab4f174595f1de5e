/*
 * Chooses the icon from the ticket count at the moment of each refresh. OnEnable subscribes and
 * also refreshes once, since tickets may have changed while the component was disabled and heard
 * no events. OnDisable ends the subscription, as the handler holds a bare pointer to this
 * component.
 */
#include "app/AdOrTick.h"

#include "app/ADEvent.h"
#include "app/IApp.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(AdOrTick) {}

void AdOrTick::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "ImgAd", ImgAd);
  engine::Field(v, "SprAd", SprAd);
  engine::Field(v, "SprTick", SprTick);
}

void AdOrTick::OnEnable() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _adEvents = core->Events().Subscribe<ADEvent>(engine::EventBus::kDefaultChannel,
                                                  [this](const ADEvent& event) {
                                                    if (event.Status == ADStatus::GIVEN)
                                                      RefreshIcon();
                                                  });
  RefreshIcon();
}

void AdOrTick::OnDisable() { _adEvents.Unsubscribe(); }

void AdOrTick::RefreshIcon() {
  engine::Image* image = ImgAd.Get();
  if (!image) return;
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IApp* app = core ? core->Get<IApp>() : nullptr;
  // Without the app service the count is 0, so the ad picture shows; a single ticket is enough for
  // the other.
  const int tickets = app ? app->ADTicket() : 0;
  image->sprite = tickets < 1 ? SprAd : SprTick;
}

}  // namespace game
