// Lets the layout pass notice changes to settings that are plain fields.
#pragma once

namespace engine {

/// Implemented by the UI toolkit's own layout-shaping components (layout groups, layout elements,
/// size fitters, images), whose settings are public fields that game code writes directly. Each
/// frame the layout pass asks them; any "yes" makes it rebuild.
class ILayoutSettingsCheck {
 public:
  virtual ~ILayoutSettingsCheck() = default;
  /// True when a setting changed since the last call (and remembers the current settings).
  virtual bool LayoutSettingsChanged() = 0;
};

}  // namespace engine
