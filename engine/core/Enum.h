// Enumerations declared once: the declaration also yields the member names and values that content
// files and saves read and write.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Names of an enumeration's members, as they are written in content files, with their values.
struct EnumInfo {
  std::vector<std::pair<std::string, int>> members;
  const std::string* NameOf(int value) const;
  bool ValueOf(const std::string& name, int& value) const;
};

/// Builds the table of an enumeration from the text of its member list ("a = 0, b = 3, c"): a
/// member without a value follows the one before it, as in C++. Values must be integer literals;
/// anything else is a programming error and stops the program with a message naming the type.
EnumInfo MakeEnumInfo(const char* typeName, const char* memberList);

/// Every enumeration declared with PD_ENUM or PD_NESTED_ENUM in the linked program, in no
/// particular order; the tables are built on first use.
using EnumInfoGetter = const EnumInfo& (*)();
struct RegisteredEnum {
  const char* typeName;
  EnumInfoGetter info;
};
std::vector<RegisteredEnum>& RegisteredEnums();

struct EnumRegistration {
  EnumRegistration(const char* typeName, EnumInfoGetter info) {
    RegisteredEnums().push_back({typeName, info});
  }
};

}  // namespace engine

/// Declares `enum class Name : Underlying { members }` at namespace scope together with its name
/// table, found by `EnumInfoOf(Name*)` (the field visitor reads and writes members by name):
///   PD_ENUM(Rarity, int32_t, Common = 0, Uncommon = 1, Rare = 2)
#define PD_ENUM(Name, Underlying, ...)                                                          \
  enum class Name : Underlying { __VA_ARGS__ };                                                 \
  inline const ::engine::EnumInfo& EnumInfoOf(Name*) {                                          \
    static const ::engine::EnumInfo info = ::engine::MakeEnumInfo(#Name, #__VA_ARGS__);         \
    return info;                                                                                \
  }                                                                                             \
  inline const ::engine::EnumRegistration Name##EnumRegistration_ = ::engine::EnumRegistration( \
      #Name,                                                                                    \
      []() -> const ::engine::EnumInfo& { return EnumInfoOf(static_cast<Name*>(nullptr)); })

/// The same inside a class: `Item2::Rarity` is declared in `Item2` and its table is a hidden
/// friend, found through the enumeration's type.
#define PD_NESTED_ENUM(Name, Underlying, ...)                                           \
  enum class Name : Underlying { __VA_ARGS__ };                                         \
  static const ::engine::EnumInfo& Name##EnumInfo_() {                                  \
    static const ::engine::EnumInfo info = ::engine::MakeEnumInfo(#Name, #__VA_ARGS__); \
    return info;                                                                        \
  }                                                                                     \
  friend const ::engine::EnumInfo& EnumInfoOf(Name*) { return Name##EnumInfo_(); }      \
  static inline const ::engine::EnumRegistration Name##EnumRegistration_ =              \
      ::engine::EnumRegistration(#Name, &Name##EnumInfo_)
