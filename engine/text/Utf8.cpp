/*
 * Converts between UTF-8 bytes and code points and sorts code points into the classes used to find
 * line breaks. The decoder reads the sequence length from the lead byte, gathers six bits from
 * each following byte, then rejects values that UTF-8 forbids.
 */
#include "engine/text/Utf8.h"

namespace engine {

// `pos` must be below the text's size, since the first byte is read unchecked. Bytes E3 80 81 give
// 3, then 0xC0, then 0x3001, and `pos` moves by 3.
uint32_t DecodeUtf8(std::string_view s, size_t& pos) {
  constexpr uint32_t kReplacement = 0xFFFD;
  // Plain char may be signed, which would make bytes from 0x80 up negative in the tests below.
  auto byte = [&](size_t i) { return uint8_t(s[i]); };
  uint8_t b0 = byte(pos);
  int extra;
  uint32_t cp;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + extra >= s.size()) {  // truncated at the end of the text
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    uint8_t b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 would decode to 0, below the two-byte minimum 0x80), values past
  // the Unicode range and surrogates.
  if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += extra + 1;
  return cp;
}

// Expects a valid code point, as the value isn't checked. The lead byte takes the top bits: 0x3001
// becomes E3 80 81.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The first range also holds U+3000 and marks such as U+3001, so line breaking has to consult
// IsBreakingSpace and IsNoBreakBefore as well.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

bool IsNoBreakBefore(uint32_t cp) {
  switch (cp) {
    case 0x3001:
    case 0x3002:  // 、 。
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:  // ， ． ： ；
    case 0xFF01:
    case 0xFF1F:
    case 0xFF09:
    case 0xFF3D:  // ！ ？ ） ］
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3009:  // 」 』 】 〉
    case 0x300B:
    case 0x30FC:  // 》 ー
    case '.':
    case ',':
    case '!':
    case '?':
    case ':':
    case ';':
    case ')':
      return true;
    default:
      return false;
  }
}

}  // namespace engine
