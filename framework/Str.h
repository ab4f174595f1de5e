// Text helpers. Texts are byte strings: lengths, positions and reversal count bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Str {
 public:
  static constexpr const char* Space = " ";
  enum class PadType { Both = 0, Left = 1, Right = 2 };

  /// The trailing name of a member path ("a.b.Get_3" gives "Get_3", "x.9ab" gives "ab").
  static std::string Method(const std::string& pattern);
  /// Equal texts, or `value` matching all of `pattern` with "*" as a lazy wildcard.
  static bool Is(const std::string& pattern, const std::string& value);
  static bool Is(const std::vector<std::string>& patterns, const std::string& value);
  /// `pattern` escaped for regular expressions, with each escaped "*" turned into ".*?".
  static std::string AsteriskWildcard(const std::string& pattern);
  /// Consecutive pieces of at most `length` (at least 1) characters.
  static std::vector<std::string> Split(const std::string& str, int length = 1);
  static std::string Repeat(const std::string& str, int num);
  /// Each position in turn swapped with a random position from 0 to length - 2.
  static std::string Shuffle(const std::string& str, std::optional<uint32_t> seed = std::nullopt);
  /// Non-overlapping occurrences of `substr` inside the normalised range.
  static int SubstringCount(const std::string& str, const std::string& substr, int start = 0,
                            std::optional<int> length = std::nullopt, bool ignoreCase = false);
  static std::string Reverse(const std::string& str);
  static std::string Pad(int length, const std::string& str, const std::string& padStr = Space,
                         PadType type = PadType::Right);
  /// What follows the first occurrence of `search` (all of `str` when there is none).
  static std::string After(const std::string& str, const std::string& search);
  static bool Contains(const std::string& str, const std::vector<std::string>& needles);
  static std::string Replace(const std::vector<std::string>& matches, const std::string& replace,
                             std::string str);
  static std::string ReplaceFirst(const std::string& match, const std::string& replace,
                                  const std::string& str);
  static std::string ReplaceLast(const std::string& match, const std::string& replace,
                                 const std::string& str);
  /// `length` (at least 1) characters of Base64 of random bytes without "/", "+" and "=".
  static std::string Random(int length = 8, std::optional<uint32_t> seed = std::nullopt);
  /// A text shorter than `length` as it is; else cut to `length` minus the length of `mission`,
  /// back to the last `separator` when one is given (a regular expression when `isRegex`), and
  /// `mission` appended.
  static std::string Truncate(const std::string& str, int length, const std::string& separator = "",
                              const std::string& mission = "...", bool isRegex = false);
  /// The edit distance; -1 when a text is missing or longer than 255 characters.
  static int Levenshtein(const std::string* a, const std::string* b);
  /// In place: each element becomes the join of every element up to it.
  static void JoinList(std::vector<std::string>& sources, const std::string& separator);
};

}  // namespace game
