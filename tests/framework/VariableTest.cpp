#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/DataConverter.h"
#include "framework/VariableArray.h"

using namespace game;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// A value of one kind stored through a Variable and read back.
struct EncodingCase {
  const char* what;
  VariableType kind;
  std::any value;
  const char* text;
  std::function<bool(const std::any&)> readsBack;
};

template <class T>
std::function<bool(const std::any&)> Is(T expected) {
  return [expected](const std::any& a) {
    auto* v = std::any_cast<T>(&a);
    return v && *v == expected;
  };
}

}  // namespace

TEST(DataConverter, StoresValuesAsBase64OfTheirLittleEndianBytes) {
  const std::vector<EncodingCase> cases = {
      {"true", VariableType::Boolean, true, "AQ==", Is(true)},
      {"false", VariableType::Boolean, false, "AA==", Is(false)},
      {"integer 1", VariableType::Integer, int32_t{1}, "AQAAAA==", Is(int32_t{1})},
      {"integer -2", VariableType::Integer, int32_t{-2}, "/v///w==", Is(int32_t{-2})},
      {"float 1", VariableType::Float, 1.0f, "AACAPw==", Is(1.0f)},
      {"text", VariableType::String, std::string("hi"), "aGk=", Is(std::string("hi"))},
      {"UTF-8 text", VariableType::String, std::string("\xE9\x87\x91"), "6YeR",
       Is(std::string("\xE9\x87\x91"))},
      {"no text", VariableType::String, std::string(), "", Is(std::string())},
      {"colour", VariableType::Color, Color{1, 0, 0, 1},
       "AACAPwAAAAAAAAAAAACAPw==", Is(Color{1, 0, 0, 1})},
      {"vector 2", VariableType::Vector2, Vec2{1, 2}, "AACAPwAAAEA=", Is(Vec2{1, 2})},
      {"vector 3", VariableType::Vector3, Vec3{0, 0, -1}, "AAAAAAAAAAAAAIC/", Is(Vec3{0, 0, -1})},
      {"vector 4", VariableType::Vector4, Vector4{0, 0, 0, 1},
       "AAAAAAAAAAAAAAAAAACAPw==", Is(Vector4{0, 0, 0, 1})},
  };
  for (const EncodingCase& c : cases) {
    Variable v;
    v.variableType = c.kind;
    v.SetValue(c.value);
    EXPECT_EQ(v.dataValue, c.text) << c.what;
    EXPECT_TRUE(c.readsBack(v.GetValue())) << c.what;
  }
  EXPECT_EQ(DataConverter::Encode(engine::Rect{1, 0, 0, 0}), "AACAPwAAAAAAAAAAAAAAAA==");
  EXPECT_EQ(DataConverter::ToRect("AACAPwAAAAAAAAAAAAAAAA=="), (engine::Rect{1, 0, 0, 0}));
}

TEST(DataConverter, ABadTextReadsAsTheDefaultOfItsKind) {
  const std::vector<EncodingCase> cases = {
      {"empty float", VariableType::Float, {}, "", Is(0.0f)},
      {"undecodable colour", VariableType::Color, {}, "not base64!", Is(Color::White())},
      {"colour of too few bytes", VariableType::Color, {}, "AACAPw==", Is(Color::White())},
      {"empty flag", VariableType::Boolean, {}, "", Is(false)},
      {"integer of one byte", VariableType::Integer, {}, "AQ==", Is(int32_t{0})},
      {"integer of eight bytes", VariableType::Integer, {}, "AQAAAAEAAAA=", Is(int32_t{0})},
      {"undecodable text", VariableType::String, {}, "***", Is(std::string())},
      {"empty vector", VariableType::Vector3, {}, "", Is(Vec3{})},
      {"padding in the middle", VariableType::Integer, {}, "AQ==AAAA", Is(int32_t{0})},
      {"length not a multiple of 4", VariableType::Integer, {}, "AQAAAA=", Is(int32_t{0})},
  };
  for (const EncodingCase& c : cases) {
    Variable v;
    v.variableType = c.kind;
    v.dataValue = c.text;
    EXPECT_TRUE(c.readsBack(v.GetValue())) << c.what;
  }
  EXPECT_EQ(DataConverter::ToRect("AAAA"), engine::Rect{});
}

TEST(Variable, ObjectKindsKeepTheObjectAndRefuseWrongValues) {
  engine::Engine e;
  engine::GameObject* g = engine::GameObject::Create("Title");
  auto* image = g->AddComponent<engine::Image>();

  Variable v;
  v.name = "m_Icon";
  v.SetValue(image, VariableType::Component);
  EXPECT_EQ(v.GetValue<engine::Image*>(), image);
  EXPECT_EQ(v.GetValue<engine::GameObject*>(), std::nullopt) << "not a game object";
  EXPECT_EQ(v.ValueType(), std::type_index(typeid(engine::Image)));

  EXPECT_THROW(v.SetValue(g, VariableType::Component), std::invalid_argument);
  EXPECT_THROW(v.SetValue(image, VariableType::GameObject), std::invalid_argument);
  v.variableType = VariableType::Integer;
  EXPECT_THROW(v.SetValue(std::any(std::string("1"))), std::invalid_argument);
  v.variableType = static_cast<VariableType>(42);
  EXPECT_THROW(v.GetValue(), std::invalid_argument);

  Variable empty;
  empty.variableType = VariableType::GameObject;
  EXPECT_EQ(empty.ValueType(), std::type_index(typeid(engine::GameObject)));
  EXPECT_EQ(empty.GetValue<engine::GameObject*>(), nullptr);
  v.SetValue(g, VariableType::Object);
  engine::Destroy(g);
  EXPECT_EQ(std::any_cast<engine::Object*>(v.GetValue()), nullptr)
      << "a destroyed object reads as null";
}

TEST(VariableArray, GetFindsTheFirstEntryOfTheNameOrNothing) {
  engine::Engine e;
  engine::GameObject* first = engine::GameObject::Create("first");
  engine::GameObject* second = engine::GameObject::Create("second");

  VariableArray missing;
  EXPECT_FALSE(missing.IsSet());
  EXPECT_FALSE(missing.Get("m_Title").has_value());
  VariableArray empty(std::make_shared<std::vector<Variable>>());
  EXPECT_FALSE(empty.Get("m_Title").has_value());

  VariableArray a;
  a.Set("m_Title", first, VariableType::GameObject);
  a.Set("m_Title", second, VariableType::GameObject);
  ASSERT_TRUE(a.IsSet()) << "Set makes a missing list";
  EXPECT_EQ(a.size(), 2u) << "Set appends even when the name exists";
  EXPECT_EQ(a.Get<engine::GameObject*>("m_Title"), first);
  EXPECT_EQ(a[1].GetValue<engine::GameObject*>(), second);
  EXPECT_FALSE(a.Get("m_title").has_value()) << "names compare exactly";
  EXPECT_THROW(a[2], std::out_of_range);

  VariableArray shared(a.List());
  shared.Clear();
  EXPECT_EQ(a.size(), 0u) << "arrays made from one list share it";
  EXPECT_TRUE(a.IsSet());
}
