/*
 * Shows the talent tree as a recycled list of rows and opens an info panel for a tapped talent.
 * BuildRows turns the table into row data, ProvideRow fills list items from it on request, and
 * OnTalentClick places the panel, whose callback leads to RefreshAll. The guide needs the first
 * row's frame, which ProvideRow records, so DoStart asks for the guide only after the list is set
 * up. Closing also moves the hand guide on and counts towards an interstitial ad.
 */
#include "windows/UITalent.h"

#include <algorithm>
#include <any>
#include <string>

#include "app/IAD.h"
#include "app/IApp.h"
#include "app/IGuide.h"
#include "app/IQuest.h"
#include "app/ITable.h"
#include "app/ITalent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/render/Camera.h"
#include "engine/service/Injector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "presentation/LanguageManager.h"
#include "progression/MenuManager.h"
#include "progression/VectorUtils.h"
#include "windows/LegendTalentItem.h"
#include "windows/PanelTalentInfo.h"
#include "windows/TalentIconInfo.h"
#include "windows/TalentItem.h"
#include "windows/UITutorialPopup.h"

namespace game {

PD_REGISTER_WINDOW(UITalent);

// Static, so the count carries over from one opening of the window to the next.
int32_t UITalent::CloseTalentTimes = 0;

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UITalent::PrefabPath};
constexpr const char* kRowTemplate = "RowItem";
constexpr int32_t kHandGuideShown = 1;
constexpr int32_t kHandGuidePassed = 2;
constexpr int kRowsAboveLastCollected = 3;
}  // namespace

void UITalent::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_talent, "_talent");
  in(_table, "_table");
  in(_app, "_app");
  in(_ui, "_ui");
  in(_guide, "_guide");
  in(_quest, "_quest");
  in(_ad, "_ad");
}

void UITalent::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_BtnClose", m_BtnClose);
  b("m_ScrollView", m_ScrollView);
  b("m_TalentIcon", m_TalentIcon);
  b("m_PanelTalentInfo", m_PanelTalentInfo);
  b("m_RowItem", m_RowItem);
  b("m_hand", m_hand);
  b("m_GuidePos", m_GuidePos);
}

void UITalent::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::Button* close = m_BtnClose.Get())
    close->onClick.AddListener([this] { OnCloseClick(); });
  if (PanelTalentInfo* panel = m_PanelTalentInfo.Get()) panel->gameObject()->SetActive(false);
}

void UITalent::DoStart() {
  CUIBehaviour::DoStart();
  // Comes before InitListView, because ProvideRow reads the data built here.
  BuildRows();
  if (engine::LoopListView* list = m_ScrollView.Get()) {
    list->InitListView(MAX_ROW_COUNT,
                       [this](engine::LoopListView& l, int index) { return ProvideRow(l, index); });
    const int last = _talent ? _talent->MaxNormalTalent() : 0;
    // Leaves some rows visible above the last collected talent: 10 scrolls to cell 7, while 2
    // would give -1 and is held at 0.
    list->ScrollToCell(std::max(last - kRowsAboveLastCollected, 0));
  } else {
    engine::Log::Error("UITalent: the template has no list view; no talent shows");
  }
  if (_app && _app->TalentHandGuideProg() == kHandGuideShown && _ui)
    _ui->OpenUI<UITutorialPopup>({std::any(LanguageManager::TextOf(kTutorialKey))});
  AskForGuide();
}

void UITalent::BuildRows() {
  _normalTalents.clear();
  _legendTalents.clear();
  _data.clear();
  const cfg::Game::DTTalent* table = _table ? _table->GetDataTable<cfg::Game::DTTalent>() : nullptr;
  if (!table) {
    engine::Log::Error("UITalent: no talent table; the tree is empty");
    return;
  }
  for (const cfg::Game::DRTalent& row : table->DataList())
    (row.TalentType() == cfg::Game::TalentType::Legend ? _legendTalents : _normalTalents)
        .push_back(row);
  TalentIconInfo* icons = m_TalentIcon.Get();
  for (size_t i = 0; i < _normalTalents.size(); ++i) {
    RowData data;
    data.Index = int(i);
    data.Normal = _normalTalents[i];
    // The last row of each full group of LEGEND_PER_NORMAL normal talents also carries a legend
    // talent, as long as there are any left. With a group size of 5, rows 4, 9 and 14 would take
    // legends 0, 1 and 2.
    if (i % LEGEND_PER_NORMAL == LEGEND_PER_NORMAL - 1 &&
        i / LEGEND_PER_NORMAL < _legendTalents.size())
      data.Legend = _legendTalents[i / LEGEND_PER_NORMAL];
    // Without the icon set the rows are still built, just without sprites.
    if (icons) {
      data.NormalSprite = icons->IconOf(data.Normal->StatType());
      if (data.Legend) data.LegendSprite = icons->IconOf(data.Legend->StatType());
    }
    _data.push_back(std::move(data));
  }
}

