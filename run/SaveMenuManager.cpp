/*
 * Lists the saved runs and closes the menu again once its box has been switched off. The list is
 * built in one pass at the first frame: each slot with a file gets a row, and ShowSaveSlot sorts
 * it in among the rows already there. Closing is split between two methods because the animation
 * takes time: EndEvent sets finished and starts it, and OnFrame polls the box until it is
 * inactive, then calls CloseWindow.
 */
#include "run/SaveMenuManager.h"

#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/Texture.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/RectTransform.h"
#include "framework/IUI.h"
#include "progression/MenuManager.h"
#include "progression/OptionsSaveManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/SaveSlot.h"
#include "run/Singleton.h"

namespace game {

namespace {
const engine::ContentName kOutState{engine::ContentKind::AnimatorState, "Out"};

// A check that fails counts as no file: the slot gets no row, and the loop in OnFirstFrame goes on
// to the next.
bool SlotFileExists(int32_t slot) {
  try {
    return engine::SaveFile::Exists(SaveManager::SettingsOf(slot));
  } catch (const engine::SaveError& e) {
    engine::Log::Warn("SaveMenuManager: slot " + std::to_string(slot) +
                      " can't be asked for: " + e.what());
    return false;
  }
}

// Null for a child of the list that holds no SaveSlot, so the sort can pass over it.
SaveSlot* SlotOf(engine::Transform* row) {
  return row ? row->gameObject()->GetComponentInChildren<SaveSlot>(true) : nullptr;
}
}  // namespace

PD_REGISTER_COMPONENT(SaveMenuManager) {
  engine::TypeRegistry::Method<SaveMenuManager>("EndEvent", &SaveMenuManager::EndEvent);
}

void SaveMenuManager::OnFirstFrame() {
  // Ascending order matters: ShowSaveSlot leaves a row behind those of equal time, so ties end up
  // in slot order.
  for (int32_t slot = 0; slot <= Singleton::kLastSaveSlot; ++slot) {
    if (!SlotFileExists(slot)) continue;
    // Each row on its own: whatever goes wrong with one slot never hides the others.
    try {
      ShowSaveSlot(slot);
    } catch (const std::exception& e) {
      engine::Log::Error("SaveMenuManager: the row of slot " + std::to_string(slot) +
                         " could not be filled: " + e.what());
    }
  }
  // Has to follow the loop, because the new rows count as children. With one fixed child, no saves
  // give 1 and the text shows; one save gives 2 and it hides.
  if (noSavesText) noSavesText->SetActive(!saveSlotsParent || saveSlotsParent->childCount() < 2);
}

void SaveMenuManager::ShowSaveSlot(int32_t slot) {
  if (!saveSlotPrefab || !saveSlotsParent) {
    engine::Log::Warn("SaveMenuManager: no row template or list parent; slot " +
                      std::to_string(slot) + " is not listed");
    return;
  }
  engine::GameObject* row =
      engine::Instantiate(*saveSlotPrefab, engine::Vec3{0, 0, 0}, 0.0f, saveSlotsParent.Get());
  if (!row) return;
  row->transform()->SetLocalPosition({0, 0, 0});
  if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  SaveSlot* added = SlotOf(row->transform());
  if (!added) {
    engine::Log::Warn("SaveMenuManager: the row template has no SaveSlot");
    return;
  }
  // A row without a picture is still this slot's row: its buttons must act on this slot.
  added->SetStuff(SaveManager::LoadImage(slot), slot);
  // Needs the dateTime SetStuff has just read. With rows of times 9 and 5, a new 7 stops at the 5
  // and takes its index, giving 9, 7, 5. The new row meets itself here too, but is not older than
  // itself, so without an older row it stays where it is.
  for (size_t i = 0; i < saveSlotsParent->childCount(); ++i) {
    const SaveSlot* other = SlotOf(saveSlotsParent->GetChild(i));
    if (other && other->dateTime < added->dateTime) {
      row->transform()->SetSiblingIndex(int(i));
      break;
    }
  }
}

void SaveMenuManager::EndEvent() {
  if (finished) return;
  finished = true;
  if (engine::Animator* box = eventBoxAnimator.Get()) box->Play(kOutState);
  if (Singleton* s = Singleton::Instance()) s->showingOptions = false;
  if (auto* gm = engine::World::FindObjectOfType<GameManager>()) gm->SetAllItemColliders(true);
  if (auto* title = engine::World::FindObjectOfType<MenuManager>()) title->FadeIn();
}

void SaveMenuManager::OnFrame() {
  // finished stays true after the close, so closed_ is what keeps CloseWindow from running again
  // on later frames.
  if (closed_ || !finished) return;
  // Without a box there is no animation to wait for.
  if (eventBoxAnimator && eventBoxAnimator->gameObject()->activeInHierarchy()) return;
  CloseWindow();
}

void SaveMenuManager::CloseWindow() {
  closed_ = true;
  if (OptionsSaveManager* options = OptionsSaveManager::Find()) options->SaveOptions();
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (IUI* ui = core ? core->Get<IUI>() : nullptr)
    ui->CloseUI("UISave");
  else
    engine::Log::Warn("SaveMenuManager: no window manager to close the menu");
}

void SaveMenuManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "saveSlotPrefab", saveSlotPrefab);
  engine::Field(v, "saveSlotsParent", saveSlotsParent);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
  engine::Field(v, "noSavesText", noSavesText);
  engine::Field(v, "finished", finished, engine::kRunTimeOnly);
}

}  // namespace game
