/*
 * Lets a room figure speak and open its event panel. Its lines come from language keys named in
 * the panel template; SetText draws one and OnFrame types it out. A tap goes through Open, which
 * checks the flags, to CreatePanel, which links the new panel back to this NPC so that outcomes
 * can make it speak. The NPC's `isOpen` and the run director's `viewingEvent` together keep a
 * second panel from opening on a tap.
 */
#include "dungeon/EventNPC.h"

#include <nlohmann/json.hpp>

#include "dungeon/DungeonEvent.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

#include "engine/text/WorldLabel.h"
#include "engine/ui/RectTransform.h"
#include "presentation/LanguageManager.h"
#include "progression/RunType.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(EventNPC) {}

namespace {
// The fields of the panel template's RandomEventMaster, read from its data without making a panel.
const nlohmann::json* PanelFields(const engine::Template& panel) {
  const nlohmann::json& root = panel.root();
  if (!root.contains("components")) return nullptr;
  // The first matching component that has fields wins. The pointer looks into the template's own
  // data, so it must not outlive the template.
  for (const nlohmann::json& c : root["components"])
    if (c.value("type", "") == "RandomEventMaster" && c.contains("fields")) return &c["fields"];
  return nullptr;
}

// The NPC types one character whenever more than this has passed, at most one a frame.
constexpr float kTypeInterval = 0.0125f;
// Greetings and farewells are the keys base + "i" (or "f") + 0 to 9 that exist.
constexpr int kLineKeys = 10;
}  // namespace

void EventNPC::OnFirstFrame() {
  gameManager = GameManager::Instance.Get();
  isLeaving = false;
  isOpen = false;
  SetupGreetings();
}

// The override key, when not empty, replaces the event key for both lists. A base of "smith" tries
// "smithi0" to "smithi9" and "smithf0" to "smithf9"; gaps in the numbers do no harm, as each key
// is tested by itself.
void EventNPC::SetupGreetings() {
  greetings.clear();
  farewells.clear();
  std::string base;
  if (eventPrefab) {
    if (const nlohmann::json* fields = PanelFields(*eventPrefab)) {
      const std::string overrides = fields->value("eventGreetingsAndOverridesTextKey", "");
      base = overrides.size() >= 1 ? overrides : fields->value("eventTextKey", "");
    }
  }
  LanguageManager* language = LanguageManager::main();
  if (language && !base.empty())
    for (int i = 0; i < kLineKeys; ++i) {
      const std::string greeting = base + "i" + std::to_string(i);
      if (language->KeyExists(greeting)) greetings.push_back(language->GetTextByKey(greeting));
    }
  if (language && !base.empty())
    for (int i = 0; i < kLineKeys; ++i) {
      const std::string farewell = base + "f" + std::to_string(i);
      if (language->KeyExists(farewell)) farewells.push_back(language->GetTextByKey(farewell));
    }
  if (!greetings.empty()) {
    SetText(greetings);
  } else if (conversationText) {
    // The label's parent is the whole bubble, so destroying it leaves no empty frame; a label
    // without a parent goes alone.
    engine::Transform* bubble = conversationText->transform()->parent();
    engine::Destroy(bubble ? bubble->gameObject() : conversationText->gameObject());
  }
}

void EventNPC::SetText(const std::vector<std::string>& texts) {
  if (!conversationText || texts.empty()) return;
  // Entries are equally likely, so a line that stands in the list twice is drawn twice as often.
  const std::string& line = texts[engine::Random::Range(0, static_cast<int>(texts.size()))];
  if (LanguageManager* language = LanguageManager::main())
    language->SetFont(conversationText->transform());
  typed_.Start(conversationText.Get(), line);
}

void EventNPC::OnPointerClick(engine::PointerEventData&) { Open(); }

void EventNPC::Open() {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  if (isOpen || isLeaving) return;
  if (dungeonEvent && dungeonEvent->GetEventProperty(DungeonEvent::EventProperty::Type::finished))
    return;
  if (gm && gm->viewingEvent) return;
  // Comes after the checks, so a refused tap leaves the hint standing.
  if (clickMeText) engine::Destroy(clickMeText.Get());
  isOpen = true;
  if (gm) {
    gm->viewingEvent = true;
    gm->ShowInventory();
  }
  CreatePanel();
}

// Skips the checks in Open, so the panel can come back even in a finished room or while the flags
// are still set.
void EventNPC::ForcePlayAgain() {
  adPlayTwice = false;
  isOpen = true;
  if (GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get())
    gm->viewingEvent = true;
  CreatePanel();
}

void EventNPC::CreatePanel() {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  engine::GameObject* parent = gm ? gm->GetEventParent() : nullptr;
  if (!eventPrefab || !parent) {
    // Nothing opened: the flags go down again, or the map and the keys would wait for a close
    // that can't come.
    engine::Log::Warn("EventNPC: " + gameObject()->name() + " has no panel to open");
    isOpen = false;
    if (gm) gm->viewingEvent = false;
    return;
  }
  engine::GameObject* panel =
      engine::Instantiate(*eventPrefab, engine::Vec3{0, 0, 0}, 0.0f, parent->transform());
  if (!panel) return;
  if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  if (auto* master = panel->GetComponent<RandomEventMaster>()) {
    // This link lets EventButton reach the NPC through the panel, to show an outcome's line or to
    // remove the figure for a fight.
    master->npc = this;
    if (dungeonEvent) master->dungeonEvent = dungeonEvent;
  }
  existingEvent = panel;
}

// The flag makes Open refuse taps until StartUp clears it. Without farewells the current line
// stays.
void EventNPC::GoodBye() {
  isLeaving = true;
  SetText(farewells);
}

void EventNPC::StartUp() {
  isLeaving = false;
  isOpen = false;
}

void EventNPC::OnFrame() {
  time += engine::Time::deltaTime();
  // The time restarts at zero, and the remainder is dropped. At 5 ms a frame the sums are 5, 10
  // and 15 ms, so a character appears every third frame; a long frame still types just one.
  if (time > kTypeInterval && conversationText) {
    typed_.TypeOne(conversationText.Get());
    time = 0;
  }
}

// The greetings and farewells are not listed here, since SetupGreetings rebuilds them from the
// language keys.
void EventNPC::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "time", time, engine::kRunTimeOnly);
  engine::Field(v, "isOpen", isOpen, engine::kNoTemplate);
  engine::Field(v, "validForCharacters", validForCharacters);
  engine::Field(v, "invalidForRunTypes", invalidForRunTypes);
  engine::Field(v, "clickMeText", clickMeText);
  engine::Field(v, "conversationText", conversationText);
  engine::Field(v, "positionForText", positionForText);
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  engine::Field(v, "eventPrefab", eventPrefab);
  engine::Field(v, "existingEvent", existingEvent, engine::kRunTimeOnly);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
  engine::Field(v, "isLeaving", isLeaving, engine::kNoTemplate);
  engine::Field(v, "adPlayTwice", adPlayTwice);
}

}  // namespace game
