/*
 * Fills a pop-up from its open message and closes it once its animated child is gone. The
 * constructor registers the message handler, waking starts a routine that looks at the children at
 * the end of each frame, and destroying stops that routine. The two paths are independent: a
 * pop-up whose message was rejected is still watched and closed.
 */
#include "windows/UIPopup.h"

#include <any>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/ScriptHost.h"
#include "engine/uikit/UIKit.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "presentation/LanguageManager.h"

namespace game {

PD_REGISTER_WINDOW(UIPopup);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UIPopup::PrefabPath};

// Every pop-up shows here, whatever point its caller gave.
constexpr engine::Vec2 kPlace{0, 300};

template <class T>
const T* Arg(const engine::MessageArgs& args, size_t i) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type must
  // match exactly: a double 1.0 or a `const char*` text fails where float and std::string are
  // wanted. The index isn't checked here, so the caller tests the size first.
  return std::any_cast<T>(&args[i]);
}
}  // namespace

UIPopup::UIPopup() {
  HandleMessage(engine::UIKit::kOpenMessage, [this](const engine::MessageArgs& a) { OnOpen(a); });
}

void UIPopup::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_PopUpText", m_PopUpText);
}

void UIPopup::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::ScriptHost* h = host()) _stop = h->StartRoutine(WatchChildren());
}

void UIPopup::DoDestroy() {
  CUIBehaviour::DoDestroy();
  if (engine::ScriptHost* h = host()) h->StopRoutine(_stop);
}

void UIPopup::OnOpen(const engine::MessageArgs& args) {
  // A wrong count is dropped silently, while three arguments of a wrong type are logged below.
  if (args.size() != 3) return;
  const std::string* text = Arg<std::string>(args, 0);
  const engine::Vec2* point = Arg<engine::Vec2>(args, 1);
  const float* speed = Arg<float>(args, 2);
  engine::GameObject* root = gameObject();
  // Everything is checked before the first change, so a bad message leaves the template as it was.
  if (!text || !point || !speed || !root) {
    engine::Log::Warn("UIPopup: the open message wants a text, a point and a speed; ignored");
    return;
  }
  if (auto* label = root->GetComponentInChildren<engine::Label>(true)) label->text = *text;
  if (auto* rect = root->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kPlace);
  if (auto* animator = root->GetComponentInChildren<engine::Animator>(true))
    animator->speed = *speed;
  root->transform()->SetAsLastSibling();
  if (LanguageManager* language = LanguageManager::main()) language->SetFont(root->transform());
}

engine::Routine UIPopup::WatchChildren() {
  // Only the host is held across the waits: the behaviour lives exactly as long as it.
  engine::Ref<engine::ScriptHost> self(host());
  while (true) {
    co_await engine::EndOfFrame{};
    // The host can be destroyed during the wait, so the reference is tested again before the
    // behaviour is fetched from it.
    if (!self) co_return;
    auto* popup = static_cast<UIPopup*>(self->behaviour());
    if (popup->_watch.Look(self->transform())) {
      popup->Close();
      co_return;
    }
  }
}

}  // namespace game
