// The tap handler of a close-by-mask window's mask.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class UIEntity;

/// Added by the UI kit on the mask of a window opened with close-by-mask: a tap (click) on the
/// mask closes the window it belongs to.
class UIMask final : public Component, public IPointerClickHandler {
 public:
  void SetWindow(std::weak_ptr<UIEntity> window) { window_ = std::move(window); }
  void OnPointerClick(PointerEventData& e) override;

 private:
  std::weak_ptr<UIEntity> window_;
};

}  // namespace engine
