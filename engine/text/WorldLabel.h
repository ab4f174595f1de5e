// A text label placed in the world, sorted with sprites by sorting layer and order.
#pragma once

#include <string>

#include "engine/render/Visual.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/ITextDisplay.h"

namespace engine {

/// Draws its text at its transform, rotated and scaled with it. The text is laid out in a box of
/// `size` world units whose `pivot` sits on the transform's position; `pixelsPerUnit` converts the
/// font's pixels into world units (100, like sprites, by default). A box side of 0 or less takes
/// the text's own extent on that side, and a width of 0 or less also means nothing wraps.
class WorldLabel : public Visual, public TextBlock, public ITextDisplay {
 public:
  WorldLabel();

  Color color = Color::White();
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void SetDisplayedText(const std::string& value) override { text = value; }
  /// The text's extent in world units before the transform's scale: one line, and wrapped at the
  /// box width.
  float preferredWidth() const;
  float preferredHeight() const;

  void Submit(DrawList& list) override;
  void Describe(FieldVisitor& v) override;

 private:
  Vec2 BoxPixels() const;
};

}  // namespace engine
