#include "windows/UIStoreDescription.h"

#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "run/GameManager.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIStoreDescription::PrefabPath};
}  // namespace

namespace {
// The open window, if any.
UIStoreDescription* _uiStoreDescription = nullptr;
}  // namespace

PD_RESET_WITH_ENGINE(UIStoreDescription) { _uiStoreDescription = nullptr; }

// Taps reach this window through the item model, and the run director hides the card and finds
// the described item through its own hooks: both lie below the windows.
[[maybe_unused]] const bool kTapsShowHere = [] {
  Item2::showDescription = &UIStoreDescription::ShowDescription;
  GameManager::hideDescription = &UIStoreDescription::HideDescription;
  GameManager::describedItem = &UIStoreDescription::CurrentItem;
  return true;
}();

ItemMovement* UIStoreDescription::CurrentItem() {
  return _uiStoreDescription ? _uiStoreDescription->currentItem() : nullptr;
}

bool UIStoreDescription::ShowDescription(ItemMovement* item) {
  if (!_uiStoreDescription) {
    IUI* ui = WindowManager();
    if (!ui) return false;
    _uiStoreDescription = ui->GetUI<UIStoreDescription>(ui->OpenUI<UIStoreDescription>());
    if (!_uiStoreDescription) {
      engine::Log::Error("UIStoreDescription: the window did not open, so no description shows");
      return false;
    }
    engine::GameObject* canvas = engine::World::FindWithTag("SecondaryCanvas");
    _uiStoreDescription->PlaceUnder(canvas ? canvas->transform() : nullptr);
  }
  return _uiStoreDescription->ShowOrConfirm(item, true);
}

void UIStoreDescription::HideDescription() {
  if (_uiStoreDescription) _uiStoreDescription->HideDesc();
}

void UIStoreDescription::DoDestroy() {
  StoreDescriptionWindow::DoDestroy();
  if (_uiStoreDescription == this) _uiStoreDescription = nullptr;
}

}  // namespace game
