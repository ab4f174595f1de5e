#include "engine/save/Preferences.h"

#include "engine/core/Log.h"
#include "engine/save/SaveError.h"

namespace engine {
namespace {

SaveFile OpenOrEmpty(const SaveFolder& folder) {
  SaveFile::Settings settings{Preferences::kFileName, &folder};
  try {
    return SaveFile::Open(settings);
  } catch (const SaveError& e) {
    Log::Warn("Preferences start empty: " + std::string(e.what()));
    return SaveFile::Create(settings);
  }
}

}  // namespace

Preferences::Preferences(SaveFolder folder)
    : folder_(std::move(folder)), file_(OpenOrEmpty(folder_)) {}

Preferences& Preferences::Shared() {
  static std::unique_ptr<Preferences> shared;
  SaveFolder folder = SaveFolder::Default();
  if (!shared || shared->folder().root() != folder.root())
    shared = std::make_unique<Preferences>(std::move(folder));
  return *shared;
}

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

bool Preferences::Save() {
  try {
    file_.Commit();
    return true;
  } catch (const SaveError& e) {
    Log::Error(std::string("Saving the preferences failed: ") + e.what());
    return false;
  }
}

}  // namespace engine
