/*
 * Keeps at most one description layer open and routes item taps to it through a hook in the item
 * model. The static functions work on one file-level pointer, which ShowDescription fills and
 * DoDestroy clears.
 */
#include "windows/UIStoreDescriptionLayer.h"

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "framework/IUI.h"
#include "items/Item2.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIStoreDescriptionLayer::PrefabPath};
}  // namespace

namespace {
// The open layer, if any.
UIStoreDescriptionLayer* _uiStoreDescription = nullptr;
}  // namespace

PD_RESET_WITH_ENGINE(UIStoreDescriptionLayer) { _uiStoreDescription = nullptr; }

// Taps reach this layer through the item model, which lies below the windows.
[[maybe_unused]] const bool kTapsShowHere = [] {
  // Set during static initialisation, so the hook is in place before any window opens.
  Item2::showDescriptionLayer = &UIStoreDescriptionLayer::ShowDescription;
  return true;
}();

ItemMovement* UIStoreDescriptionLayer::CurrentItem() {
  return _uiStoreDescription ? _uiStoreDescription->currentItem() : nullptr;
}

bool UIStoreDescriptionLayer::ShowDescription(ItemMovement* item, engine::Transform* parent) {
  if (!_uiStoreDescription) {
    IUI* ui = WindowManager();
    if (!ui) return false;
    _uiStoreDescription = ui->GetUI<UIStoreDescriptionLayer>(ui->OpenUI<UIStoreDescriptionLayer>());
    if (!_uiStoreDescription) {
      engine::Log::Error(
          "UIStoreDescriptionLayer: the window did not open, so no description shows");
      return false;
    }
    // Runs only for a layer opened by this call; while a layer is open, a different parent has no
    // effect.
    _uiStoreDescription->PlaceUnder(parent);
  }
  return _uiStoreDescription->ShowOrConfirm(item, false);
}

void UIStoreDescriptionLayer::HideDescription() {
  if (_uiStoreDescription) _uiStoreDescription->HideDesc();
}

void UIStoreDescriptionLayer::CloseDescription() {
  if (!_uiStoreDescription) return;
  // The static pointer is not cleared here; DoDestroy does that when the layer goes.
  if (IUI* ui = WindowManager()) ui->CloseUI<UIStoreDescriptionLayer>();
}

void UIStoreDescriptionLayer::DoDestroy() {
  StoreDescriptionWindow::DoDestroy();
  // The comparison keeps a dying layer from clearing a pointer that already names another one.
  if (_uiStoreDescription == this) _uiStoreDescription = nullptr;
}

}  // namespace game
