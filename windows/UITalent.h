// The talent tree window: 48 recycled rows of talents, the information panel and the guide step
// that points at the first talent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/DRTalent.h"
#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"
#include "windows/RowItem.h"

namespace engine {
class Button;
class GameObject;
class LoopListView;
class RectTransform;
}  // namespace engine

namespace game {

class IAD;
class IApp;
class IGuide;
class IQuest;
class ITable;
class ITalent;
class IUI;
class PanelTalentInfo;
class TalentIconInfo;
class TalentItem;

/// Opened by the title's talent button, without arguments; not blocking. At its first frame it
/// builds one row per normal talent of the talent table (in table order; rows 5, 11, 17, ...
/// also carry legend talents 0, 1, 2, ...), starts the list with 48 rows (rows without a talent
/// show nothing) scrolled to the row three above the last collected normal talent, opens the
/// tutorial pop-up while the talent hand guide is at step 1, and shows guide step 102 over the
/// first talent while step 101 is the one shown last.
///
/// A tapped talent completes guide step 102, ends the hand guide (step 1 becomes 2) and opens the
/// information panel beside it: below it with the upward arrow when the talent lies in the upper
/// half of the screen, above it with the downward arrow otherwise. A claim refreshes every row.
/// Closing ends the hand guide too, fades the title back in, and every third closing in the process
/// shows the interstitial ad "InstAdCloseTalent".
class UITalent final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UITalent.prefab";
  static constexpr int MAX_ROW_COUNT = 48;
  static constexpr int LEGEND_PER_NORMAL = 6;
  static constexpr const char* kGuideText =
      "Each mode unlocks a talent when it passes each floor for the first time";
  static constexpr const char* kTutorialKey = "TUTORIAL_TALENT_1";
  static constexpr const char* kCloseAd = "InstAdCloseTalent";
  /// Below a talent in the upper half, above one in the lower half (reference pixels).
  static constexpr float kPanelBelow = 220;
  static constexpr float kPanelAbove = 350;

  std::string UIName() const override { return "UITalent"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// Closings of the window in this process.
  static int32_t CloseTalentTimes;

  /// The close button's action.
  void OnCloseClick();
  /// A talent's tap (see the class comment).
  void OnTalentClick(TalentItem* item);
  /// Refreshes every row in view, after a claim.
  void RefreshAll();

  const std::vector<RowData>& rows() const { return _data; }
  engine::RectTransform* guideTarget() const { return _guideTargetTrans.Get(); }

  engine::Ref<engine::Button> m_BtnClose;
  engine::Ref<engine::LoopListView> m_ScrollView;
  engine::Ref<TalentIconInfo> m_TalentIcon;
  engine::Ref<PanelTalentInfo> m_PanelTalentInfo;
  engine::Ref<engine::GameObject> m_RowItem;
  engine::Ref<engine::GameObject> m_hand;
  engine::Ref<engine::RectTransform> m_GuidePos;

 protected:
  void DoAwake() override;
  void DoStart() override;

 private:
  void BuildRows();
  engine::RectTransform* ProvideRow(engine::LoopListView& list, int index);
  void AskForGuide();
  /// Step 1 of the hand guide becomes 2.
  void EndHandGuide();

  ITalent* _talent = nullptr;
  ITable* _table = nullptr;
  IApp* _app = nullptr;
  IUI* _ui = nullptr;
  IGuide* _guide = nullptr;
  IQuest* _quest = nullptr;
  IAD* _ad = nullptr;
  std::vector<cfg::Game::DRTalent> _normalTalents;
  std::vector<cfg::Game::DRTalent> _legendTalents;
  std::vector<RowData> _data;
  engine::Ref<engine::RectTransform> _guideTargetTrans;
};

}  // namespace game
