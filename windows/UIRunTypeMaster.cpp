/*
 * Lists the run types, shows the record and description of the selected one, and starts a run.
 * Each item is a copy of one template and reports its selection through a callback. An unlocked
 * choice is stored in the shared run settings at once, so the start button passes no run type and
 * just asks the main menu's selector to start. Locked types can be looked at but are not stored.
 */
#include "windows/UIRunTypeMaster.h"

#include "app/IApp.h"
#include "app/RunTypeMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/service/Injector.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ExtraTime.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/CostumeSelector.h"
#include "progression/RunType.h"
#include "progression/RunTypeSelector.h"
#include "run/Singleton.h"
#include "windows/RunTypeItem.h"
#include "windows/RunTypeRes.h"
#include "windows/UIMainMenu.h"

namespace game {

PD_REGISTER_WINDOW(UIRunTypeMaster);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIRunTypeMaster::PrefabPath};
}  // namespace

void UIRunTypeMaster::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_ui, "_ui");
}

void UIRunTypeMaster::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_RunTypes", m_RunTypes);
  b("m_ContentDec", m_ContentDec);
  b("m_RunTypeParents", m_RunTypeParents);
  b("m_RunTypeItem", m_RunTypeItem);
  b("m_BackButton", m_BackButton);
  b("m_StartButton", m_StartButton);
  b("m_RecordText", m_RecordText);
}

void UIRunTypeMaster::DoAwake() {
  CUIBehaviour::DoAwake();
  if (m_StartButton) m_StartButton->onClick.AddListener([this] { OnStartClick(); });
  if (m_BackButton) m_BackButton->onClick.AddListener([this] { OnBackClick(); });
}

void UIRunTypeMaster::DoStart() {
  // The three parts are needed together. If one is missing the list stays empty, but the back
  // button still works since its listener was added in DoAwake.
  if (!m_RunTypes || !m_RunTypeItem || !m_RunTypeParents) {
    engine::Log::Error(UIName() + ": the template lacks its list, item or container");
    return;
  }
  RunTypeItem* first = nullptr;
  for (const auto& runType : m_RunTypes->RunTypes) {
    engine::GameObject* copy = engine::Instantiate(m_RunTypeItem.Get(), std::nullopt, std::nullopt,
                                                   m_RunTypeParents->transform());
    if (!copy) continue;
    copy->transform()->SetLocalPosition({0, 0, 0});
    // Activated explicitly, so a template kept inactive still gives visible entries.
    copy->SetActive(true);
    auto* item = copy->GetComponent<RunTypeItem>();
    if (!item) continue;
    item->SetRuneType(runType, [this](const std::shared_ptr<RunType>& chosen, bool locked) {
      OnRunTypeSelected(chosen, locked);
    });
    // Remembers the first copy that really has an item component, which need not be the first run
    // type in the list.
    if (!first) first = item;
  }
  // Selected after the loop, when the whole list has been built.
  if (first) first->SetSel();
}

void UIRunTypeMaster::OnRunTypeSelected(const std::shared_ptr<RunType>& runType, bool locked) {
  if (!runType) return;
  // The ID is cast straight to RunTypeMenu, so the IDs in the content must match that enum's
  // values.
  if (m_RecordText && _app)
    m_RecordText->text =
        ExtraTime::FormatHMS_Unit(_app->GetRunTypeRecord(static_cast<RunTypeMenu>(runType->ID)));
  // Choosing unlocked A and then locked B leaves A in the settings while the texts show B. Hiding
  // the start button below keeps the player from starting A by mistake.
  if (!locked)
    if (Singleton* settings = Singleton::Instance()) settings->runType = runType;
  if (m_StartButton) m_StartButton->gameObject()->SetActive(!locked);
  // The description is written for locked types too, together with what unlocks them.
  RunTypeSelector::SetTextToBox(
      m_ContentDec.Get(),
      RunTypeSelector::GetText(runType, false, locked, runType->requiredToUnlock));
}

void UIRunTypeMaster::OnStartClick() {
  // The main-menu window has to be open, because its costume selector does the starting. Without
  // it the error is logged and this window closes all the same.
  UIMainMenu* menu = _ui ? _ui->GetUI<UIMainMenu>() : nullptr;
  if (menu && menu->m_CostumeSelector)
    menu->m_CostumeSelector->StartGame();
  else
    engine::Log::Error(UIName() + ": no main-menu window with a character selector to start from");
  Close();
}

void UIRunTypeMaster::OnBackClick() { Close(); }

}  // namespace game
