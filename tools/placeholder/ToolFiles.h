// The files of the build-time tools: reading their inputs whole and line by line, making the folder
// their outputs go to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// The steps every list and table reader, and every generator, of the tools starts with.
class ToolFiles {
 public:
  /// Reads the whole file at `path` into `text`; false with `error` ("path: cannot read the
  /// file") when it cannot be opened.
  static bool Read(const std::string& path, std::string& text, std::string& error);
  /// The lines of `text` without their "\n" (a "\r" before it stays); line N of the file is
  /// element N - 1. A text that ends with "\n" has an empty last line.
  static std::vector<std::string_view> Lines(std::string_view text);
  /// Makes `folder` and the folders above it where missing; false with `error` when it cannot.
  static bool MakeFolder(const std::string& folder, std::string& error);
};

}  // namespace tools
