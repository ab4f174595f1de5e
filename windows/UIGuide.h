// The guide window: the overlay panel, its hands and its message bubble.
#pragma once

#include <cstdint>
#include <string>

#include "app/IGuide.h"
#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class GuideBehaviour;

/// Opened once by the guide service at its start and kept open; its template sorts it above the
/// other windows. At its first frame it hides the panel and the sliding hand, so nothing shows
/// or catches taps until a step is shown. Not blocking; no bus handlers.
class UIGuide final : public CUIBehaviour, public IGuideWindow {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIGuide.prefab";
  std::string UIName() const override { return "UIGuide"; }

  void Bind(VariableBinder& b) override;

  /// Shows the panel over the target, moves the bubble to `msgScreenPoint` (converted into the
  /// window canvas's space), writes the text, and shows the bubble only for a text.
  void ShowGuide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType,
                 const std::string& message, engine::Vec3 msgScreenPoint) override;
  void ShowGuide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType);
  /// Shows the panel over the target without touching the bubble.
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType);
  /// The same, the hole growing from `scale` times its size over `time` seconds.
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType,
             float scale, float time);
  /// Hides the panel and shows the sliding hand.
  void Guide101();
  /// Hides the sliding hand, the panel and the bubble.
  void HideGuide(int32_t guideID) override;

  engine::Ref<GuideBehaviour> m_GuidePanel;
  engine::Ref<engine::GameObject> m_HandSlide;
  engine::Ref<engine::GameObject> m_HandTip;
  engine::Ref<engine::Label> m_MsgText;
  engine::Ref<engine::GameObject> m_MsgContent;

 protected:
  void DoStart() override;

 private:
  void ShowPanel(bool shown);
};

}  // namespace game
