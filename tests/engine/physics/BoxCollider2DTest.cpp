// The collider's world shape and its field description.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider2D;
using engine::Vec2;

namespace {

// The tolerance absorbs the float rounding that turning and scaling bring in.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(BoxCollider2D, WorldShapeFollowsPositionRotationAndLossyScale) {
  engine::Engine e;
  auto* parent = engine::GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(90);
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* c = physics_test::MakeBox("child", {0, 0}, {1, 0.5f}, 0, parent->transform());
  // The offset (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by the parent to (10, 2).
  // The size (1, 0.5) becomes 2 by 1 and, once turned, 1 wide and 2 high.
  c->SetOffset({1, 0});

  // Centre: the offset through the parent (scaled 2, turned 90); size scaled 2 and turned, so
  // the box is 1 wide and 2 high.
  auto corners = c->WorldCorners();
  // Corners run counter-clockwise from the box's own lower left and turn with it. That corner is
  // (0.5, -0.25) before the parent, then (1, -0.5) scaled and (0.5, 1) turned, which lands at
  // (10.5, 1).
  ExpectNear(corners[0], {10.5f, 1});
  ExpectNear(corners[1], {10.5f, 3});
  ExpectNear(corners[2], {9.5f, 3});
  ExpectNear(corners[3], {9.5f, 1});
  engine::Rect b = c->WorldBounds();
  EXPECT_NEAR(b.x, 9.5f, 1e-4f);
  EXPECT_NEAR(b.y, 1, 1e-4f);
  EXPECT_NEAR(b.width, 1, 1e-4f);
  EXPECT_NEAR(b.height, 2, 1e-4f);

  c->transform()->SetLocalScale({-1, 1, 1});  // a mirrored box is the same box
  // Only the width is compared, as the mirrored offset moves the centre to (10, -2). The negative
  // scale must not make the width negative.
  EXPECT_NEAR(c->WorldBounds().width, 1, 1e-4f);
}

