// A colour effect on one interface graphic: drawn as it is, or in shades of grey.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

PD_ENUM(UIEffectMode, int, None = 0, Greyscale = 1);

/// Sits next to a graphic on the same object. With mode Greyscale the canvas draws that graphic's
/// quads in grey (the luminance of each tinted texel, alpha kept); a disabled effect or mode None
/// changes nothing.
class UIEffect final : public Component {
 public:
  UIEffectMode effectMode = UIEffectMode::None;

  /// Whether the graphic on `object` is drawn grey now.
  static bool GreysOut(const GameObject* object);

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
