// What the text animators share about a label's generated mesh.
#pragma once

namespace engine {
class Label;
}

namespace game {

class TextMeshAccess {
 public:
  /// The label exists and is active, its last mesh update has at least one character, and every
  /// material's mesh has vertex and colour arrays.
  static bool Usable(const engine::Label* label);
  /// Hands every material's rewritten arrays back to the label for drawing.
  static void WriteBack(engine::Label* label);
};

}  // namespace game