// Bounds are the upright rectangle around the turned box. Half the diagonal of a 2 by 2 square is
// sqrt(2), so it runs from -sqrt(2) to sqrt(2).
TEST(BoxCollider2D, BoundsOfATurnedBox) {
  engine::Engine e;
  auto* c = physics_test::MakeBox("turned", {0, 0}, {2, 2}, 45);
  engine::Rect b = c->WorldBounds();
  EXPECT_NEAR(b.width, 2 * std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(b.x, -std::sqrt(2.0f), 1e-4f);
}

// Records what a component describes, and writes chosen values back in, the way template
// loading does.
class RecordingVisitor : public engine::FieldVisitor {
 public:
  // With false, Describe copies the component's values into the maps; with true, it copies from
  // the maps into the component. A field that the maps don't name keeps its value, so a test lists
  // just what it wants to change.
  explicit RecordingVisitor(bool reading) : reading_(reading) {}
  bool IsReading() const override { return reading_; }
  void Visit(const char* name, bool& v, uint32_t) override { Record(name, v); }
  void Visit(const char* name, int32_t& v, uint32_t) override { Record(name, v); }
  void Visit(const char* name, int64_t& v, uint32_t) override { Record(name, v); }
  void Visit(const char* name, uint32_t& v, uint32_t) override { Record(name, v); }
  void Visit(const char* name, float& v, uint32_t) override { Record(name, v); }
  void Visit(const char* name, double& v, uint32_t) override { Record(name, v); }
  // Text fields leave their name but no value, since the value map holds numbers.
  void Visit(const char* name, std::string&, uint32_t) override { names.push_back(Path(name)); }
  // Enums travel by name instead of number, in a map of their own. ValueOf writes the number
  // straight into the field.
  void VisitEnum(const char* name, int& v, const engine::EnumInfo& info, uint32_t) override {
    names.push_back(Path(name));
    auto it = enums.find(Path(name));
    if (reading_ && it != enums.end()) info.ValueOf(it->second, v);
    if (!reading_)
      if (const std::string* n = info.NameOf(v)) enums[Path(name)] = *n;
  }
  void VisitRef(const char*, engine::Object*&, const std::type_info&, uint32_t) override {}
  void VisitAsset(const char*, std::shared_ptr<engine::Asset>&, const std::type_info&,
                  uint32_t) override {}
  // Nested records add their name to the prefix until EndObject takes it off, so the two calls
  // must pair up.
  bool BeginObject(const char* name, uint32_t) override {
    prefix_.push_back(name);
    return true;
  }
  void EndObject() override { prefix_.pop_back(); }
  // Handing back the given size leaves a list at its present length.
  size_t BeginList(const char*, size_t size, uint32_t) override { return size; }
  void EndList() override {}
  void Error(const char*, const std::string&) override {}

  std::vector<std::string> names;        // top-level fields, in order
  std::map<std::string, double> values;  // "size.x" -> 3
  std::map<std::string, std::string> enums;

 private:
  // Inside the record "size", the field "x" becomes "size.x"; at the top level the name stays
  // bare.
  std::string Path(const char* name) const {
    std::string p;
    for (auto& s : prefix_) p += s + ".";
    return p + name;
  }
  template <class T>
  void Record(const char* name, T& v) {
    // Numbers of whatever type pass through double, so a bool is stored as 1 or 0. Fields inside a
    // record reach the value map but not the list of names.
    std::string p = Path(name);
    if (prefix_.empty()) names.push_back(p);
    auto it = values.find(p);
    if (reading_ && it != values.end()) v = static_cast<T>(it->second);
    if (!reading_) values[p] = static_cast<double>(v);
  }
  bool reading_;
  std::vector<std::string> prefix_;
};

TEST(BoxCollider2D, DescribesItsFieldsAndALoadReachesTheQueries) {
  engine::Engine e;
  auto* c = physics_test::MakeBox("box", {0, 0}, {1, 2});
  c->SetOffset({0.5f, 0});
  c->SetIsTrigger(true);
  RecordingVisitor out(false);
  c->Describe(out);
  // The offset and the size are nested records, so their parts appear in the values and not in
  // this list.
  EXPECT_EQ(out.names, (std::vector<std::string>{"enabled", "isTrigger"}));  // plus two records
  EXPECT_EQ(out.values["offset.x"], 0.5);
  EXPECT_EQ(out.values["size.y"], 2);
  EXPECT_EQ(out.values["isTrigger"], 1);

  // Asked before the load, when the box spans x from 0 to 1, so the spatial hash has already seen
  // the old shape.
  EXPECT_EQ(engine::Physics2D::OverlapPoint({2.5f, 0}), nullptr);
  RecordingVisitor in(true);
  // Size 4 around an offset of 1 spans x from -1 to 3, which takes in the point at 2.9. The
  // missing "offset.y" stays 0.
  in.values = {{"size.x", 4}, {"size.y", 4}, {"offset.x", 1}, {"isTrigger", 0}};
  c->Describe(in);
  EXPECT_EQ(c->size(), Vec2(4, 4));
  EXPECT_FALSE(c->isTrigger());
  // No stale hash: the loaded size and offset are seen by the very next query.
  EXPECT_EQ(engine::Physics2D::OverlapPoint({2.9f, 0}), c);
}

TEST(Rigidbody2D, DescribesItsFieldsWithTheBodyTypeByName) {
  engine::Engine e;
  auto* b = engine::GameObject::Create("b")->AddComponent<engine::Rigidbody2D>();
  b->SetGravityScale(0.3f);
  RecordingVisitor out(false);
  b->Describe(out);
  EXPECT_EQ(out.enums["bodyType"], "Dynamic");
  // Compared as float, because 0.3f widened to double is not the double 0.3.
  EXPECT_FLOAT_EQ(static_cast<float>(out.values["gravityScale"]), 0.3f);
  EXPECT_EQ(out.values["simulated"], 1);

  RecordingVisitor in(true);
  in.enums["bodyType"] = "Kinematic";
  // No "velocity.y" is given, so that part keeps its 0 and the result is (2, 0).
  in.values = {{"velocity.x", 2}, {"gravityScale", 0}};
  b->Describe(in);
  EXPECT_EQ(b->bodyType(), engine::Rigidbody2D::BodyType::Kinematic);
  EXPECT_EQ(b->velocity(), Vec2(2, 0));
  EXPECT_EQ(b->gravityScale(), 0);
}

}  // namespace
