// State kept in statics that belongs to one Engine: reset when an Engine is created and destroyed.
#pragma once

namespace engine {

/// Some state lives in statics although it belongs to the running Engine: the scene's director
/// reached from anywhere, an object that carries settings across scene loads, a list of open
/// windows. Each such static registers once (PD_RESET_WITH_ENGINE) a function that puts it back
/// to its state at start. Every registered reset runs when an Engine is created and again when it
/// is destroyed, after its objects are gone, so two engines in one process (tests, benchmarks)
/// never see each other's values. Main thread only.
class EngineScoped {
 public:
  using Reset = void (*)();
  /// Adds a reset; null is ignored. Returns true, so that it can initialise a constant at
  /// namespace scope during static initialisation.
  static bool Register(Reset reset);
  /// Runs every reset in the order they were registered. The Engine calls it.
  static void ResetAll();
};

}  // namespace engine

/// Defines a reset run with every Engine's creation and destruction, in the .cpp that owns the
/// state (one per name in a file):
///   PD_RESET_WITH_ENGINE(RunDirector) { GameManager::Instance = nullptr; }
#define PD_RESET_WITH_ENGINE(Name)                                 \
  static void PdResetWithEngine_##Name();                          \
  [[maybe_unused]] static const bool kPdResetWithEngine_##Name =   \
      ::engine::EngineScoped::Register(&PdResetWithEngine_##Name); \
  static void PdResetWithEngine_##Name()
