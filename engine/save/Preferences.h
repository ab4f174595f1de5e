// The engine's preference store: small int, float and text values under keys, in their own file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/save/SaveFile.h"

namespace engine {

/// Preference keys ("lifetime", "FIGHT_TIEMS_KEY", ...) held in memory and written to
/// "preferences.sav" in the data folder by Save. Reading a key of another type gives the default,
/// as a preference store does. A file that can't be read is logged, moved aside under a dated name
/// ("preferences.sav.damaged-20261231T045012Z", see TakeMovedAside) and the store starts empty:
/// preferences never stop the game, and a damaged file is never overwritten in place (when it
/// can't be moved aside, Save refuses). Shared() is the one store of the running engine's data
/// folder; tests may make their own on any folder. Main thread only.
class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.sav";

  explicit Preferences(SaveFolder folder);
  /// The store of the running engine's data folder, read on first use and made anew when the
  /// data folder changes (a new engine). Throws SaveError(Io) when no engine runs.
  static Preferences& Shared();

  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Writes every key to the file; false (with the reason logged) when that fails, and the values
  /// stay in memory for the next try.
  bool Save();

  const SaveFolder& folder() const { return folder_; }
  /// The name the unreadable file was moved aside to, once: empty when the file was read (or on
  /// every later call), so that the player is told once.
  std::string TakeMovedAside();

 private:
  template <class T>
  T GetOr(const std::string& key, const T& fallback) const;

  SaveFolder folder_;
  std::string movedAside_;
  bool writable_ = true;
  SaveFile file_;
};

}  // namespace engine