engine::RectTransform* UITalent::ProvideRow(engine::LoopListView& list, int index) {
  // The list is told MAX_ROW_COUNT whatever the table holds, so an index past the built data gets
  // null instead of a row.
  if (index < 0 || index >= MAX_ROW_COUNT || index >= int(_data.size())) return nullptr;
  engine::RectTransform* item = list.NewListViewItem(kRowTemplate);
  if (!item) return nullptr;
  engine::GameObject* object = item->gameObject();
  object->SetName(kRowTemplate + std::to_string(index));
  object->SetActive(true);
  RowItem* row = object->GetComponent<RowItem>();
  if (!row) {
    engine::Log::Error("UITalent: the row template has no RowItem");
    return item;
  }
  row->SetData(_data[size_t(index)], [this](TalentItem* node) { OnTalentClick(node); });
  // Only row 0 supplies the guide's target; until it has been provided, AskForGuide returns
  // without doing anything.
  if (index == 0)
    if (TalentItem* normal = row->normalTalent.Get())
      if (engine::Image* frame = normal->frame.Get()) _guideTargetTrans = frame->rectTransform();
  return item;
}

void UITalent::AskForGuide() {
  engine::RectTransform* target = _guideTargetTrans.Get();
  if (!_guide || !target || _guide->TutorialGuideID() != int32_t(GuideID::TalentGuide101)) return;
  engine::GameObject* root = gameObject();
  engine::Canvas* canvas = root ? root->GetComponentInParent<engine::Canvas>() : nullptr;
  // Stays at zero when the template has no guide position; the guide is still requested.
  engine::Vec3 point{};
  if (engine::RectTransform* pos = m_GuidePos.Get())
    point = VectorUtils::ConvertToScreenPoint(canvas, pos->transform()->position());
  _guide->TalentGuide(int32_t(GuideID::TalentGuide102), canvas, target, GuideType::Rect, kGuideText,
                      point);
}

// Moves the progress from 1 to 2 and leaves any other value alone, so both a talent tap and the
// close button may call it.
void UITalent::EndHandGuide() {
  if (_app && _app->TalentHandGuideProg() == kHandGuideShown)
    _app->TalentHandGuide(kHandGuidePassed);
}

void UITalent::OnTalentClick(TalentItem* item) {
  if (!item || !item->DrTalent()) return;
  if (_guide) _guide->HideGuide(int32_t(GuideID::TalentGuide102));
  EndHandGuide();
  if (RowItem* row = item->gameObject()->GetComponentInParent<RowItem>()) row->CheckHand();
  PanelTalentInfo* panel = m_PanelTalentInfo.Get();
  if (!panel) return;
  const engine::Camera* camera = _ui ? _ui->UICamera() : nullptr;
  engine::Vec2 screen =
      engine::RectTransform::WorldToScreenPoint(camera, item->transform()->position());
  // The panel opens towards the middle of the screen. On a screen 1000 high, a node at 700 counts
  // as upper: the up arrow shows and the panel moves down by kPanelBelow. A node at 300, or at
  // exactly 500, gets the down arrow and a panel raised by kPanelAbove.
  const bool upper = screen.y > float(engine::Screen::height()) * 0.5f;
  if (engine::GameObject* up = panel->ArrowUp.Get()) up->SetActive(upper);
  if (engine::GameObject* down = panel->ArrowDown.Get()) down->SetActive(!upper);
  screen.y += upper ? -kPanelBelow : kPanelAbove;
  TalentIconInfo* icons = m_TalentIcon.Get();
  // Copied, so what the panel is given does not depend on the tapped node keeping its talent.
  const cfg::Game::DRTalent talent = *item->DrTalent();
  panel->SetInfo(talent, icons ? icons->IconOf(talent.StatType()) : nullptr,
                 [this](const cfg::Game::DRTalent&) { RefreshAll(); });
  // Placed once shown: an inactive rect takes its place from its layout when it wakes.
  panel->transform()->SetPosition(engine::RectTransform::ScreenToWorldPoint(camera, screen));
}

void UITalent::RefreshAll() {
  engine::LoopListView* list = m_ScrollView.Get();
  if (!list) return;
  // Only rows now on screen are refreshed; the others receive their data through ProvideRow when
  // the list asks for them.
  for (int index : list->ShownIndices())
    if (engine::RectTransform* item = list->ShownItem(index))
      if (RowItem* row = item->gameObject()->GetComponent<RowItem>()) row->RefreshRow();
}

void UITalent::OnCloseClick() {
  EndHandGuide();
  Close();
  if (MenuManager* title = engine::World::FindObjectOfType<MenuManager>()) title->FadeIn();
  ++CloseTalentTimes;
  // The count is raised first, so closes 1 and 2 pass without an ad and closes 3, 6 and 9 ask for
  // one.
  if (CloseTalentTimes % 3 == 0) {
    if (_ad)
      _ad->ShowInterstitialAD(kCloseAd);
    else
      engine::Log::Warn("UITalent: no ad service for the interstitial ad");
  }
}

}  // namespace game
