/*
 * Drives toggles, sliders, dropdowns, input fields and buttons by calling their setters and
 * pointer handlers directly, then compares the events they raise with what is expected. Listeners
 * are attached before the action under test and write into locals, so values and their order are
 * both checked. Buttons can also reach methods by registered name, which is why the helper
 * components are registered ahead of the tests. Calls that should be refused run between the start
 * and stop of log capture, so their log lines can be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace uitest {

// What a content-bound button calls: a component with a method registered by name.
class ClickCounter : public Component {
 public:
  int total = 0;
  void Add(int amount) { total += amount; }
};

// A stand-in for a text label.
class FakeLabel : public Component, public ITextDisplay {
 public:
  std::string shown;
  void SetDisplayedText(const std::string& text) override { shown = text; }
};

}  // namespace uitest

using uitest::ClickCounter;
using uitest::FakeLabel;

// The component and method names given here are the strings a PersistentCall carries, so renaming
// either means changing the button test too.
PD_REGISTER_COMPONENT(ClickCounter) {
  TypeRegistry::Method<ClickCounter, int>("Add", &ClickCounter::Add);
}
PD_REGISTER_COMPONENT(FakeLabel) {}

namespace {

// Press and current position are equal, so the event describes a tap without movement.
PointerEventData Tap(Vec2 at = {}) {
  PointerEventData e;
  e.position = at;
  e.pressPosition = at;
  return e;
}

class ControlsTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: the engine must stay first so that it exists
  // before MakeCanvas runs.
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas();
  // Rects made here all lie on the same spot. That does no harm, because the tests call the
  // handlers themselves instead of hit-testing a point.
  GameObject* Make(const char* name) {
    return uitest::MakeRect(canvas, name, {0, 0}, {100, 100})->gameObject();
  }
};

TEST_F(ControlsTest, ValuesSetFromCodeReportChangesButInputFieldTextDoesNot) {
  // All four controls report into one list, so a stray or missing event from any of them shows up
  // as a mismatch.
  std::vector<std::string> seen;
  auto* toggle = Make("toggle")->AddComponent<Toggle>();
  toggle->onValueChanged.AddListener(
      [&](bool on) { seen.push_back(on ? "toggle on" : "toggle off"); });
  auto* slider = Make("slider")->AddComponent<Slider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->onValueChanged.AddListener(
      [&](float v) { seen.push_back("slider " + std::to_string(int(v))); });
  auto* dropdown = Make("dropdown")->AddComponent<Dropdown>();
  dropdown->AddOptions({"15", "30", "60"});
  dropdown->onValueChanged.AddListener(
      [&](int v) { seen.push_back("dropdown " + std::to_string(v)); });
  auto* field = Make("field")->AddComponent<InputField>();
  field->onValueChanged.AddListener([&](std::string t) { seen.push_back("field " + t); });
  field->onEndEdit.AddListener([&](std::string t) { seen.push_back("end " + t); });

  toggle->SetIsOn(true);
  toggle->SetIsOn(true);   // unchanged: silent
  slider->SetValue(2.5f);  // whole numbers round half to even
  slider->SetValue(12);    // clamped to the maximum
  slider->SetValue(10);    // unchanged
  dropdown->SetValue(5);   // clamped to the last option
  dropdown->SetValue(2);   // unchanged
  // Text set from code is stored without raising onValueChanged, so no "field abc" may appear in
  // the list below.
  field->SetText("abc");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(seen, (std::vector<std::string>{"toggle on", "slider 2", "slider 10", "dropdown 2"}));

  seen.clear();
  // The field must have focus before it takes typed text. Giving up focus raises onEndEdit once,
  // with the text as it then stands.
  field->ActivateInputField();
  field->TypeText("d");
  field->Backspace();
  field->DeactivateInputField();
  EXPECT_EQ(seen, (std::vector<std::string>{"field abcd", "field abc", "end abc"}));
}

TEST_F(ControlsTest, InputFieldLimitsAndFiltersWhatItAccepts) {
  auto* field = Make("field")->AddComponent<InputField>();
  field->characterLimit = 4;
  // In UTF-8 the é takes two bytes, so cutting at four bytes would leave "hél".
  field->SetText("héllo");  // limit counts characters, not bytes
  EXPECT_EQ(field->text(), "héll");
  field->contentType = InputField::ContentType::IntegerNumber;
  // The leading minus is kept; the letter and the second minus are dropped, which leaves four
  // characters, just within the limit.
  field->SetText("-1a2-3");
  EXPECT_EQ(field->text(), "-123");
  field->TypeText("4");  // not focused: ignored
  EXPECT_EQ(field->text(), "-123");
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndReportsEveryChange) {
  auto* group = Make("group")->AddComponent<ToggleGroup>();
  std::vector<std::string> seen;
  Toggle* toggles[3];
  for (int i = 0; i < 3; ++i) {
    toggles[i] = Make("t")->AddComponent<Toggle>();
    toggles[i]->group = group;
    // The index is captured by value because the loop variable is gone by the time the listeners
    // run.
    toggles[i]->onValueChanged.AddListener(
        [&seen, i](bool on) { seen.push_back(std::to_string(i) + (on ? " on" : " off")); });
  }
  toggles[0]->SetIsOn(true);
  PointerEventData tap = Tap();
  // Choosing toggle 2 first switches toggle 0 off, so the old one's "off" is reported before the
  // new one's "on".
  toggles[2]->OnPointerClick(tap);
  EXPECT_EQ(seen, (std::vector<std::string>{"0 on", "0 off", "2 on"}));
  toggles[2]->OnPointerClick(tap);  // the last one on can't switch off
  EXPECT_TRUE(toggles[2]->isOn());
  // With switching off allowed, the same tap that was refused above leaves the group with none on.
  group->allowSwitchOff = true;
  toggles[2]->OnPointerClick(tap);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFill) {
  RectTransform* area = uitest::MakeRect(canvas, "slider", {100, 100}, {200, 20});
  auto* slider = area->gameObject()->AddComponent<Slider>();
  // The fill is a child of the slider's rect, so its anchors are fractions of that rect: a value
  // of 25 out of 100 puts the right anchor at 0.25.
  RectTransform* fill = RectTransform::Create("fill", area);
  slider->fillRect = fill;
  slider->minValue = 0;
  slider->maxValue = 100;
  // The slider spans x 100 to 300, so x 150 gives (150 - 100) / 200 = 0.25.
  PointerEventData e = Tap({150, 110});  // a quarter of the way along
  slider->OnPointerDown(e);
  EXPECT_FLOAT_EQ(slider->value(), 25);
  EXPECT_EQ(fill->anchorMax(), Vec2(0.25f, 1));
  e.position = {400, 110};  // past the end
  slider->OnDrag(e);
  EXPECT_FLOAT_EQ(slider->value(), 100);
}

TEST_F(ControlsTest, ButtonCallsCodeListenersAndContentBoundMethods) {
  GameObject* target = Make("target");
  auto* counter = target->AddComponent<ClickCounter>();
  auto* button = Make("button")->AddComponent<Button>();
  PersistentCall call;
  call.target = target;
  call.component = "ClickCounter";
  call.method = "Add";
  call.argType = PersistentCall::ArgType::Int;
  call.intArgument = 5;
  // The list holds its own copy of the call, so later changes must go through persistentCalls[0],
  // as done further down.
  button->onClick.persistentCalls.push_back(call);
  int clicks = 0;
  ListenerId id = button->onClick.AddListener([&] { ++clicks; });

  PointerEventData tap = Tap();
  button->OnPointerClick(tap);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->total, 5);

  // An id is good for one removal; a second try returns false.
  EXPECT_TRUE(button->onClick.RemoveListener(id));
  EXPECT_FALSE(button->onClick.RemoveListener(id));
  button->OnPointerClick(tap);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->total, 10) << "persistent calls survive listener removal";

  // Not interactable (through a canvas group above it): clicks do nothing.
  canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  button->OnPointerClick(tap);
  EXPECT_EQ(counter->total, 10);

  // A call naming a missing method is logged and skipped.
  canvas->gameObject()->GetComponent<CanvasGroup>()->interactable = true;
  button->onClick.persistentCalls[0].method = "Missing";
  Log::StartCapture();
  button->OnPointerClick(tap);
  auto lines = Log::StopCapture();
  EXPECT_EQ(counter->total, 10);
  // Stops the test on a wrong count, since the next check reads the first entry.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Missing"), std::string::npos);
}

TEST_F(ControlsTest, ContentBoundCallShowsAndHidesItsTargetObject) {
  GameObject* panel = Make("panel");
  panel->SetActive(false);
  PersistentCall call;
  call.target = panel;
  // "GameObject" addresses the target object itself, so the panel needs no extra component for
  // this call.
  call.component = "GameObject";
  call.method = "SetActive";
  call.argType = PersistentCall::ArgType::Int;
  call.intArgument = 1;
  // Invoke returns true when the call was carried out, and it reaches the panel even while that is
  // inactive. The integer 1 shows it, 0 hides it.
  EXPECT_TRUE(call.Invoke());
  EXPECT_TRUE(panel->activeSelf());
  call.intArgument = 0;
  EXPECT_TRUE(call.Invoke());
  EXPECT_FALSE(panel->activeSelf());
  call.argType = PersistentCall::ArgType::None;  // which way is not said: refused
  Log::StartCapture();
  EXPECT_FALSE(call.Invoke());
  EXPECT_EQ(Log::StopCapture().size(), 1u);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ControlsTest, DropdownOpensAListOfItsOptionsAndTakesTheChosenOne) {
  RectTransform* box = uitest::MakeRect(canvas, "dropdown", {100, 1000}, {300, 60});
  auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
  auto* caption = box->gameObject()->AddComponent<FakeLabel>();
  dropdown->captionText = caption;
  RectTransform* templ = uitest::MakeRect(box, "Template", {0, -200}, {300, 200});
  // This item is the pattern for the list's rows: three options give three toggles, each with a
  // label showing its option's text.
  RectTransform* item = uitest::MakeRect(templ, "Item", {0, 150}, {300, 50});
  item->gameObject()->AddComponent<Toggle>();
  RectTransform* label = RectTransform::Create("Label", item);
  dropdown->itemText = label->gameObject()->AddComponent<FakeLabel>();
  templ->gameObject()->SetActive(false);
  dropdown->templateRect = templ;
  dropdown->AddOptions({"English", "Chinese", "French"});
  EXPECT_EQ(caption->shown, "English");
  std::vector<int> chosen;
  dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });

  PointerEventData tap = Tap();
  dropdown->OnPointerClick(tap);
  ASSERT_TRUE(dropdown->isShown());
  GameObject* list = dropdown->shownList();
  std::vector<Toggle*> items = list->GetComponentsInChildren<Toggle>();
  ASSERT_EQ(items.size(), 3u);
  // The row of the current value, 0, is already on when the list opens, and marking it must not
  // count as a choice.
  EXPECT_TRUE(items[0]->isOn());
  EXPECT_EQ(items[2]->gameObject()->GetComponentInChildren<FakeLabel>()->shown, "French");
  EXPECT_TRUE(chosen.empty()) << "opening the list chooses nothing";

  items[2]->OnPointerClick(tap);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(caption->shown, "French");
  EXPECT_FALSE(dropdown->isShown());
  // isShown turns false at once, but the list object is looked for only after a step has had the
  // chance to remove it.
  engine.Step(1);
  EXPECT_EQ(canvas->transform()->Find("Dropdown List"), nullptr) << "the list is gone";
}

}  // namespace
