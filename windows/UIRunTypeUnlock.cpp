/*
 * Puts a yes/no question to the player as an awaitable bool window. OpenSync hands the caller a
 * task, and either button settles it through Answer before closing the window. The yes path then
 * also replaces the saved run.
 */
#include "windows/UIRunTypeUnlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/MenuManager.h"
#include "run/SaveManager.h"

namespace game {

PD_REGISTER_WINDOW(UIRunTypeUnlock);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIRunTypeUnlock::PrefabPath};
}  // namespace

UIRunTypeUnlock::UIRunTypeUnlock() : UIAnswerWindow<bool>(false) {}

void UIRunTypeUnlock::Bind(VariableBinder& b) {
  UIAnswerWindow<bool>::Bind(b);
  b("m_EventBoxAnimation", m_EventBoxAnimation);
  b("m_YesButton", m_YesButton);
  b("m_NoButton", m_NoButton);
  b("m_Message", m_Message);
}

engine::Task<bool> UIRunTypeUnlock::OpenSync() {
  return UIAnswerWindow<bool>::OpenSync<UIRunTypeUnlock>({}, false);
}

void UIRunTypeUnlock::DoAwake() {
  UIAnswerWindow<bool>::DoAwake();
  if (engine::Button* yes = m_YesButton.Get()) yes->onClick.AddListener([this] { OnYesClick(); });
  if (engine::Button* no = m_NoButton.Get()) no->onClick.AddListener([this] { OnNoClick(); });
}

void UIRunTypeUnlock::OnYesClick() {
  // When Answer returns false the press ends here, so the deletion, the close and the load below
  // follow only an accepted yes.
  if (!Answer(true)) return;
  SaveManager::DeleteSave(0);
  Close();
  // Looked up after slot 0 is deleted; in a world without a MenuManager the slot is still gone but
  // no game loads.
  if (MenuManager* title = engine::World::FindObjectOfType<MenuManager>()) title->LoadGame();
}

void UIRunTypeUnlock::OnNoClick() {
  Answer(false);
  Close();
}

}  // namespace game
