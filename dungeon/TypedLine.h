// A speech or story line that appears one character at a time.
#pragma once

#include <string>

namespace engine {
class TextBlock;
}

namespace game {

/// The typing effect of the store keeper, the event people and the event panels: the whole line
/// is kept here and the label shows the part typed so far. Rich-text tags take no time to type:
/// they are shown together with the character that follows them. Owned by value by the component
/// that types; it holds no label between calls.
class TypedLine {
 public:
  /// Starts a new line: the label shows no character of it yet.
  void Start(engine::TextBlock* label, std::string line);
  /// One more character becomes visible; false (and nothing changes) once the whole line shows.
  bool TypeOne(engine::TextBlock* label);
  /// Shows the whole line at once.
  void Finish(engine::TextBlock* label);

  const std::string& line() const { return line_; }
  int visible() const { return visible_; }
  bool done() const { return visible_ >= total_; }

  /// The first `count` visible characters of `line` with the tags met on the way (UTF-8 aware).
  static std::string Prefix(const std::string& line, int count);
  /// How many visible characters `line` has.
  static int CountVisible(const std::string& line);

 private:
  std::string line_;
  int visible_ = 0;
  int total_ = 0;
};

}  // namespace game
