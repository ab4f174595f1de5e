// Stand-in sound effects and music for sounds that do not exist yet: a distinct tone per name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

/// Makes one short mono WAV per name (16-bit PCM). Everything comes from the name's hash: a sound
/// effect is a 0.12 to 0.36 s tone between about 260 and 1300 Hz that rises, falls or jumps a
/// fifth, with a soft attack and a decaying tail. A name starting with "music_" gets a 4 s loop
/// instead: an arpeggio over a chord picked from the hash.
class PlaceholderSound {
 public:
  static constexpr int kSampleRate = 22050;

  static std::vector<int16_t> Synthesize(const std::string& name);
  /// The bytes of a WAV file holding `samples` at kSampleRate.
  static std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples);
  /// Writes every name into `folder/<name>.wav` (the folder is created), each under a temporary
  /// name first and then renamed.
  static bool WriteAll(const std::vector<std::string>& names, const std::string& folder,
                       std::string& error);
};

}  // namespace tools
