// Reading the text files the build-time tools take as input: whole, then line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// The two steps every list and table reader of the tools starts with.
class TextFile {
 public:
  /// Reads the whole file at `path` into `text`; false with `error` ("path: cannot read the
  /// file") when it cannot be opened.
  static bool Read(const std::string& path, std::string& text, std::string& error);
  /// The lines of `text` without their "\n" (a "\r" before it stays); line N of the file is
  /// element N - 1. A text that ends with "\n" has an empty last line.
  static std::vector<std::string_view> Lines(std::string_view text);
};

}  // namespace tools
