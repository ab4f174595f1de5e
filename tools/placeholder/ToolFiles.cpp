/*
 * Loads a text file whole, cuts it into lines that are views into the caller's text, which must
 * outlive them, and creates output folders.
 */
#include "tools/placeholder/ToolFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tools {

bool ToolFiles::Read(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the file";
    return false;
  }
  std::stringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

std::vector<std::string_view> ToolFiles::Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  // The <= gives the text after the last newline its own element even when it is empty: "a\n"
  // yields "a" and "", and an empty text yields one empty line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

bool ToolFiles::MakeFolder(const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Only the error code counts, since create_directories also returns false when the folder
  // already exists.
  if (ec) {
    error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace tools
