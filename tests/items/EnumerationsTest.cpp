// Every enumeration the program declares names each member once, and content names map to the
// declared values both ways.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Enum.h"
#include "items/CharacterName.h"
#include "items/ContextMenuButtonAndCost.h"
#include "items/Item2.h"
#include "items/StatusEffect.h"
#include "items/ValueChanger.h"
#include "items/Zone.h"

namespace {

// Walks the registry, so a newly registered enumeration is covered without a change here. Names
// and values must both be unique, otherwise the mapping could not be reversed.
TEST(Enumerations, EveryMemberNameMapsToItsValueAndBack) {
  for (const engine::RegisteredEnum& e : engine::RegisteredEnums()) {
    SCOPED_TRACE(e.typeName);
    const engine::EnumInfo& info = e.info();
    EXPECT_FALSE(info.members.empty());
    std::set<std::string> names;
    std::set<int> values;
    for (const auto& [name, value] : info.members) {
      // `insert` reports false in `second` when the entry was already there.
      EXPECT_TRUE(names.insert(name).second) << name << " is named twice";
      EXPECT_TRUE(values.insert(value).second) << value << " has two names";
      // Starts at a wrong value, so a lookup that returns true without writing its result is
      // caught below.
      int read = value + 1;
      EXPECT_TRUE(info.ValueOf(name, read)) << name;
      EXPECT_EQ(read, value) << name;
      const std::string* written = info.NameOf(value);
      // An assertion, because the pointer is dereferenced on the next line.
      ASSERT_NE(written, nullptr) << name;
      EXPECT_EQ(*written, name);
    }
  }
}

template <class E>
const engine::EnumInfo* TableOf() {
  // The null pointer is only a typed argument that selects the right `EnumInfoOf` overload, found
  // through the enumeration's own scope.
  return &EnumInfoOf(static_cast<E*>(nullptr));
}

// Content and saves refer to these by name: an enumeration that loses its registration (its
// table written by hand again, say) fails here.
TEST(Enumerations, TheItemModelsEnumerationsAreRegisteredOnce) {
  using game::StatusEffect;
  // Each row pairs the registered short name with the table's address. Names like "Type" or "Area"
  // carry no enclosing class, so the address is what identifies the enumeration.
  const struct {
    const char* typeName;
    const engine::EnumInfo* table;
  } required[] = {
      {"CharacterName", TableOf<game::CharacterName>()},
      {"Zone", TableOf<game::Zone>()},
      {"ContextMenuButtonType", TableOf<game::ContextMenuButtonType>()},
      {"ReplaceWithValue", TableOf<game::ValueChanger::ReplaceWithValue>()},
      {"Type", TableOf<StatusEffect::Type>()},
      {"Target", TableOf<StatusEffect::StatusEffectToAdd::Target>()},
      {"Useage", TableOf<StatusEffect::StatusEffectToAdd::Useage>()},
      {"Area", TableOf<game::Item2::Area>()},
      {"ItemType", TableOf<game::Item2::ItemType>()},
      {"Rarity", TableOf<game::Item2::Rarity>()},
      {"ActionTrigger", TableOf<game::Item2::Trigger::ActionTrigger>()},
  };
  for (const auto& r : required) {
    // Counting rather than stopping at the first match catches both a lost registration (0) and a
    // double one (2).
    int registrations = 0;
    for (const engine::RegisteredEnum& e : engine::RegisteredEnums())
      if (&e.info() == r.table) {
        ++registrations;
        EXPECT_STREQ(e.typeName, r.typeName);
      }
    EXPECT_EQ(registrations, 1) << r.typeName;
  }
}

}  // namespace
