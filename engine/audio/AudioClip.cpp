/*
 * Builds clips from sound files by reading just enough of the header to learn length, rate and
 * channels. FromFile reads the whole file and hands the bytes to FromBytes, which picks a parser
 * by the leading signature; the parser fills a Format that is then copied into the clip. The bytes
 * stay undecoded in the clip, for a back end to use later. A failed load gives null and a message
 * that starts with the content path.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Puts the bytes together lowest first, as WAV and Ogg store their numbers, whatever the machine's
// own byte order. The caller must have checked that four bytes are there.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t U64(const uint8_t* p) { return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32; }

// Checks the bounds before comparing, so a position too near the end is simply no match.
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// Only the last dot of the file name counts: "sounds/a.b.wav" gives "a.b". A leading dot belongs
// to the name, so ".wav" stays whole.
std::string StemOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

struct Format {
  float seconds = 0;
  int frequency = 0;
  int channels = 0;
};

// RIFF/WAVE: the "fmt " chunk gives the rate and the bytes per second, the "data" chunk's size the
// amount of sound. Chunks are padded to an even size.
bool ReadWav(const std::vector<uint8_t>& b, Format& f, std::string& error) {
  uint32_t byteRate = 0;
  bool haveFormat = false;
  // The first chunk follows "RIFF", a four-byte size and "WAVE": 12 bytes.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t size = U32(&b[at + 4]);
    size_t body = at + 8;
    if (Tag(b, at, "fmt ")) {
      if (size < 16 || body + 16 > b.size()) {
        error = "the WAV format chunk is cut short";
        return false;
      }
      f.channels = U16(&b[body + 2]);
      f.frequency = int(U32(&b[body + 4]));
      byteRate = U32(&b[body + 8]);
      haveFormat = true;
    } else if (Tag(b, at, "data")) {
      // The length is worked out from the byte rate, so the format chunk must have been read by
      // now.
      if (!haveFormat) {
        error = "the WAV data comes before its format chunk";
        return false;
      }
      if (byteRate == 0 || f.channels == 0 || f.frequency == 0) {
        error = "the WAV format chunk has a zero rate or channel count";
        return false;
      }
      // A writer that never went back to fill in the size leaves it at the maximum: count what is
      // there.
      uint64_t available = b.size() - std::min(b.size(), body);
      // With 176400 bytes per second (44100 Hz, 16-bit stereo), 352800 bytes of data last 2
      // seconds.
      f.seconds = float(double(std::min<uint64_t>(size, available)) / byteRate);
      return true;
    }
    // A body of 5 bytes at position 20 is followed by one padding byte, so the next chunk starts
    // at 26.
    at = body + size + (size & 1);
  }
  error = haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
  return false;
}

// Ogg Vorbis: the identification header holds the sample rate; the granule position of the last
// page is the number of samples per channel.
bool ReadOggVorbis(const std::vector<uint8_t>& b, Format& f, std::string& error) {
  size_t id = std::string::npos;
  // The identification header is a byte 1 and "vorbis", behind the first page's own header. Asking
  // for 16 bytes keeps the reads below in bounds: the channel count at 11 and the rate at 12 to
  // 15.
  for (size_t i = 0; i + 16 <= b.size() && i < 4096; ++i)
    if (b[i] == 1 && Tag(b, i + 1, "vorbis")) {
      id = i;
      break;
    }
  if (id == std::string::npos) {
    error = "the Ogg file holds no Vorbis stream";
    return false;
  }
  f.channels = b[id + 11];
  f.frequency = int(U32(&b[id + 12]));
  if (f.frequency <= 0) {
    error = "the Vorbis header has a zero sample rate";
    return false;
  }
  // Goes backwards from the last place where a 27-byte page header fits, so the first match is the
  // last page.
  for (size_t i = b.size() >= 27 ? b.size() - 27 : 0;; --i) {
    if (Tag(b, i, "OggS") && i + 14 <= b.size()) {
      uint64_t granule = U64(&b[i + 6]);
      // 96000 samples at 48000 Hz give 2 seconds. All bits set is Ogg's mark for a page on which
      // no packet ends, not a count.
      if (granule != ~uint64_t(0)) f.seconds = float(double(granule) / f.frequency);
      break;
    }
    // The index is unsigned, so the loop has to end here: one step below 0 would wrap round to a
    // huge position.
    if (i == 0) break;
  }
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::vector<uint8_t>& bytes,
                                                const std::string& contentPath,
                                                std::string& error) {
  Format f;
  bool ok = false;
  if (Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "WAVE")) {
    ok = ReadWav(bytes, f, error);
  } else if (Tag(bytes, 0, "OggS")) {
    ok = ReadOggVorbis(bytes, f, error);
  } else if (Tag(bytes, 0, "ID3") ||
             (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0)) {
    ok = true;  // MP3: the length is learnt when a device decodes it
  } else {
    error = "not a sound file (expected WAV, Ogg Vorbis or MP3)";
  }
  if (!ok) {
    error = contentPath + ": " + error;
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->SetPath(contentPath);
  clip->name_ = StemOf(contentPath);
  clip->bytes_ = bytes;
  clip->length_ = f.seconds;
  clip->frequency_ = f.frequency;
  clip->channels_ = f.channels;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file,
                                               const std::string& contentPath, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = contentPath + ": can't open " + file;
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  auto clip = FromBytes(bytes, contentPath, error);
  if (clip) clip->file_ = file;
  return clip;
}

// With no bytes to decode, the mixer back end starts no voice for such a clip, while a source's
// clock still runs for its length.
std::shared_ptr<AudioClip> AudioClip::Silent(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = name;
  clip->length_ = seconds > 0 ? seconds : 0;
  return clip;
}

// Replaces what the header gave; the mixer back end calls it only while the length is still 0.
void AudioClip::SetDecodedFormat(float seconds, int frequency, int channels) {
  length_ = seconds;
  frequency_ = frequency;
  channels_ = channels;
}

}  // namespace engine
