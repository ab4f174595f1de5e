/*
 * Slides a message box into place and takes its text from a message. DoAwake makes the mask close
 * the window, DoStart runs the slide, and OnMessage sets the text independently of the slide.
 */
#include "windows/UITutorialPopup.h"

#include <any>

#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"

namespace game {

PD_REGISTER_WINDOW(UITutorialPopup);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UITutorialPopup::PrefabPath};
constexpr float kStartY = 1500;
constexpr float kEndY = 250;
constexpr float kSlideSeconds = 0.5f;
}  // namespace

void UITutorialPopup::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_PopUpText", m_PopUpText);
  b("m_mask", m_mask);
  b("m_PopUpMessage", m_PopUpMessage);
}

void UITutorialPopup::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::Button* mask = m_mask.Get()) mask->onClick.AddListener([this] { Close(); });
}

void UITutorialPopup::DoStart() {
  CUIBehaviour::DoStart();
  engine::RectTransform* box = m_PopUpMessage.Get();
  if (!box) return;
  // The box is put at its start height first, so the tween's getter yields 1500 and the slide
  // covers 1250 units down to 250. Its x stays as the template set it.
  box->SetAnchoredPosition({box->anchoredPosition().x, kStartY});
  // OutBack overshoots its goal, so y dips below 250 before it settles there.
  engine::TweenTo([box] { return box->anchoredPosition().y; },
                  [box](float y) {
                    box->SetAnchoredPosition({box->anchoredPosition().x, y});
                  },
                  kEndY, kSlideSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(box);
}

void UITutorialPopup::OnMessage(const std::string& name, const engine::MessageArgs& args) {
  CUIBehaviour::OnMessage(name, args);
  if (args.empty()) return;
  // The pointer form of any_cast gives null on another type instead of throwing, so such a message
  // leaves the text unchanged. The match is exact: a plain character pointer does not count as a
  // std::string.
  if (const auto* text = std::any_cast<std::string>(&args[0]))
    if (engine::Label* label = m_PopUpText.Get()) label->text = *text;
}

}  // namespace game
