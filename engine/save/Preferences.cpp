/*
 * Keeps a small key-value store in one SaveFile and turns SaveError into fallbacks, log lines and
 * a false result, so that bad preferences do not stop the program. Construction opens the file or
 * starts empty; getters and setters then work on file_, and Save commits it. The writable_ flag
 * links the two ends: it is cleared when an unreadable file could not be moved away, and Save then
 * refuses to replace that file.
 */
#include "engine/save/Preferences.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/save/SaveError.h"

namespace engine {
namespace {

/// The store's file, or an empty one when it can't be read: the unreadable file is then moved
/// aside under a dated name (`movedAside`), or, when even that fails, `writable` is cleared so
/// that it is never overwritten in place.
SaveFile OpenOrEmpty(const SaveFolder& folder, std::string& movedAside, bool& writable) {
  SaveFile::Settings settings{Preferences::kFileName, &folder};
  try {
    return SaveFile::Open(settings);
  } catch (const SaveError& e) {
    Log::Warn("Preferences start empty: " + std::string(e.what()));
  }
  try {
    movedAside = folder.MoveAside(Preferences::kFileName, SaveFolder::Clock::now());
  } catch (const SaveError& e) {
    Log::Error("The preferences will not be saved this time, so that '" +
               std::string(Preferences::kFileName) + "' stays as it is: " + e.what());
    writable = false;
  }
  // Reached only after a failed open. The store is usable from here on even when `writable` was
  // cleared; only Save is refused.
  return SaveFile::Create(settings);
}

}  // namespace

Preferences::Preferences(SaveFolder folder)
    : folder_(std::move(folder)), file_(OpenOrEmpty(folder_, movedAside_, writable_)) {}

// Hands the name over once: a second call gets an empty string.
std::string Preferences::TakeMovedAside() { return std::exchange(movedAside_, std::string()); }

Preferences& Preferences::Shared() {
  static std::unique_ptr<Preferences> shared;
  SaveFolder folder = SaveFolder::Default();
  // A changed default folder replaces the store and destroys the old one, so callers should not
  // hold on to the returned reference across calls.
  if (!shared || shared->folder().root() != folder.root())
    shared = std::make_unique<Preferences>(std::move(folder));
  return *shared;
}

// For example, GetInt on a key that holds a string returns the caller's fallback and does not
// throw.
template <class T>
T Preferences::GetOr(const std::string& key, const T& fallback) const {
  try {
    return file_.Get<T>(key, fallback);
  } catch (const SaveError&) {
    return fallback;  // a key of another type
  }
}

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) const {
  return GetOr(key, fallback);
}
float Preferences::GetFloat(const std::string& key, float fallback) const {
  return GetOr(key, fallback);
}
std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  return GetOr(key, fallback);
}

void Preferences::SetInt(const std::string& key, int32_t value) { file_.Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { file_.Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) {
  file_.Set(key, value);
}
bool Preferences::HasKey(const std::string& key) const { return file_.Has(key); }
void Preferences::DeleteKey(const std::string& key) { file_.Remove(key); }
void Preferences::DeleteAll() { file_.Clear(); }

// Reports failure through the log and the result; a caller that ignores false loses the changes
// when the program ends.
bool Preferences::Save() {
  if (!writable_) {
    Log::Error(std::string("Saving the preferences refused: '") + kFileName +
               "' could not be read or moved aside, and is kept as it is");
    return false;
  }
  try {
    file_.Commit();
    return true;
  } catch (const SaveError& e) {
    Log::Error(std::string("Saving the preferences failed: ") + e.what());
    return false;
  }
}

}  // namespace engine
