#include "dungeon/TypedLine.h"

#include "engine/text/TextBlock.h"
#include "engine/text/Utf8.h"

namespace game {

namespace {

// Walks `line`, calling `visible(begin, end)` for each visible character; tags are skipped whole.
// Stops when the callback answers false. Returns the byte offset reached.
template <class F>
size_t Walk(const std::string& line, F&& visible) {
  size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == '<') {
      const size_t close = line.find('>', pos);
      if (close != std::string::npos) {
        pos = close + 1;
        continue;
      }
    }
    const size_t begin = pos;
    engine::DecodeUtf8(line, pos);
    if (!visible(begin, pos)) return pos;
  }
  return pos;
}

}  // namespace

std::string TypedLine::Prefix(const std::string& line, int count) {
  if (count <= 0) return {};
  int seen = 0;
  const size_t end = Walk(line, [&](size_t, size_t) { return ++seen < count; });
  return line.substr(0, end);
}

int TypedLine::CountVisible(const std::string& line) {
  int seen = 0;
  Walk(line, [&](size_t, size_t) {
    ++seen;
    return true;
  });
  return seen;
}

void TypedLine::Start(engine::TextBlock* label, std::string line) {
  line_ = std::move(line);
  visible_ = 0;
  total_ = CountVisible(line_);
  if (label) label->text.clear();
}

bool TypedLine::TypeOne(engine::TextBlock* label) {
  if (done()) return false;
  ++visible_;
  // The last character brings the closing tags after it too.
  if (label) label->text = done() ? line_ : Prefix(line_, visible_);
  return true;
}

void TypedLine::Finish(engine::TextBlock* label) {
  visible_ = total_;
  if (label) label->text = line_;
}

}  // namespace game
