// The run-variant window: the variants as toggles, the chosen one's description and best time.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class IApp;
class IUI;
class RunType;
class RunTypeRes;

/// Opened without arguments by the main-menu window's run-variant button; not blocking. At its
/// first frame it makes one toggle per variant of `m_RunTypes` and turns the first on. A chosen
/// variant shows its best time and description; an unlocked one becomes the run settings'
/// variant and shows the start button, a locked one hides it. Start starts the run through the
/// main-menu window's character selector and closes this window; back closes it.
class UIRunTypeMaster final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIRunTypeMaster.prefab";
  std::string UIName() const override { return "UIRunTypeMaster"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// A toggle turned on.
  void OnRunTypeSelected(const std::shared_ptr<RunType>& runType, bool locked);
  void OnStartClick();
  void OnBackClick();

  engine::Ref<RunTypeRes> m_RunTypes;
  engine::Ref<engine::Label> m_ContentDec;
  engine::Ref<engine::RectTransform> m_RunTypeParents;
  engine::Ref<engine::GameObject> m_RunTypeItem;
  engine::Ref<engine::Button> m_BackButton;
  engine::Ref<engine::Button> m_StartButton;
  engine::Ref<engine::Label> m_RecordText;

 protected:
  void DoAwake() override;
  void DoStart() override;

 private:
  IApp* _app = nullptr;
  IUI* _ui = nullptr;
};

}  // namespace game
