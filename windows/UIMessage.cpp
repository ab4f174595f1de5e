/*
 * Turns a yes-or-no question into a window whose opener awaits a bool. OpenSync passes the
 * arguments to the base class, OnMessage puts the first into the label and uses the second to
 * choose between the yes and ad buttons, and the yes and no handlers hand the result back through
 * Answer.
 */
#include "windows/UIMessage.h"

#include <any>
#include <cstdint>

#include "app/IAD.h"
#include "app/IApp.h"
#include "app/NotAvailable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "presentation/LanguageManager.h"

namespace game {

PD_REGISTER_WINDOW(UIMessage);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIMessage::PrefabPath};
constexpr const char* kAdPlacement = "MessageAd";

// The question as it reads: any value the opener passed, shown as text.
bool AsText(const std::any& value, std::string& text) {
  // any_cast matches the stored type exactly, so the kinds are tried one by one; a double or an
  // int64_t fits none of them and gives false.
  if (const auto* s = std::any_cast<std::string>(&value)) {
    text = *s;
  } else if (const auto* c = std::any_cast<const char*>(&value)) {
    // Assigning a null pointer to a string is undefined, so a null counts as empty text.
    text = *c ? *c : "";
  } else if (const auto* i = std::any_cast<int32_t>(&value)) {
    text = std::to_string(*i);
  } else if (const auto* f = std::any_cast<float>(&value)) {
    text = engine::FloatToText(*f);
  } else if (const auto* b = std::any_cast<bool>(&value)) {
    text = *b ? "True" : "False";
  } else {
    return false;
  }
  return true;
}

void SetShown(engine::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

UIMessage::UIMessage() : UIAnswerWindow<bool>(false) {}

void UIMessage::Inject(engine::Injector& in) {
  UIAnswerWindow<bool>::Inject(in);
  in(_app, "_app");
  in(_ad, "_ad");
}

void UIMessage::Bind(VariableBinder& b) {
  UIAnswerWindow<bool>::Bind(b);
  b("m_EventBoxAnimation", m_EventBoxAnimation);
  b("m_YesButton", m_YesButton);
  b("m_NoButton", m_NoButton);
  b("m_Message", m_Message);
  b("m_AdButton", m_AdButton);
}

engine::Task<bool> UIMessage::OpenSync(engine::MessageArgs msg) {
  return UIAnswerWindow<bool>::OpenSync<UIMessage>(std::move(msg), false);
}

void UIMessage::DoAwake() {
  UIAnswerWindow<bool>::DoAwake();
  if (engine::Button* yes = m_YesButton.Get()) yes->onClick.AddListener([this] { OnYesClick(); });
  if (engine::Button* no = m_NoButton.Get()) no->onClick.AddListener([this] { OnNoClick(); });
  if (engine::Button* ad = m_AdButton.Get()) ad->onClick.AddListener([this] { OnAdClick(); });
}

void UIMessage::OnMessage(const std::string& name, const engine::MessageArgs& args) {
  UIAnswerWindow<bool>::OnMessage(name, args);
  // Returns before the buttons are touched too, so the template also decides which of them show.
  if (args.empty()) return;
  std::string text;
  if (engine::Label* label = m_Message.Get()) {
    if (AsText(args[0], text))
      label->text = text;
    else
      engine::Log::Warn(UIName() + ": the question is not a text; the box keeps its own");
  }
  // Only a real bool brings the ad button: {"Go on?", true} shows it and hides yes, while {"Go
  // on?"} or {"Go on?", 1} shows yes and hides the ad button.
  const bool* withAd = args.size() > 1 ? std::any_cast<bool>(&args[1]) : nullptr;
  const bool ad = withAd && *withAd;
  SetShown(m_AdButton.Get(), ad);
  SetShown(m_YesButton.Get(), !ad);
  if (engine::GameObject* root = gameObject())
    if (LanguageManager* language = LanguageManager::main()) language->SetFont(root->transform());
}

void UIMessage::OnYesClick() {
  // Answered before closing, because a box that closes unanswered gives false and the yes would be
  // lost.
  Answer(true);
  Close();
}

void UIMessage::OnNoClick() {
  Close();
  Answer(false);
}

void UIMessage::OnAdClick() {
  LogNotAvailable(std::string("the rewarded ad '") + kAdPlacement + "'");
}

}  // namespace game
