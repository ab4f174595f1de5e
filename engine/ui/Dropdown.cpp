/*
 * Keeps a chosen index, mirrors it in a caption, and builds a temporary list for choosing another.
 * Show adds a blocker under the root canvas, copies the template, fills one item per option and
 * only then attaches listeners; picking an item goes through SetValue and then Hide. List and
 * blocker are held by Refs, and a live list_ is what counts as open. The template itself is left
 * untouched, so its labels and images have to be found again in each copy by their path of names.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {

PD_REGISTER_COMPONENT(Dropdown) {
  TypeRegistry::Base(typeid(Dropdown), typeid(Selectable));
  TypeRegistry::Method<Dropdown, int>("SetValue", &Dropdown::SetValue);
  TypeRegistry::Method<Dropdown>("Show", &Dropdown::Show);
  TypeRegistry::Method<Dropdown>("Hide", &Dropdown::Hide);
}

namespace {
// The path of names from `root` down to `target` ("" for root itself), or false when `target`
// is not below `root`.
bool PathBelow(const Transform* root, const Transform* target, std::string& path) {
  // Names are prepended on the way up, so a Label inside Row inside the root gives "Row/Label".
  // The root's own name is left out, which lets FillItem rename an item without breaking lookups
  // in its later copies.
  path.clear();
  for (const Transform* t = target; t; t = t->parent()) {
    if (t == root) return true;
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  }
  return false;
}

// The counterpart in `copyRoot` of `original`, which lies below `originalRoot`.
template <class T>
T* Counterpart(const Transform* originalRoot, const Component* original, GameObject* copyRoot) {
  if (!original) return nullptr;
  std::string path;
  if (!PathBelow(originalRoot, original->transform(), path)) return nullptr;
  Transform* t = path.empty() ? copyRoot->transform() : copyRoot->transform()->Find(path);
  if (!t) return nullptr;
  // The type name has to match as well as the cast: with T = Component the cast alone would accept
  // whatever component comes first on the object.
  for (auto& c : t->gameObject()->RawComponents())
    if (c->TypeName() == original->TypeName())
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  return nullptr;
}
}  // namespace

void Dropdown::OptionData::Describe(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "image", image);
}

int Dropdown::Clamp(int index) const {
  // std::clamp needs its low bound not to exceed the high one, and an empty list would make the
  // high bound -1.
  if (options.empty()) return 0;
  return std::clamp(index, 0, int(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
  // Clamped before the comparison: with three options and value 2, SetValue(9) becomes 2 and
  // returns without an event.
  int v = Clamp(index);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // The options vector is public and may have shrunk since the value was set. This correction
  // doesn't invoke onValueChanged.
  value_ = Clamp(value_);
  const OptionData* shown = options.empty() ? nullptr : &options[size_t(value_)];
  if (auto* label = dynamic_cast<ITextDisplay*>(captionText.Get()))
    label->SetDisplayedText(shown ? shown->text : "");
  if (Image* image = captionImage.Get()) {
    image->sprite = shown ? shown->image : nullptr;
    image->SetEnabled(image->sprite != nullptr);
  }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::FillItem(GameObject* item, const OptionData& option, int index) {
  // itemText and itemImage point into the template, so they are located relative to the template's
  // item and then looked up at the same path in the copy.
  GameObject* templateItem = nullptr;
  if (RectTransform* t = templateRect.Get())
    if (Toggle* toggle = t->gameObject()->GetComponentInChildren<Toggle>(true))
      templateItem = toggle->gameObject();
  if (templateItem) {
    if (auto* label = dynamic_cast<ITextDisplay*>(
            Counterpart<Component>(templateItem->transform(), itemText.Get(), item)))
      label->SetDisplayedText(option.text);
    if (Image* image = Counterpart<Image>(templateItem->transform(), itemImage.Get(), item)) {
      image->sprite = option.image;
      image->SetEnabled(option.image != nullptr);
    }
  }
  item->SetName("Item " + std::to_string(index) + ": " + option.text);
  if (Toggle* toggle = item->GetComponent<Toggle>()) toggle->SetIsOn(index == value_);
}

void Dropdown::Show() {
  RectTransform* t = templateRect.Get();
  if (isShown() || !t || options.empty() || !IsInteractable()) return;
  Toggle* templateToggle = t->gameObject()->GetComponentInChildren<Toggle>(true);
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  if (!templateToggle || !root) {
    Log::Warn("Drop-down '" + gameObject()->name() +
              "' can't open: its template has no toggle item" +
              (root ? "" : " or it is not on a canvas"));
    return;
  }
  // The blocker covers the whole canvas and sits above everything but the list.
  RectTransform* blocker = RectTransform::Create("Blocker", root->transform());
  blocker->SetAnchors({0, 0}, {1, 1});
  blocker->SetSizeDelta({0, 0});
  blocker->SetAnchoredPosition({0, 0});
  blocker->gameObject()->AddComponent<Image>()->color = Color::Clear();
  // The listeners capture a Ref instead of a raw pointer, so they can check that the dropdown
  // still exists.
  Ref<Dropdown> self = this;
  blocker->gameObject()->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->Hide();
  });
  // Stored before the list is made, so the early returns below can remove the blocker through
  // Hide.
  blocker_ = blocker->gameObject();

  GameObject* list =
      Instantiate(t->gameObject(), std::nullopt, std::nullopt, t->transform()->parent());
  if (!list) return Hide();
  list->SetName("Dropdown List");
  list_ = list;
  list->transform()->SetParent(root->transform(), true);
  list->SetActive(true);
  Toggle* firstToggle = Counterpart<Toggle>(t->transform(), templateToggle, list);
  if (!firstToggle) return Hide();
  GameObject* first = firstToggle->gameObject();
  RectTransform* firstRect = first->GetComponent<RectTransform>();
  Transform* itemParent = first->transform()->parent();
  bool laidOut = itemParent->gameObject()->GetComponent<LayoutGroup>() != nullptr;
  float itemHeight = firstRect ? firstRect->size().y : 0;
  Vec2 firstPos = firstRect ? firstRect->anchoredPosition() : Vec2{};
  std::vector<std::pair<Ref<Toggle>, int>> items;
  for (int i = 0; i < int(options.size()); ++i) {
    // The item that came with the copied list serves option 0, and the others are cloned from it
    // after it was filled. FillItem therefore has to overwrite name, label, image and state on
    // every clone.
    GameObject* item = i == 0 ? first : Instantiate(first, std::nullopt, std::nullopt, itemParent);
    if (!item) continue;
    FillItem(item, options[size_t(i)], i);
    items.push_back({item->GetComponent<Toggle>(), i});
    // With the first item at y = -20 and a height of 40, item 2 goes to -20 - 80 = -100.
    if (!laidOut && i > 0)
      if (auto* rt = item->GetComponent<RectTransform>())
        rt->SetAnchoredPosition({firstPos.x, firstPos.y - itemHeight * float(i)});
  }
  // Listening starts once every item shows its state, so setting them up selects nothing.
  for (auto& [toggle, index] : items)
    if (toggle)
      toggle->onValueChanged.AddListener([self, index = index](bool) {
        if (!self) return;
        // Picking the option that is already chosen makes SetValue return early, but the list
        // still closes.
        self->SetValue(index);
        self->Hide();
      });
  // Five options at a height of 40 make the content 200 tall. With a layout group on the parent,
  // neither positions nor height are set here.
  if (!laidOut)
    if (auto* content = itemParent->gameObject()->GetComponent<RectTransform>())
      content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                         itemHeight * float(options.size()));
}

void Dropdown::Hide() {
  // Either Ref may be empty, so this also cleans up a half-built list and can be called
  // repeatedly. Resetting them makes isShown false at once.
  if (GameObject* l = list_.Get()) Destroy(l);
  if (GameObject* b = blocker_.Get()) Destroy(b);
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Show();
}

// Describe exposes value_ directly, without the clamp in SetValue, so the index is brought into
// range and the caption filled here.
void Dropdown::OnEnable() { RefreshShownValue(); }

// The list and blocker hang under the root canvas, not under this object, so they would otherwise
// stay on screen.
void Dropdown::OnDisable() { Hide(); }

void Dropdown::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "options", options);
  Field(v, "value", value_);
  Field(v, "captionText", captionText);
  Field(v, "captionImage", captionImage);
  Field(v, "templateRect", templateRect);
  Field(v, "itemText", itemText);
  Field(v, "itemImage", itemImage);
  Field(v, "onValueChanged", onValueChanged);
}

}  // namespace engine
