// What the three store-card popups share: the back button, its callback and the click block.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class CanvasGroup;
class ContentSizeFitter;
}  // namespace engine

namespace game {

class VariableBinder;

/// Base of UIStoreCard, UIStoreCardCarving and UIStoreCardSimple: a blocking window that shows one
/// full card over the game until its back button is pressed. Opened by the item context menu and
/// the item atlas through the window manager; items can't be dragged or clicked while one is open
/// (its UIName stands in the run director's click-block list from its creation to its
/// destruction).
class StoreCardWindow : public CUIBehaviour {
 public:
  void Bind(VariableBinder& b) override;

  /// The back button: closes the window, puts the context menu back to no menu and runs the
  /// callback given to GetCard, if any.
  void OnClick();

  engine::Ref<engine::Button> m_Button;

 protected:
  void DoAwake() override;
  void DoDestroy() override;

  /// Lays the card out unseen: transparent while first the property block and then the whole
  /// content are fitted, one frame end each, and visible after the third frame end. Started on
  /// the window, which it does not outlive.
  void StartFlash(engine::Ref<engine::CanvasGroup> canvasGroup,
                  engine::Ref<engine::ContentSizeFitter> cardProperties,
                  engine::Ref<engine::ContentSizeFitter> contentSizeFitter);

  /// Run by the back button after the window closed.
  std::function<void()> _backButtonPressed;

 private:
  static engine::Routine Flash(engine::Ref<engine::CanvasGroup> canvasGroup,
                               engine::Ref<engine::ContentSizeFitter> cardProperties,
                               engine::Ref<engine::ContentSizeFitter> contentSizeFitter);
};

}  // namespace game
