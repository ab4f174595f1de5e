// Command line of the placeholder art generator, run by the build for every name in a list file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/placeholder/NameList.h"
#include "tools/placeholder/PlaceholderArt.h"

namespace {

// Returns the exit code for a bad command line, so main can return the call directly; a failed run
// gives 1 instead.
int Usage() {
  std::fprintf(stderr,
               "usage: pd_placeholder_art --list FILE --out FOLDER --font FONT.ttf [--size PX]\n"
               "Writes FOLDER/<name>.png for every name in FILE.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string list, out, font;
  int size = tools::PlaceholderArt::kDefaultSize;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Every option takes a value, so a flag left alone at the end is an error.
    if (i + 1 >= argc) return Usage();
    std::string value = argv[++i];
    if (arg == "--list")
      list = value;
    else if (arg == "--out")
      out = value;
    else if (arg == "--font")
      font = value;
    else if (arg == "--size")
      size = std::atoi(value.c_str());
    else
      return Usage();
  }
  // atoi gives 0 for text that is not a number, which the lower bound turns down. Both bounds, 16
  // and 2048, are allowed sizes.
  if (list.empty() || out.empty() || font.empty() || size < 16 || size > 2048) return Usage();
  std::vector<std::string> names;
  std::string error;
  // The || stops at the first failure, so no art is written unless the list was read, and `error`
  // holds that step's message.
  if (!tools::NameList::Read(list, names, error) ||
      !tools::PlaceholderArt::WriteAll(names, out, size, font, error)) {
    std::fprintf(stderr, "pd_placeholder_art: %s\n", error.c_str());
    return 1;
  }
  std::printf("placeholder art: %zu sprites in %s\n", names.size(), out.c_str());
  return 0;
}
