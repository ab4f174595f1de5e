/*
 * Matches, cuts, pads, counts and replaces text in byte strings, without keeping state between
 * calls. Most helpers return a new string, while JoinList edits the caller's vector. The two forms
 * of Is build on AsteriskWildcard, and Shuffle and Random draw from a generator that
 * Internal::MakeRandom makes from the optional seed. Several early checks for empty or small
 * arguments are there to keep the loops below them finite.
 */
#include "framework/Str.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "framework/Internal.h"

namespace game {

namespace {

// The cast matters: std::isalnum is undefined for the negative values a plain char can hold.
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Works backwards: drops trailing bytes that can't be in a name, takes the run of name bytes
// before them, then strips its leading digits. "a.Get()" gives "Get"; a run of digits alone gives
// an empty text.
std::string Str::Method(const std::string& pattern) {
  size_t end = pattern.size();
  while (end > 0 && !NameChar(pattern[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && NameChar(pattern[begin - 1])) --begin;
  while (begin < end && std::isdigit(static_cast<unsigned char>(pattern[begin]))) ++begin;
  return pattern.substr(begin, end - begin);
}

// Escapes byte by byte, so "a*.b" becomes "a.*?\.b", with the dot matched literally.
std::string Str::AsteriskWildcard(const std::string& pattern) {
  static const std::string kSpecial = R"(\^$.|?*+()[]{})";
  std::string out;
  for (char c : pattern) {
    if (c == '*') {
      out += ".*?";
      continue;
    }
    if (kSpecial.find(c) != std::string::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

bool Str::Is(const std::string& pattern, const std::string& value) {
  if (pattern == value) return true;
  // regex_match has to cover the whole value, so "ab*" accepts "abc" but not "xabc". The "."
  // behind a wildcard doesn't match a line break.
  return std::regex_match(value, std::regex(AsteriskWildcard(pattern)));
}

bool Str::Is(const std::vector<std::string>& patterns, const std::string& value) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& p) { return Is(p, value); });
}

std::vector<std::string> Str::Split(const std::string& str, int length) {
  // A step of 0 would never advance, hence the minimum of 1. "abcde" with length 2 gives "ab",
  // "cd", "e"; an empty text gives no pieces.
  const size_t step = size_t(std::max(length, 1));
  std::vector<std::string> out;
  for (size_t i = 0; i < str.size(); i += step) out.push_back(str.substr(i, step));
  return out;
}

std::string Str::Repeat(const std::string& str, int num) {
  std::string out;
  for (int i = 0; i < num; ++i) out += str;
  return out;
}

std::string Str::Shuffle(const std::string& str, std::optional<uint32_t> seed) {
  std::string out = str;
  // Below two bytes, out.size() - 2 would wrap round to a huge upper bound for pick.
  if (out.size() < 2) return out;
  std::mt19937 random = Internal::MakeRandom(seed);
  std::uniform_int_distribution<size_t> pick(0, out.size() - 2);
  for (size_t i = 0; i < out.size(); ++i) std::swap(out[i], out[pick(random)]);
  return out;
}

int Str::SubstringCount(const std::string& str, const std::string& substr, int start,
                        std::optional<int> length, bool ignoreCase) {
  // An empty needle is found everywhere without moving the search on, so the loop below would not
  // end.
  if (substr.empty()) return 0;
  const Internal::Range r = Internal::NormalizationPosition(int(str.size()), start, length);
  std::string range = str.substr(size_t(r.start), size_t(r.length));
  std::string needle = substr;
  if (ignoreCase) range = Lower(range), needle = Lower(needle);
  int count = 0;
  // Resuming after the whole match keeps occurrences apart: "aa" counts twice in "aaaa", not three
  // times.
  for (size_t at = range.find(needle); at != std::string::npos;
       at = range.find(needle, at + needle.size()))
    ++count;
  return count;
}

std::string Str::Reverse(const std::string& str) { return {str.rbegin(), str.rend()}; }

std::string Str::Pad(int length, const std::string& str, const std::string& padStr, PadType type) {
  // An empty pad would leave fill looping forever, so a space stands in.
  const std::string pad = padStr.empty() ? Space : padStr;
  const int missing = length - int(str.size());
  if (missing <= 0) return str;
  auto fill = [&](int n) {
    std::string out;
    while (int(out.size()) < n) out += pad;
    // The last repeat may overshoot and is cut: "ab" filled to 3 gives "aba".
    return out.substr(0, size_t(n));
  };
  switch (type) {
    case PadType::Left:
      return fill(missing) + str;
    case PadType::Both:
      // An odd count puts the extra byte on the right: 5 missing become 2 before and 3 after.
      return fill(missing / 2) + str + fill(missing - missing / 2);
    case PadType::Right:
      break;
  }
  return str + fill(missing);
}

std::string Str::After(const std::string& str, const std::string& search) {
  const size_t at = str.find(search);
  return at == std::string::npos ? str : str.substr(at + search.size());
}

bool Str::Contains(const std::string& str, const std::vector<std::string>& needles) {
  // An empty needle counts as contained in any text, since find returns 0 for it.
  return std::any_of(needles.begin(), needles.end(), [&](const std::string& n) {
    return str == n || str.find(n) != std::string::npos;
  });
}

std::string Str::Replace(const std::vector<std::string>& matches, const std::string& replace,
                         std::string str) {
  for (const std::string& m : matches) {
    if (m.empty()) continue;
    // The search resumes behind the inserted text, so a replacement that contains m can't loop.
    // Later matches do see earlier insertions: "a" with matches "a", "b" and replacement "bb" ends
    // as "bbbb".
    for (size_t at = str.find(m); at != std::string::npos; at = str.find(m, at + replace.size()))
      str.replace(at, m.size(), replace);
  }
  return str;
}

std::string Str::ReplaceFirst(const std::string& match, const std::string& replace,
                              const std::string& str) {
  const size_t at = str.find(match);
  if (match.empty() || at == std::string::npos) return str;
  return str.substr(0, at) + replace + str.substr(at + match.size());
}

std::string Str::ReplaceLast(const std::string& match, const std::string& replace,
                             const std::string& str) {
  const size_t at = str.rfind(match);
  if (match.empty() || at == std::string::npos) return str;
  return str.substr(0, at) + replace + str.substr(at + match.size());
}

std::string Str::Random(int length, std::optional<uint32_t> seed) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";  // Base64 less "+", "/"
  const size_t n = size_t(std::max(length, 1));
  std::mt19937 random = Internal::MakeRandom(seed);
  // The bounds are inclusive and cover the 62 characters; index 62 would be the string's
  // terminating zero.
  std::uniform_int_distribution<int> pick(0, 61);
  std::string out;
  while (out.size() < n) out.push_back(kAlphabet[pick(random)]);
  return out;
}

std::string Str::Truncate(const std::string& str, int length, const std::string& separator,
                          const std::string& mission, bool isRegex) {
  if (int(str.size()) < length) return str;
  // When mission is longer than length, nothing of str is kept and the result is mission alone,
  // longer than length.
  const int keep = std::max(length - int(mission.size()), 0);
  std::string cut = str.substr(0, size_t(keep));
  if (!separator.empty()) {
    size_t last = std::string::npos;
    if (isRegex) {
      const std::regex re(separator);
      for (auto it = std::sregex_iterator(cut.begin(), cut.end(), re); it != std::sregex_iterator();
           ++it)
        last = size_t(it->position());
    } else {
      last = cut.rfind(separator);
    }
    // Without a separator in the kept part the plain cut stands. "hello big world" with length 12
    // and separator " " keeps "hello big", falls back to the space at 5 and gives "hello...".
    if (last != std::string::npos) cut.resize(last);
  }
  return cut + mission;
}

int Str::Levenshtein(const std::string* a, const std::string* b) {
  if (!a || !b || a->size() > 255 || b->size() > 255) return -1;
  // One row of the distance table is enough: before its update row[j] is the value above, row[j -
  // 1] is already the one to the left, and diagonal saves the value the previous step overwrote.
  // For "ab" and "b" the last entry goes 1, 1, 1, so the distance is 1.
  std::vector<int> row(b->size() + 1);
  for (size_t j = 0; j < row.size(); ++j) row[j] = int(j);
  for (size_t i = 1; i <= a->size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (size_t j = 1; j <= b->size(); ++j) {
      const int above = row[j];
      row[j] =
          std::min({row[j] + 1, row[j - 1] + 1, diagonal + ((*a)[i - 1] == (*b)[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row.back();
}

void Str::JoinList(std::vector<std::string>& sources, const std::string& separator) {
  // Each step reuses the element joined just before it, so the order matters: "a", "b", "c" with
  // "." become "a", "a.b", "a.b.c".
  for (size_t i = 1; i < sources.size(); ++i) sources[i] = sources[i - 1] + separator + sources[i];
}

}  // namespace game
