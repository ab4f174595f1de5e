// Command line of the table compiler, run by the build for every table source in content/tables.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tables/TableCompiler.h"

namespace fs = std::filesystem;

namespace {

// Written under a temporary name and renamed, so an interrupted build never leaves half a table.
void WriteTable(const fs::path& source, const fs::path& outDir) {
  std::ifstream in(source, std::ios::binary);
  if (!in) throw std::runtime_error(source.string() + ": can't be read");
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<uint8_t> bytes = tools::CompileTable(source.string(), text.str());
  fs::create_directories(outDir);
  const fs::path target = outDir / (source.stem().string() + ".bytes");
  const fs::path temporary = target.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error(temporary.string() + ": can't be written");
  }
  fs::rename(temporary, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr,
                 "usage: pd_table_compiler --out FOLDER SOURCE...\n"
                 "Writes FOLDER/<name>.bytes for every SOURCE <name>.tsv.\n");
    return 2;
  }
  try {
    for (int i = 3; i < argc; ++i) WriteTable(argv[i], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pd_table_compiler: %s\n", e.what());
    return 1;
  }
  std::printf("tables: %d compiled into %s\n", argc - 3, argv[2]);
  return 0;
}
