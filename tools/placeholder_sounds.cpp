// Command line of the placeholder sound generator, run by the build for every name in a list file.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/placeholder/NameList.h"
#include "tools/placeholder/PlaceholderSound.h"

int main(int argc, char** argv) {
  std::string list, out;
  // Arguments are taken in pairs of option and value. An unknown option empties `list` and ends
  // the loop, which leads to the usage text below.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--list")
      list = argv[i + 1];
    else if (arg == "--out")
      out = argv[i + 1];
    else
      list.clear(), i = argc;
  }
  // Five arguments are the program name and two pairs. Giving --list twice passes that count but
  // leaves `out` empty, so it is refused too.
  if (list.empty() || out.empty() || argc != 5) {
    std::fprintf(stderr,
                 "usage: pd_placeholder_sounds --list FILE --out FOLDER\n"
                 "Writes FOLDER/<name>.wav for every name in FILE.\n");
    return 2;
  }
  std::vector<std::string> names;
  std::string error;
  // Writing starts only after the list was read.
  if (!tools::NameList::Read(list, names, error) ||
      !tools::PlaceholderSound::WriteAll(names, out, error)) {
    std::fprintf(stderr, "pd_placeholder_sounds: %s\n", error.c_str());
    return 1;
  }
  std::printf("placeholder sounds: %zu sounds in %s\n", names.size(), out.c_str());
  return 0;
}
