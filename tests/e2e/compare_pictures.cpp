// Compares the screenshots of a scripted run with the stored pictures of its stages.
//
// Usage: pd_compare_pictures REFERENCE_DIR SHOTS_DIR
// Every stored NAME.png of REFERENCE_DIR must have a screenshot SHOTS_DIR/NAME.png of the same size
// whose every channel lies within 2 of it, and every screenshot must have a stored picture. With
// PD_UPDATE_REFERENCES=1 the screenshots are stored as the new pictures instead (look at them first).
// A differing screenshot is named with the number of pixels off and the worst difference.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> PicturesIn(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".png") names.insert(e.path().filename());
  return names;
}

int Channel(uint32_t p, int i) { return int((p >> (8 * i)) & 0xff); }

/// Empty when the two pictures agree; otherwise what differs.
std::string Difference(const fs::path& expectedPath, const fs::path& actualPath) {
  std::string error;
  auto expected = engine::LoadPng(expectedPath.string(), &error);
  if (!expected) return "the stored picture can't be read: " + error;
  auto actual = engine::LoadPng(actualPath.string(), &error);
  if (!actual) return "the screenshot can't be read: " + error;
  if (expected->width != actual->width || expected->height != actual->height)
    return "the screenshot is " + std::to_string(actual->width) + " x " +
           std::to_string(actual->height) + ", the stored picture " +
           std::to_string(expected->width) + " x " + std::to_string(expected->height);
  int bad = 0, worst = 0;
  for (size_t i = 0; i < actual->pixels.size(); ++i) {
    int d = 0;
    for (int c = 0; c < 4; ++c)
      d = std::max(d, std::abs(Channel(actual->pixels[i], c) - Channel(expected->pixels[i], c)));
    worst = std::max(worst, d);
    if (d > 2) ++bad;
  }
  if (bad == 0) return "";
  return std::to_string(bad) + " pixels differ (worst channel difference " +
         std::to_string(worst) + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pd_compare_pictures REFERENCE_DIR SHOTS_DIR\n";
    return 2;
  }
  const fs::path refs = argv[1], shots = argv[2];
  const auto taken = PicturesIn(shots);
  if (taken.empty()) {
    std::cerr << "no screenshots in " << shots << "\n";
    return 1;
  }
  const char* update = std::getenv("PD_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    fs::create_directories(refs);
    for (const auto& stale : PicturesIn(refs))
      if (!taken.count(stale)) fs::remove(refs / stale);
    for (const auto& name : taken) {
      fs::copy_file(shots / name, refs / name, fs::copy_options::overwrite_existing);
      std::cout << "reference rewritten: " << (refs / name).string() << "\n";
    }
    return 0;
  }
  int failures = 0;
  const auto stored = PicturesIn(refs);
  for (const auto& name : stored) {
    if (!taken.count(name)) {
      std::cout << "FAIL: " << name << ": the run took no such screenshot\n";
      ++failures;
      continue;
    }
    const std::string diff = Difference(refs / name, shots / name);
    if (!diff.empty()) {
      std::cout << "FAIL: " << name << ": " << diff << "; this run's picture is "
                << (shots / name).string() << "\n";
      ++failures;
    }
  }
  for (const auto& name : taken)
    if (!stored.count(name)) {
      std::cout << "FAIL: " << name << " has no stored picture in " << refs.string()
                << " (run with PD_UPDATE_REFERENCES=1 to store it)\n";
      ++failures;
    }
  if (failures == 0) std::cout << stored.size() << " pictures match\n";
  return failures == 0 ? 0 : 1;
}
