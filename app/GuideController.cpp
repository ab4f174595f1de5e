/*
 * Keeps the number of the latest guide step and passes show and hide requests on to the guide
 * window. Start loads the saved step and opens the window; TalentGuide moves the step forward in
 * memory, and HideGuide writes it to the save. A step shown but never hidden is therefore not
 * saved and can show again after a restart.
 */
#include "app/GuideController.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/save/SaveFile.h"
#include "engine/service/Injector.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IEntity.h"
#include "framework/IUI.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kGuideWindow{engine::ContentKind::WindowTemplate,
                                       GuideController::kWindowTemplate};

// A missing key and a failed read both give 0, so the guide begins anew instead of stopping the
// service's start.
int32_t LoadStep() {
  try {
    return engine::SaveFile::Open().Get<int32_t>(GuideController::TALENT_GUIDE_ID, 0);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GuideController: the guide step could not be read, starting "
                                   "from 0: ") +
                       e.what());
    return 0;
  }
}

// A failed write is only logged; the step in memory still counts for this run.
void SaveStep(int32_t step) {
  // Read again and written back whole, so that keys others keep in the same file survive.
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    file.Set(GuideController::TALENT_GUIDE_ID, step);
    file.Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GuideController: the guide step could not be stored: ") +
                       e.what());
  }
}
}  // namespace

void GuideController::Inject(engine::Injector& in) {
  in(_ui, "_ui");
  in(_entity, "_entity");
}

engine::Task<void> GuideController::Start() {
  // Loaded before the window check, so TutorialGuideID is right even without a window manager.
  _talentGuideID = LoadStep();
  if (!_ui) {
    engine::Log::Error("GuideController: no window manager, so no guide window");
    co_return;
  }
  engine::UIOpenParams params;
  params.name = kWindowTemplate;
  _uiGuide = co_await _ui->OpenWindowAsync(std::move(params), {});
  IGuideWindow* window = Window();
  engine::Log::Info("GuideController uiID : " + std::to_string(_uiGuide) +
                    ", uiGuide : " + (window ? "UIGuide" : "none"));
}

IGuideWindow* GuideController::Window() {
  if (!_ui || _uiGuide == 0) return nullptr;
  // The cast also gives null when the behaviour is of another class, so callers need just one null
  // check.
  return dynamic_cast<IGuideWindow*>(_ui->GetBehaviour(_uiGuide));
}

void GuideController::TalentGuide(int32_t guideID, engine::Canvas* canvas,
                                  engine::RectTransform* target, GuideType guideType,
                                  const std::string& message, engine::Vec3 msgScrenPoint) {
  // Steps only move forward. With step 3 reached, requests for 3 or lower are ignored, while 4 is
  // shown, and so is 6, after which 4 and 5 can no longer appear.
  if (guideID <= _talentGuideID) return;
  _talentGuideID = guideID;
  if (IGuideWindow* window = Window())
    window->ShowGuide(canvas, target, guideType, message, msgScrenPoint);
  else
    engine::Log::Error("GuideController: no guide window to show step " + std::to_string(guideID) +
                       " with");
}

void GuideController::HideGuide(int32_t guideID) {
  // Only the current step is saved: hiding 2 while 4 is current leaves the save alone, though the
  // window still gets the request.
  if (guideID == _talentGuideID) SaveStep(guideID);
  if (IGuideWindow* window = Window()) window->HideGuide(guideID);
}

}  // namespace game
