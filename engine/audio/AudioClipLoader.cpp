// Registers the sound file formats with the asset database.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetDatabase.h"

namespace engine {
namespace {

AssetLoadResult LoadClip(const std::string& path, const std::string& fullPath) {
  std::string error;
  std::shared_ptr<AudioClip> clip = AudioClip::FromFile(fullPath, path, error);
  if (!clip) return {nullptr, error};
  return {clip, {}};
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const char* ext : {".wav", ".ogg", ".mp3"}) AssetDatabase::RegisterLoader(ext, LoadClip);
  return true;
}();

}  // namespace
}  // namespace engine
