// The text label of UI canvases: rich text in the rect of its RectTransform.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Label;

/// One character of a label's mesh. Characters are the glyphs of the laid-out text in reading
/// order (blanks and line breaks are not characters). A character owns four vertices from
/// `vertexIndex` in the mesh of `materialReferenceIndex`: bottom-left, top-left, top-right,
/// bottom-right. An invisible one (drawing nothing, or beyond the visible count) keeps its four
/// vertices, all at one point.
struct TextCharacterInfo {
  uint32_t character = 0;
  bool isVisible = false;
  int materialReferenceIndex = 0;
  int vertexIndex = 0;
};

/// The per-character geometry of a label after a mesh update: one mesh per material, each with
/// vertices (the label's local space), the first UV set and 8-bit colours. Labels have one
/// material, the picture of their text.
struct TextMeshInfo {
  int characterCount = 0;
  std::vector<TextCharacterInfo> characterInfo;
  std::vector<Mesh> meshInfo;
};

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

  /// Characters past this count are not drawn (a typewriter's reveal); all by default.
  int maxVisibleCharacters = INT_MAX;

  /// Rebuilds textInfo() from the current text, unanimated, and announces it on TextChanged.
  void ForceMeshUpdate();
  /// The character and mesh information of the last mesh update; code may rewrite the meshes'
  /// arrays and then call UpdateGeometry.
  TextMeshInfo& textInfo() { return textInfo_; }
  const TextMeshInfo& textInfo() const { return textInfo_; }
  /// From now on the label draws each visible character from the arrays of textInfo() (for a
  /// text that changed, from a fresh mesh update).
  void UpdateGeometry(int materialIndex = 0);
  /// Whether the label draws character by character (after UpdateGeometry, or while a visible
  /// count hides characters).
  bool drawsFromMesh() const;
  /// Raised with the label whenever its mesh was rebuilt from a text.
  static UIEvent<Label*>& TextChanged();

 protected:
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  Vec2 BoxSize() const;
  void MarkLayoutIfChanged();
  void PopulateFromMesh(std::vector<DrawQuad>& out);
  uint64_t seenGeneration_ = 0;
  TextMeshInfo textInfo_;
  uint64_t meshGeneration_ = 0;  // text generation the mesh was built from (0: none)
  int meshVisible_ = INT_MAX;    // visible count the mesh was built with
  bool meshDriven_ = false;
};

}  // namespace engine
