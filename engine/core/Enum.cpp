// Enum tables parsed from the member list of their declaration.
#include "engine/core/Enum.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Text.h"

namespace engine {

// Members may share a value; the one declared first gives the name. The pointer refers into
// members, so changing that list can invalidate it.
const std::string* EnumInfo::NameOf(int value) const {
  for (auto& m : members)
    if (m.second == value) return &m.first;
  return nullptr;
}

// Leaves value untouched when the name is unknown.
bool EnumInfo::ValueOf(const std::string& name, int& value) const {
  for (auto& m : members)
    if (m.first == name) {
      value = m.second;
      return true;
    }
  return false;
}

namespace {

// Ends the process, so callers need no error path. The member is a view without a terminating
// null, hence the explicit length in the format.
[[noreturn]] void BadDeclaration(const char* typeName, std::string_view member, const char* why) {
  std::fprintf(stderr, "enumeration %s: member \"%.*s\": %s\n", typeName,
               static_cast<int>(member.size()), member.data(), why);
  std::abort();
}

bool IsIdentifier(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// An integer literal as the declarations write them: decimal or 0x hex, optionally negative.
bool ParseLiteral(std::string_view s, long long& out) {
  bool negative = false;
  if (!s.empty() && s[0] == '-') {
    negative = true;
    // Trimming again accepts a space after the sign, as in "- 5".
    s = Trim(s.substr(1));
  }
  if (s.empty()) return false;
  int base = 10;
  // A bare "0x" is too short for this branch and fails below as a decimal, at the x.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s = s.substr(2);
  }
  long long v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * base + d;
    // Checked after each digit, so v can't overflow however long the literal is. The bound is
    // wider than an int; MakeEnumInfo tests the exact range.
    if (v > (1ll << 32)) return false;
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

// Numbers members as C++ does: one without a value gets the previous value plus one, starting at
// 0. "A, B = 0x10, C," gives A 0, B 16 and C 17.
EnumInfo MakeEnumInfo(const char* typeName, const char* memberList) {
  EnumInfo info;
  std::string_view rest = memberList;
  long long next = 0;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string_view member = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (member.empty()) {
      // An empty piece is accepted only when nothing but blanks follows: "A," passes, "A,,B"
      // aborts.
      if (!Trim(rest).empty()) BadDeclaration(typeName, member, "empty member");
      break;  // a trailing comma
    }
    std::string_view name = member;
    long long value = next;
    const size_t eq = member.find('=');
    if (eq != std::string_view::npos) {
      name = Trim(member.substr(0, eq));
      if (!ParseLiteral(Trim(member.substr(eq + 1)), value))
        BadDeclaration(typeName, member, "the value must be an integer literal");
    }
    if (!IsIdentifier(name)) BadDeclaration(typeName, member, "not a member name");
    // Tested in long long, before the cast to int. A member after one at INT32_MAX without a value
    // of its own is caught here too.
    if (value < INT32_MIN || value > INT32_MAX)
      BadDeclaration(typeName, member, "the value does not fit 32 bits");
    int dummy = 0;
    // Only names must be unique; repeated values are allowed.
    if (info.ValueOf(std::string(name), dummy)) BadDeclaration(typeName, member, "named twice");
    info.members.emplace_back(std::string(name), static_cast<int>(value));
    next = value + 1;
  }
  return info;
}

// Built on the first call, so it can be used during static initialisation of other files.
std::vector<RegisteredEnum>& RegisteredEnums() {
  static std::vector<RegisteredEnum> all;
  return all;
}

}  // namespace engine
