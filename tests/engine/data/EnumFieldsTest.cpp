// Enumerations declared with PD_ENUM and PD_NESTED_ENUM travel through JSON by member name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"

namespace enumfields {

// The members include a negative value and, in the nested enumeration below, a gap from 0 to 0x20,
// so names can't be looked up by position.
PD_ENUM(Facing, int, West = -1, Ahead = 0, East = 1);

struct Door {
  PD_NESTED_ENUM(State, int, Shut = 0, Open = 0x20);
  Facing facing = Facing::Ahead;
  State state = State::Shut;
  std::vector<State> history;
  // Writer and reader both go through this one function, so a field added here is saved and loaded
  // under the same key.
  void Describe(engine::FieldVisitor& v) {
    engine::Field(v, "facing", facing);
    engine::Field(v, "state", state);
    engine::Field(v, "history", history);
  }
};

}  // namespace enumfields

namespace {

using enumfields::Door;
using enumfields::Facing;
using nlohmann::json;

TEST(EnumFields, MembersAreWrittenByNameAndReadBack) {
  Door out;
  out.facing = Facing::West;
  out.state = Door::State::Open;
  out.history = {Door::State::Open, Door::State::Shut};
  engine::JsonFieldWriter writer(engine::JsonWriteOptions{});
  out.Describe(writer);
  ASSERT_TRUE(writer.errors().empty());
  EXPECT_EQ(writer.result(),
            json::parse(R"({"facing": "West", "state": "Open", "history": ["Open", "Shut"]})"));

  Door in;
  engine::JsonFieldReader reader(writer.result(), engine::JsonReadOptions{});
  in.Describe(reader);
  // Called once every field has been visited and before the errors are looked at.
  reader.Finish();
  EXPECT_TRUE(reader.errors().empty());
  EXPECT_EQ(in.facing, Facing::West);
  EXPECT_EQ(in.state, Door::State::Open);
  EXPECT_EQ(in.history, out.history);
}

TEST(EnumFields, ANestedEnumerationRefusesNamesItDoesNotHave) {
  const json record = json::parse(R"({"state": "Ajar"})");
  engine::JsonReadOptions options;
  options.file = "doors/front.json";
  Door in;
  engine::JsonFieldReader reader(record, options);
  in.Describe(reader);
  reader.Finish();
  EXPECT_EQ(reader.errors(),
            std::vector<std::string>{"doors/front.json: /state: expected one of Shut, Open"});
  // A refused name leaves the field as it was, here its default.
  EXPECT_EQ(in.state, Door::State::Shut);
}

TEST(EnumFields, AValueWithoutANameIsReportedNotWrittenAsANumber) {
  Door out;
  // The cast makes a value that no member has, which the type system allows.
  out.state = static_cast<Door::State>(7);
  engine::JsonFieldWriter writer(engine::JsonWriteOptions{});
  out.Describe(writer);
  ASSERT_EQ(writer.errors().size(), 1u);
  EXPECT_NE(writer.errors()[0].find("value 7 has no name"), std::string::npos)
      << writer.errors()[0];
  // The key is still written, but with null, so the number 7 never reaches the file. Callers have
  // to check the errors to notice the loss.
  EXPECT_TRUE(writer.result()["state"].is_null());
}

}  // namespace
