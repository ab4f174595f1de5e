// A mesh as plain data: the arrays a renderer draws from.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Vertices with their triangles (three vertex indices each) and, per vertex where present, a
/// texture coordinate, a normal and a colour (as floats or as bytes).
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec2> uv;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<Color32> colors32;
  bool operator==(const Mesh&) const = default;
};

}  // namespace engine
