// What a UI element tells the layout about its size: minimum, preferred and flexible widths and
// heights.
#pragma once

namespace engine {

/// Implemented by components that have an opinion about their rect's size: layout groups, layout
/// elements, images, text labels. The layout pass asks every enabled ILayoutElement on an object;
/// among those answering (a value of -1 means "no opinion"), the highest layoutPriority wins, and
/// the largest value wins within a priority.
///
/// The pass calls CalculateLayoutInputHorizontal on every element bottom-up (children first) before
/// reading any width, and CalculateLayoutInputVertical bottom-up after all widths are set, so a
/// height may depend on the width the element was given (wrapped text). A component whose answers
/// change outside those calls (new text, a new sprite) calls LayoutRebuilder::MarkLayoutForRebuild.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
