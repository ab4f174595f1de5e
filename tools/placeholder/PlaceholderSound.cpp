/*
 * Turns a name into a WAV file by plain additive synthesis. The name's hash picks length, pitch
 * and shape, so the same name gives the same samples on a later run. Effect and Music build a
 * buffer of doubles through AddTone and Envelope, Synthesize converts it to 16-bit samples, and
 * EncodeWav puts the header in front. WriteAll runs that chain for one name after another and
 * stops at the first file it can't write.
 */
#include "tools/placeholder/PlaceholderSound.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tools/placeholder/NameList.h"
#include "tools/placeholder/ToolFiles.h"

namespace tools {

namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Sweep { Rise, Fall, Jump };

// Phase-continuous tone whose frequency follows `freqAt` (seconds to Hz), shaped by `gainAt`.
template <class F, class G>
void AddTone(std::vector<double>& out, size_t start, size_t count, F freqAt, G gainAt) {
  // The phase is summed sample by sample because the frequency may change on the way. Computing
  // sin(2 pi f t) directly would make the wave jump, heard as a click, whenever f changed.
  double phase = 0;
  for (size_t i = 0; i < count && start + i < out.size(); ++i) {
    double t = double(i) / PlaceholderSound::kSampleRate;
    phase += kTwoPi * freqAt(t) / PlaceholderSound::kSampleRate;
    // A little third harmonic gives the tone some edge without turning it into a buzz.
    out[start + i] += gainAt(t) * (std::sin(phase) + 0.25 * std::sin(3 * phase));
  }
}

// Rises linearly to 1 during the attack, then decays to exp(-4), about 0.02, at `length`. The
// clamp fades the last 10 ms to exactly zero so the cut-off makes no click, and the max avoids a
// division by zero when attack equals length.
double Envelope(double t, double length, double attack) {
  if (t < attack) return t / attack;
  return std::exp(-4.0 * (t - attack) / std::max(1e-6, length - attack)) *
         std::clamp((length - t) / 0.01, 0.0, 1.0);
}

std::vector<double> Effect(uint32_t h) {
  double length = 0.12 + double(h % 25) / 100.0;
  // Whole semitones from 0 to 27 above 260 Hz, so the highest base is 260 * 2^(27/12), about 1237
  // Hz; the sweep then scales it.
  double base = 260.0 * std::pow(2.0, double((h >> 5) % 28) / 12.0);  // up to ~2.3 octaves up
  Sweep sweep = Sweep((h >> 10) % 3);
  size_t n = size_t(length * PlaceholderSound::kSampleRate);
  std::vector<double> out(n, 0.0);
  auto freq = [&](double t) {
    double p = t / length;
    switch (sweep) {
      case Sweep::Rise:
        return base * (1 + 0.8 * p);
      case Sweep::Fall:
        // Falls from 1.6 to 0.8 times the base, so it starts above the base pitch and ends below
        // it.
        return base * (1.6 - 0.8 * p);
      case Sweep::Jump:
        return p < 0.4 ? base : base * 1.5;
    }
    return base;
  };
  // With the harmonic a tone can't exceed 1.25 times its gain, here 0.75, so Synthesize's clamp
  // doesn't distort it.
  AddTone(out, 0, n, freq, [&](double t) { return 0.6 * Envelope(t, length, 0.005); });
  return out;
}

std::vector<double> Music(uint32_t h) {
  static constexpr int kChords[][3] = {{0, 4, 7}, {0, 3, 7}, {0, 5, 9}, {0, 4, 9}};
  const int* chord = kChords[h % 4];
  double root = 196.0 * std::pow(2.0, double((h >> 4) % 7) / 12.0);
  const double note = 0.25;
  const int notes = 16;  // 4 s: loops cleanly because every note decays to silence
  std::vector<double> out(size_t(note * notes * PlaceholderSound::kSampleRate), 0.0);
  for (int i = 0; i < notes; ++i) {
    // The steps run 0, 1, 2, 1 in each group of four, and every second group plays an octave
    // higher.
    int step = i % 4 == 3 ? 1 : i % 4;  // up and back down the chord
    int octave = (i / 4) % 2;
    // For example, root 196 Hz, chord tone 7 and octave 1 give 19 semitones, about 587 Hz.
    double f = root * std::pow(2.0, (chord[step] + 12 * octave) / 12.0);
    size_t start = size_t(i * note * PlaceholderSound::kSampleRate);
    AddTone(
        out, start, size_t(note * PlaceholderSound::kSampleRate), [f](double) { return f; },
        [&](double t) { return 0.35 * Envelope(t, note, 0.01); });
  }
  return out;
}

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v & 0xFF));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, uint16_t(v & 0xFFFF));
  Put16(b, uint16_t(v >> 16));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

}  // namespace

// The prefix test is case-sensitive and looks only at the start of the name.
std::vector<int16_t> PlaceholderSound::Synthesize(const std::string& name) {
  uint32_t h = NameList::Hash(name);
  std::vector<double> wave = name.rfind("music_", 0) == 0 ? Music(h) : Effect(h);
  std::vector<int16_t> out(wave.size());
  // Clamping comes before scaling because a value outside the int16_t range would wrap in the
  // cast.
  for (size_t i = 0; i < wave.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(wave[i], -1.0, 1.0) * 32767.0));
  return out;
}

std::vector<uint8_t> PlaceholderSound::EncodeWav(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36. With 100 samples it is 236, in a file of 244 bytes.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, kSampleRate);
  Put32(b, kSampleRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (int16_t s : samples) Put16(b, uint16_t(s));
  return b;
}

bool PlaceholderSound::WriteAll(const std::vector<std::string>& names, const std::string& folder,
                                std::string& error) {
  if (!ToolFiles::MakeFolder(folder, error)) return false;
  std::error_code ec;
  for (const std::string& name : names) {
    std::vector<uint8_t> bytes = EncodeWav(Synthesize(name));
    std::string target = (std::filesystem::path(folder) / (name + ".wav")).string();
    std::string temp = target + ".tmp";
    {
      // The inner block closes the stream before the rename below moves the file.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      if (!out.flush()) {
        error = "cannot write " + temp;
        return false;
      }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
      error = "cannot rename " + temp + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace tools
