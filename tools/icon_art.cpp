// Command line of the icon art generator, run by the build after the placeholder art: it draws
// the icon of every listed sprite that the icon table maps, over its placeholder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/icons/IconArt.h"
#include "tools/icons/IconSet.h"
#include "tools/icons/IconTable.h"
#include "tools/placeholder/NameList.h"

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: pd_icon_art --table FILE --icons ICONS.json --list FILE --out FOLDER "
      "[--size PX]\n"
      "Writes FOLDER/<name>.png for every name in the list that has a row in the table.\n");
  return 2;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string table, icons, list, out;
  int size = tools::PlaceholderArt::kDefaultSize;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    std::string value = argv[++i];
    if (arg == "--table")
      table = value;
    else if (arg == "--icons")
      icons = value;
    else if (arg == "--list")
      list = value;
    else if (arg == "--out")
      out = value;
    else if (arg == "--size")
      size = std::atoi(value.c_str());
    else
      return Usage();
  }
  if (table.empty() || icons.empty() || list.empty() || out.empty() || size < 16 || size > 2048)
    return Usage();
  std::vector<std::string> names;
  std::vector<tools::IconTable::Row> rows;
  tools::IconSet set;
  tools::IconArt::Outcome outcome;
  std::string error;
  if (!tools::NameList::Read(list, names, error) || !tools::IconTable::Read(table, rows, error) ||
      !set.Load(icons, error) ||
      !tools::IconArt::WriteAll(rows, set, names, table, out, size, outcome, error)) {
    std::fprintf(stderr, "pd_icon_art: %s\n", error.c_str());
    return 1;
  }
  // A row may wait for its sprite: a name another change adds to the list later.
  if (!outcome.unlisted.empty())
    std::printf("icon art: not in %s, so not drawn: %s\n", list.c_str(),
                Joined(outcome.unlisted).c_str());
  std::printf("icon art: %zu of %zu sprites drawn from icons in %s\n", outcome.drawn.size(),
              names.size(), out.c_str());
  return 0;
}
