// A control that holds one choice out of a list of captioned options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;
class Image;
class RectTransform;
class Sprite;

/// `value` is the index of the chosen option, kept within the options (0 when there are none).
/// Every change of the value, from code or from the player, invokes onValueChanged with the new
/// index; setting the index it already has does nothing. The caption label (any component that
/// implements ITextDisplay) and caption image show the chosen option.
///
/// A click opens the list: a copy of `templateRect` (a designer-made, inactive list) with one
/// copy of its item (the first Toggle inside it) per option, the item's label (`itemText`) and
/// image (`itemImage`) showing the option. The open list sits above the rest of the root canvas,
/// over a transparent blocker that closes it when the player taps beside it. Choosing an item sets
/// the value and closes the list. Items are stacked downwards by their own height unless their
/// parent has a layout group.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
    void Describe(FieldVisitor& v);
  };

  std::vector<OptionData> options;
  Ref<Component> captionText;
  Ref<Image> captionImage;
  Ref<RectTransform> templateRect;
  Ref<Component> itemText;
  Ref<Image> itemImage;
  UIEvent<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int index);
  /// Shows the chosen option in the caption; call after changing `options` directly.
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  /// Opens the list of options (nothing happens without a template or options).
  void Show();
  void Hide();
  bool isShown() const { return bool(list_); }
  /// The open list's copy, or null.
  GameObject* shownList() const { return list_.Get(); }

  void OnPointerClick(PointerEventData& e) override;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int Clamp(int index) const;
  void FillItem(GameObject* item, const OptionData& option, int index);
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine
