/*
 * Fills one menu row from the picture handed in and the summary read from the slot file, and
 * carries out its load and delete buttons. SetStuff stores saveNumber before it touches the file,
 * so the buttons also work on a row whose file can't be read. Loading hands the slot over through
 * the shared Singleton and leaves the rest to MenuManager; deleting goes through SaveManager and
 * then removes the row.
 */
#include "run/SaveSlot.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/render/Texture.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "framework/IUI.h"
#include "presentation/LanguageManager.h"
#include "progression/MenuManager.h"
#include "run/RunSlotRecord.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextH1{engine::ContentKind::TextKey, "h1"};
const engine::ContentName kTextH4{engine::ContentKind::TextKey, "h4"};

// Content names used here; --check-content looks each one up.
const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->text = text;
}

template <class Service>
Service* Get() {
  // Null when there is no service core, so callers test the result before using it.
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}
}  // namespace

PD_REGISTER_COMPONENT(SaveSlot) {
  engine::TypeRegistry::Method<SaveSlot>("LoadThisGame", &SaveSlot::LoadThisGame);
  engine::TypeRegistry::Method<SaveSlot>("DeleteThisGame", &SaveSlot::DeleteThisGame);
}

void SaveSlot::SetStuff(std::shared_ptr<engine::Sprite> picture, int32_t slot) {
  if (engine::Image* i = image.Get()) {
    i->sprite = picture;
    // Without a picture the image component is switched off, while the rest of the row is still
    // filled.
    i->SetEnabled(picture != nullptr);
  }
  saveNumber = slot;

  const engine::SaveSettings settings = SaveManager::SettingsOf(slot);
  RunSlotRecord::Summary summary;
  // Cleared before the read, so a SaveError leaves the clock's epoch here and the menu sorts the
  // row below those with later times. Other exceptions are not caught here; during the menu's
  // first frame its loop logs them and goes on to the next slot.
  dateTime = {};
  try {
    summary = RunSlotRecord::ReadSummary(engine::SaveFile::Open(settings));
    dateTime = engine::SaveFile::LastWriteTime(settings).value_or(Clock::time_point{});
  } catch (const engine::SaveError& e) {
    engine::Log::Warn("SaveSlot: slot " + std::to_string(slot) +
                      " can't be read; its row shows the defaults: " + e.what());
  }
  SetText(dateTypeText, SaveManager::DateTimeText(dateTime));
  SetText(runTypeText, LanguageManager::TextOf(summary.saveCharName) + " - " +
                           LanguageManager::TextOf(summary.saveRunName));
  // levelText carries the floor and floorText the level. Values below 1 are lifted for display: a
  // floor of 0, as in an empty summary, shows as 1, while 3 stays 3.
  SetText(levelText,
          LanguageManager::TextOf(kTextH1) + ": " + std::to_string(std::max(summary.floor, 1)));
  SetText(floorText,
          LanguageManager::TextOf(kTextH4) + ": " + std::to_string(std::max(summary.level, 1)));
  if (engine::Label* l = ironManText.Get()) l->gameObject()->SetActive(summary.ironMan);
  if (LanguageManager* text = LanguageManager::main()) text->SetFont(transform());
}

void SaveSlot::LoadThisGame() {
  Singleton* settings = Singleton::Instance();
  if (saveNumber < 0 || !settings) {
    engine::Log::Warn("SaveSlot: no slot to load (row filled: " +
                      std::string(saveNumber >= 0 ? "yes" : "no") + ")");
    return;
  }
  // Must come before the resume call, which takes no argument: the slot number travels in the
  // shared settings.
  settings->saveNumber = saveNumber;
  MenuManager::LoadGameAndContinueSave();
  if (IUI* ui = Get<IUI>()) ui->CloseUI("UISave");
}

void SaveSlot::DeleteThisGame() {
  // Slot 0 is a real slot, so the test is for a negative number; -1 marks a row not yet filled.
  if (saveNumber < 0) {
    engine::Log::Warn("SaveSlot: no slot to delete");
    return;
  }
  SaveManager::DeleteSave(saveNumber);
  // Comes last, because this component goes with the row's object.
  engine::Destroy(gameObject());
}

void SaveSlot::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "saveNumber", saveNumber, engine::kRunTimeOnly);
  engine::Field(v, "image", image);
  engine::Field(v, "dateTypeText", dateTypeText);
  engine::Field(v, "runTypeText", runTypeText);
  engine::Field(v, "levelText", levelText);
  engine::Field(v, "floorText", floorText);
  engine::Field(v, "ironManText", ironManText);
}

}  // namespace game
