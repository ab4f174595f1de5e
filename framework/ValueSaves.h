// Records that carry the engine's value types through persistence.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
struct Mesh;
}

namespace game {

/// Each record holds its value's components as public fields, which are also its JSON members
/// (so any serializer of persistence stores it). A record converts to and from each engine vector
/// type: a component the other side lacks becomes 0 one way and is dropped the other.
struct Vector2Save {
  float x = 0, y = 0;
  Vector2Save() = default;
  Vector2Save(engine::Vec2 v) : x(v.x), y(v.y) {}  // NOLINT: converts like the value it holds
  Vector2Save(engine::Vec3 v) : x(v.x), y(v.y) {}  // NOLINT
  Vector2Save(engine::Vec4 v) : x(v.x), y(v.y) {}  // NOLINT
  engine::Vec2 ToVec2() const { return {x, y}; }
  engine::Vec3 ToVec3() const { return {x, y, 0}; }
  engine::Vec4 ToVec4() const { return {x, y, 0, 0}; }
  bool operator==(const Vector2Save&) const = default;
};

struct Vector3Save {
  float x = 0, y = 0, z = 0;
  Vector3Save() = default;
  Vector3Save(engine::Vec2 v) : x(v.x), y(v.y) {}          // NOLINT
  Vector3Save(engine::Vec3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT
  Vector3Save(engine::Vec4 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT
  engine::Vec2 ToVec2() const { return {x, y}; }
  engine::Vec3 ToVec3() const { return {x, y, z}; }
  engine::Vec4 ToVec4() const { return {x, y, z, 0}; }
  bool operator==(const Vector3Save&) const = default;
};

struct Vector4Save {
  float x = 0, y = 0, z = 0, w = 0;
  Vector4Save() = default;
  Vector4Save(engine::Vec2 v) : x(v.x), y(v.y) {}                  // NOLINT
  Vector4Save(engine::Vec3 v) : x(v.x), y(v.y), z(v.z) {}          // NOLINT
  Vector4Save(engine::Vec4 v) : x(v.x), y(v.y), z(v.z), w(v.w) {}  // NOLINT
  engine::Vec2 ToVec2() const { return {x, y}; }
  engine::Vec3 ToVec3() const { return {x, y, z}; }
  engine::Vec4 ToVec4() const { return {x, y, z, w}; }
  bool operator==(const Vector4Save&) const = default;
};

struct QuaternionSave {
  float x = 0, y = 0, z = 0, w = 0;
  QuaternionSave() = default;
  QuaternionSave(engine::Quaternion q) : x(q.x), y(q.y), z(q.z), w(q.w) {}  // NOLINT
  engine::Quaternion ToQuaternion() const { return {x, y, z, w}; }
  bool operator==(const QuaternionSave&) const = default;
};

struct ColorSave {
  float r = 0, g = 0, b = 0, a = 0;
  ColorSave() = default;
  ColorSave(engine::Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}  // NOLINT
  engine::Color ToColor() const { return {r, g, b, a}; }
  bool operator==(const ColorSave&) const = default;
};

struct Color32Save {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  Color32Save() = default;
  Color32Save(engine::Color32 c) : r(c.r), g(c.g), b(c.b), a(c.a) {}  // NOLINT
  engine::Color32 ToColor32() const { return {r, g, b, a}; }
  bool operator==(const Color32Save&) const = default;
};

/// A mesh's arrays, copied from an engine mesh and back into a new one.
struct MeshSave {
  std::vector<Vector3Save> vertices;
  std::vector<int> triangles;
  std::vector<Vector2Save> uv;
  std::vector<Vector3Save> normals;
  std::vector<ColorSave> colors;
  std::vector<Color32Save> colors32;
  MeshSave() = default;
  explicit MeshSave(const engine::Mesh& mesh);
  engine::Mesh ToMesh() const;
  bool operator==(const MeshSave&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Vector2Save, x, y)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Vector3Save, x, y, z)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Vector4Save, x, y, z, w)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(QuaternionSave, x, y, z, w)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ColorSave, r, g, b, a)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Color32Save, r, g, b, a)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MeshSave, vertices, triangles, uv, normals, colors, colors32)

}  // namespace game
