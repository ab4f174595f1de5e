// The message box: a question that its opener awaits, answered yes or no.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/UIAnswerWindow.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class IAD;
class IApp;

/// Opened through OpenSync with the question: the first open argument (a text or a number) is
/// shown; a second argument `true` puts the ad button in place of the yes button. An empty
/// argument list keeps the template's text. Yes answers true and closes; no closes and answers
/// false; a box closed any other way answers false. Code below the window classes asks by the
/// template name: UIAnswerWindow<bool>::OpenSync(UIMessage's PrefabPath, {text}, false).
/// TODO(ads): the ad button asks for the rewarded ad "MessageAd" and answers true on its
/// "ADEvent" GIVEN once the ad service has them; until then it logs that they are not available.
class UIMessage final : public UIAnswerWindow<bool> {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIMessage.prefab";
  std::string UIName() const override { return "UIMessage"; }

  UIMessage();
  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// Opens a box with `msg` and awaits its answer; false when no box could open.
  static engine::Task<bool> OpenSync(engine::MessageArgs msg);

  /// The box's animated panel; not read.
  engine::Ref<engine::GameObject> m_EventBoxAnimation;
  engine::Ref<engine::Button> m_YesButton;
  engine::Ref<engine::Button> m_NoButton;
  engine::Ref<engine::Label> m_Message;
  engine::Ref<engine::Button> m_AdButton;

  void OnYesClick();
  void OnNoClick();
  void OnAdClick();

 protected:
  void DoAwake() override;
  void OnMessage(const std::string& name, const engine::MessageArgs& args) override;

 private:
  IApp* _app = nullptr;
  IAD* _ad = nullptr;
};

}  // namespace game
