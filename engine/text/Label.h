// The text label of UI canvases: rich text in the rect of its RectTransform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/TextBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ITextDisplay.h"

namespace engine {

/// A graphic that the enclosing canvas draws: the text laid out in its rect (one rect unit is one
/// text pixel), aligned by `alignment`, wrapping at the rect's width when word wrapping is on.
/// Text that does not fit overflows the rect. It reports its preferred size to the UI layout:
/// the width of its text on one line, and the height of its text wrapped at the rect's width.
/// Changing any text field asks for a layout pass (checked once a frame, after late steps).
class Label : public Graphic, public TextBlock, public ILayoutElement, public ITextDisplay {
 public:
  Label();

  void SetDisplayedText(const std::string& value) override;

  float preferredWidth() const override;
  float preferredHeight() const override;

  void Populate(std::vector<DrawQuad>& out) override;
  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  Vec2 BoxSize() const;
  void MarkLayoutIfChanged();
  uint64_t seenGeneration_ = 0;
};

}  // namespace engine
