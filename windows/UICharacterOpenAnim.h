// The first-launch introduction window: one of two welcome panels and the button that starts a run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class IAnalysis;
class IApp;
class IL12N;
class IUI;
class RunType;

/// Opened by the game bootstrap on the first launch, with the one argument 1, before it enters
/// the main menu; it lives under the window kit's canvas, so it stays up across that scene load
/// (its template sorts it above the menu). Every message it gets may name the role to introduce
/// (a boxed 32-bit integer as its first argument): 1 shows the first panel and reports the
/// "start_tutorial" tutorial event, 2 shows the second panel, any other number changes nothing.
/// The start button begins the run of that role with the standard run variant (role 1 as the
/// tutorial run) and closes the window; with any other role it only closes.
class UICharacterOpenAnim final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UICharacterOpenAnim.prefab";
  std::string UIName() const override { return "UICharacterOpenAnim"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// The start button's action; see the class comment.
  void OnReadyClick();
  int32_t roleId() const { return _roleId; }

  /// The two introduction panels; each shows the first text among its children.
  engine::Ref<engine::GameObject> m_Role1;
  engine::Ref<engine::GameObject> m_Role2;
  engine::Ref<engine::Button> m_BtnReady;
  /// The heading above the panels.
  engine::Ref<engine::Label> m_TxtInfo;
  /// The standard run variant ("runtypes/Standard.json"), loaded at creation; null (logged)
  /// when the content lacks it, and the game scene then plays its own standard variant.
  std::shared_ptr<RunType> m_Standard;

 protected:
  void DoAwake() override;
  void OnMessage(const std::string& name, const engine::MessageArgs& args) override;

 private:
  void EnterPanel();
  /// Writes the text of `key` into the first text below `holder` (or on it).
  void SetText(engine::GameObject* holder, const std::string& key);

  IUI* _ui = nullptr;
  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
  IL12N* _l12N = nullptr;
  int32_t _roleId = 1;
};

}  // namespace game
