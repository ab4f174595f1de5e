/*
 * Sends JSON values through the serializers and back, and checks the XML form closely: exact
 * output, tolerated layout, refused input and the depth limit. The value saves are tested first as
 * conversions between engine types, then with a mesh that takes the whole path from engine object
 * to save, JSON value, serialized form and back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Mesh.h"
#include "framework/BinarySerializer.h"
#include "framework/JsonSerializer.h"
#include "framework/ValueSaves.h"
#include "framework/XmlSerializer.h"

using nlohmann::json;

namespace {

TEST(XmlSerializer, EveryKindOfValueComesBackExactly) {
  game::XmlSerializer xml;
  // Chosen for where text forms lose information: the ends of the integer ranges, fractions,
  // control characters, markup inside text, leading spaces, an empty name and empty containers. A
  // raw carriage return is a trap of its own, since XML parsers turn it into a line feed.
  const json values[] = {
      json::object(),
      json::array(),
      json(""),
      json(nullptr),
      json(true),
      json(std::numeric_limits<int64_t>::min()),
      json(std::numeric_limits<uint64_t>::max()),
      json(0.1),
      json(-2.5e-300),
      json("tab\there, line\nfeed, \r return, \x01 and \x7f"),
      json("<b>&amp; \"quoted\" 'single' ]]> </string>"),
      json("\xe4\xb8\x87 and \xf0\x9f\x8e\x81"),
      json("  spaces kept  "),
      json{{"sound", true}, {"days", json::array({1, 2, 3})}, {"a<b", {{"", "empty name"}}}},
      json::array({json::object(), json::array({json::array()}), nullptr, "x", 1.5}),
  };
  for (const json& v : values) {
    const std::string text = xml.Serialize(v, "UTF-8");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u);
    json back = xml.Deserialize(text, "utf-8");
    EXPECT_EQ(back, v) << text;
    // Equality alone isn't enough, because nlohmann::json compares numbers by value: 1, 1u and 1.0
    // are equal but differ in type.
    EXPECT_EQ(back.type(), v.type()) << text;
  }
  // The members come out sorted by name, as nlohmann::json keeps objects, so "n" precedes "on"
  // although it was given second.
  EXPECT_EQ(xml.Serialize(json{{"on", false}, {"n", 3}}, "utf-8"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<object><int name=\"n\">3</int><bool name=\"on\">false</bool></object>");
}

TEST(XmlSerializer, ReadsCommentsAndWhiteSpaceBetweenElements) {
  game::XmlSerializer xml;
  EXPECT_EQ(xml.Deserialize("<!-- a note -->\n<?xml version=\"1.0\"?>\n<object>\n"
                            "  <int name='n'>1</int> <!-- between -->\n  <string name=\"s\"/>\n"
                            "</object >\n",
                            "utf-8"),
            (json{{"n", 1}, {"s", ""}}));
}

TEST(XmlSerializer, RefusesTextThatIsNotARecordWithWhereItFailed) {
  game::XmlSerializer xml;
  // Names are strict both ways: required and unique inside an object, refused at the top and in an
  // array. Numbers must fit their element, so 1.5 is no int and -1 no uint.
  const char* bad[] = {
      "",
      "<object>",
      "<int>1</float>",
      "<int>1.5</int>",
      "<uint>-1</uint>",
      "<bool>yes</bool>",
      "<null>x</null>",
      "<float>one</float>",
      "<string>a &bogus; b</string>",
      "<string>&#0;</string>",
      "<string>&#xD800;</string>",
      "<object><int>1</int></object>",
      "<object><int name=\"a\">1</int><int name=\"a\">2</int></object>",
      "<int name=\"top\">1</int>",
      "<int>1</int><int>2</int>",
      "<int size=\"2\">1</int>",
      "<date>today</date>",
      "<string>a < b</string>",
      "<array><int name=\"x\">1</int></array>",
  };
  for (const char* text : bad) {
    try {
      xml.Deserialize(text, "utf-8");
      ADD_FAILURE() << "read: " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("line 1, column"), std::string::npos) << e.what();
    }
  }
  std::string deep;
  // Counts from 0 through kMaxDepth + 1 and so opens kMaxDepth + 2 arrays.
  for (int i = 0; i <= game::XmlSerializer::kMaxDepth + 1; ++i) deep += "<array>";
  EXPECT_THROW(xml.Deserialize(deep, "utf-8"), std::runtime_error);
  json nested = json::array();
  // Wraps the empty array kMaxDepth + 1 times, giving kMaxDepth + 2 levels, so that writing is
  // limited like reading.
  for (int i = 0; i <= game::XmlSerializer::kMaxDepth; ++i) nested = json::array({nested});
  EXPECT_THROW(xml.Serialize(nested, "utf-8"), std::runtime_error);
  // UTF-8 is accepted in either letter case, as the round trips above show; another encoding is
  // refused rather than ignored.
  EXPECT_THROW(xml.Serialize(json(1), "utf-16"), std::runtime_error);
}

TEST(ValueSaves, ConvertToEngineValuesFillingOrDroppingComponents) {
  game::Vector2Save two(engine::Vec3{1, 2, 3});
  // The 3 was dropped when the save was made, so the way back can fill in nothing but 0.
  EXPECT_EQ(two.ToVec3(), (engine::Vec3{1, 2, 0}));
  game::Vector3Save three(engine::Vec2{4, 5});
  EXPECT_EQ(three.ToVec4(), (engine::Vec4{4, 5, 0, 0}));
  game::Vector4Save four(engine::Vec4{1, 2, 3, 4});
  EXPECT_EQ(four.ToVec2(), (engine::Vec2{1, 2}));
  EXPECT_EQ(game::QuaternionSave(engine::Quaternion{}).ToQuaternion(), engine::Quaternion{});
  EXPECT_EQ(game::ColorSave(engine::Color{0.5f, 0.25f, 1, 0}).ToColor(),
            (engine::Color{0.5f, 0.25f, 1, 0}));
  EXPECT_EQ(game::Color32Save(engine::Color32{1, 2, 3, 4}).ToColor32(),
            (engine::Color32{1, 2, 3, 4}));
}

TEST(ValueSaves, AMeshGoesThroughEverySerializerAndBackIntoANewMesh) {
  engine::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0.5f}};
  mesh.triangles = {0, 1, 2};
  mesh.uv = {{0, 0}, {1, 0}, {0, 1}};
  mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh.colors = {engine::Color::White(), engine::Color::Black(), {0.1f, 0.2f, 0.3f, 0.4f}};
  mesh.colors32 = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}};
  const game::MeshSave saved(mesh);
  game::JsonSerializer jsonForm;
  game::BinarySerializer binary;
  game::XmlSerializer xml;
  // The casts give the braced list one element type; three different pointer types would leave it
  // undeducible.
  for (game::ISerializer* s :
       {static_cast<game::ISerializer*>(&jsonForm), static_cast<game::ISerializer*>(&binary),
        static_cast<game::ISerializer*>(&xml)}) {
    json back = s->Deserialize(s->Serialize(json(saved), "utf-8"), "utf-8");
    EXPECT_EQ(back.get<game::MeshSave>().ToMesh(), mesh);
  }
  // The whole numbers match components held as floats, since JSON numbers are compared by value.
  EXPECT_EQ(json(game::Vector3Save(engine::Vec3{1, 2, 3})), (json{{"x", 1}, {"y", 2}, {"z", 3}}));
}

}  // namespace
