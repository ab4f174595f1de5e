// The settings file: volumes, brightness, animation speed, frame rate, width, display flags and
// the language, read at every scene start and written when a settings screen closes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/save/SaveFile.h"

namespace engine {
class FieldVisitor;
class SaveFolder;
}  // namespace engine

namespace game {

class GameManager;

/// One per scene (the menu and the game scene). At its first frame it reads "kvbSettings.sav"
/// into the run settings (Singleton) and the sound service, then applies the frame rate and the
/// pixel-perfect camera. SaveOptions replaces the whole file in one atomic commit, so a kill or a
/// full disk leaves the old settings or the new ones, never neither. A file that can't be read
/// gives the defaults and is moved aside as "kvbSettings.sav.damaged". Main thread only.
class OptionsSaveManager : public engine::Component {
 public:
  static constexpr const char* kFileName = "kvbSettings.sav";
  static constexpr int32_t kDefaultFps = 60;
  /// The widest reference width a file may ask for.
  static constexpr int32_t kWidestResolution = 3200;
  /// Where the file lives; null: the running engine's data folder. Tests put a folder on a file
  /// layer in memory here; it must outlive its use.
  static inline const engine::SaveFolder* folder = nullptr;

  /// The settings manager of the scene, or null.
  static OptionsSaveManager* Find();
  static engine::SaveSettings Settings();

  /// Reads the nine values into their holders; an absent key gives its default. A frame rate
  /// below 1 reads as 60 and a width above 3200 as 3200. A damaged file (or a key of the wrong
  /// kind) is logged as "Loading settings failed", every value takes its default and the file is
  /// moved aside; a file the system can't read is logged and the holders keep their values.
  void LoadOptions();
  /// Writes the nine values from their holders as the file's whole new content. False, logged,
  /// when the commit fails (the old file stays whole).
  bool SaveOptions();
  /// The engine's target frame rate = the run settings' fps; then the pixel-perfect camera.
  void ApplySettings();

  /// The volumes the file gave while no sound service runs (the menu before the first game
  /// scene), so that saving there writes them back unchanged.
  static float HeldSfxVolume();
  static float HeldMusicVolume();
  /// A panel's volumes while no sound service runs.
  static void HoldVolumes(float sfxVolume, float musicVolume);

  void Describe(engine::FieldVisitor& v) override;

  /// The scene's run director, looked up at the first frame.
  engine::Ref<GameManager> gameManager;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
