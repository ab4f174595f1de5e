/*
 * Shows and hides the tutorial overlay: a panel that points at a target, a message bubble and a
 * sliding hand. ShowGuide runs Guide for the panel and then places the bubble, while Guide on its
 * own leaves the bubble as it was. Guide101 swaps the panel for the hand, and HideGuide clears all
 * three.
 */
#include "windows/UIGuide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/GuideBehaviour.h"
#include "progression/VectorUtils.h"

namespace game {

PD_REGISTER_WINDOW(UIGuide);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UIGuide::PrefabPath};

// Accepts null, so callers can pass a handle's object without checking it.
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void UIGuide::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_GuidePanel", m_GuidePanel);
  b("m_HandSlide", m_HandSlide);
  b("m_HandTip", m_HandTip);
  b("m_MsgText", m_MsgText);
  b("m_MsgContent", m_MsgContent);
}

void UIGuide::DoStart() {
  CUIBehaviour::DoStart();
  ShowPanel(false);
  SetShown(m_HandSlide.Get(), false);
}

void UIGuide::ShowPanel(bool shown) {
  if (GuideBehaviour* panel = m_GuidePanel.Get()) SetShown(panel->gameObject(), shown);
}

void UIGuide::ShowGuide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType,
                        const std::string& message, engine::Vec3 msgScreenPoint) {
  Guide(canvas, target, guideType);
  if (engine::GameObject* bubble = m_MsgContent.Get()) {
    engine::GameObject* root = gameObject();
    // The message point is converted with the canvas this window lies in, not with `canvas`, which
    // belongs to the target and goes to the panel only.
    const engine::Canvas* own = root ? root->GetComponentInParent<engine::Canvas>() : nullptr;
    const engine::Vec3 local =
        VectorUtils::ScreenToCanvasPosition(own, {msgScreenPoint.x, msgScreenPoint.y});
    // Placed while shown: an inactive rect takes its place from its layout when it wakes.
    SetShown(bubble, true);
    bubble->transform()->SetLocalPosition(local);
    if (engine::Label* text = m_MsgText.Get()) text->text = message;
    // An empty message hides the bubble again within the same call, after it was shown just to be
    // placed.
    SetShown(bubble, !message.empty());
  }
}

void UIGuide::ShowGuide(engine::Canvas* canvas, engine::RectTransform* target,
                        GuideType guideType) {
  // The empty message also removes a bubble left by an earlier guide.
  ShowGuide(canvas, target, guideType, "", {});
}

void UIGuide::Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType) {
  // The panel may still be hidden from DoStart, Guide101 or HideGuide, so it is activated before
  // it is given its target.
  ShowPanel(true);
  if (GuideBehaviour* panel = m_GuidePanel.Get()) panel->Guide(canvas, target, guideType);
}

void UIGuide::Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType,
                    float scale, float time) {
  ShowPanel(true);
  if (GuideBehaviour* panel = m_GuidePanel.Get())
    panel->Guide(canvas, target, guideType, scale, time);
}

void UIGuide::Guide101() {
  ShowPanel(false);
  SetShown(m_HandSlide.Get(), true);
}

// The argument is ignored: whatever number is passed, everything is hidden. Calling it again
// changes nothing.
void UIGuide::HideGuide(int32_t) {
  SetShown(m_HandSlide.Get(), false);
  ShowPanel(false);
  SetShown(m_MsgContent.Get(), false);
}

}  // namespace game
