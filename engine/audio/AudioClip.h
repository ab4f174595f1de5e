// Sound clips: a sound file in content, its length, and the decoded samples once a device plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

/// A clip is an asset made from a WAV, OGG (Vorbis) or MP3 file. Loading only reads the file's
/// header, which gives the length for WAV and OGG files (MP3 lengths are known once a device
/// decodes the clip; until then they read 0). The samples are decoded by the SDL2_mixer back end
/// the first time it plays the clip, and kept by that back end.
class AudioClip : public Asset {
 public:
  /// The file name without folder and extension ("footstep"): what sound code finds clips by.
  const std::string& name() const { return name_; }
  /// Seconds at normal pitch; 0 while unknown.
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  /// The file on disk the clip was loaded from (empty for clips made in code).
  const std::string& file() const { return file_; }

  /// Reads a clip's header from `bytes`. `contentPath` names it (and its name) in messages.
  /// Returns null with `error` set when the file is not a sound file this engine reads, or is
  /// damaged.
  static std::shared_ptr<AudioClip> FromBytes(const std::vector<uint8_t>& bytes,
                                              const std::string& contentPath, std::string& error);
  /// Reads the file at `file` (a path on disk); `contentPath` as above.
  static std::shared_ptr<AudioClip> FromFile(const std::string& file,
                                             const std::string& contentPath, std::string& error);
  /// A clip made in code with a known length and no samples (tests, placeholders).
  static std::shared_ptr<AudioClip> Silent(const std::string& name, float seconds);

  /// Back ends fill in what they learn when decoding (an MP3's length, say).
  void SetDecodedFormat(float seconds, int frequency, int channels);

 private:
  std::string name_;
  std::string file_;
  std::vector<uint8_t> bytes_;  // the file as loaded, for the back end to decode
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  friend class MixerAudioBackend;
};

}  // namespace engine
