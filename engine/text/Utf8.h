// UTF-8 decoding and the character classes that line breaking needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Decodes the code point starting at `pos` and advances `pos` past it. A malformed or truncated
/// sequence yields U+FFFD and advances by one byte, so decoding always makes progress.
uint32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, uint32_t codepoint);

/// Ideographs, kana, hangul and full-width forms: scripts written without spaces, where a line may
/// break between any two characters.
bool IsCjk(uint32_t cp);
/// Closing punctuation that must not start a line (full-width comma, full stop, closing brackets).
bool IsNoBreakBefore(uint32_t cp);
/// Spaces that separate words; a line may break after them and they hang at the end of a line.
inline bool IsBreakingSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

}  // namespace engine
