// The game service behind IGuide: the guide steps and the guide window that shows them.
#pragma once

#include <cstdint>
#include <string>

#include "app/IController.h"
#include "app/IGuide.h"
#include "engine/core/Task.h"

namespace engine {
class Injector;
}

namespace game {

class IEntity;
class IUI;

/// Game service 2 of the bootstrap. Its start step reads the last completed step (0 when none
/// was saved or the save can't be read, logged) and opens the guide window "UIGuide", which stays
/// open for the life of the process with its overlay hidden until a step shows it. Without the
/// window (its template or class missing) a step is still remembered and completed, and each
/// show logs that the window is missing. Owned by the service core; main thread only.
class GuideController final : public IGuide, public IController {
 public:
  static constexpr const char* TALENT_GUIDE_ID = "TALENT_GUIDE_ID";
  static constexpr const char* kWindowTemplate = "Prefabs/UI/UIGuide.prefab";

  void Inject(engine::Injector& in);
  void Awake() override {}
  engine::Task<void> Start() override;

  int32_t TutorialGuideID() override { return _talentGuideID; }
  void TalentGuide(int32_t guideID, engine::Canvas* canvas, engine::RectTransform* target,
                   GuideType guideType, const std::string& message,
                   engine::Vec3 msgScrenPoint) override;
  void HideGuide(int32_t guideID) override;

  /// Steps not driven from here: they do nothing.
  void Guide(int32_t guideID) { (void)guideID; }
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType) {
    (void)canvas, (void)target, (void)guideType;
  }
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType,
             float scale, float time) {
    (void)canvas, (void)target, (void)guideType, (void)scale, (void)time;
  }

 private:
  /// The open guide window, looked up by its id each time (null once it has gone).
  IGuideWindow* Window();

  IUI* _ui = nullptr;
  IEntity* _entity = nullptr;
  int32_t _talentGuideID = 0;
  uint64_t _uiGuide = 0;
};

}  // namespace game
