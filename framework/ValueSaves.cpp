/*
 * Converts meshes to their persistent records and back, element by element and in order, so
 * indices in `triangles` stay valid.
 */
#include "framework/ValueSaves.h"

#include "engine/core/Mesh.h"

namespace game {

namespace {
// Builds each record through its converting constructor; an empty array stays empty.
template <class Save, class Value>
std::vector<Save> Copy(const std::vector<Value>& from) {
  return std::vector<Save>(from.begin(), from.end());
}
}  // namespace

MeshSave::MeshSave(const engine::Mesh& mesh)
    : vertices(Copy<Vector3Save>(mesh.vertices)),
      triangles(mesh.triangles),
      uv(Copy<Vector2Save>(mesh.uv)),
      normals(Copy<Vector3Save>(mesh.normals)),
      colors(Copy<ColorSave>(mesh.colors)),
      colors32(Copy<Color32Save>(mesh.colors32)) {}

engine::Mesh MeshSave::ToMesh() const {
  engine::Mesh mesh;
  for (const Vector3Save& v : vertices) mesh.vertices.push_back(v.ToVec3());
  // Plain integers need no record, so the indices are copied as they are.
  mesh.triangles = triangles;
  for (const Vector2Save& v : uv) mesh.uv.push_back(v.ToVec2());
  for (const Vector3Save& v : normals) mesh.normals.push_back(v.ToVec3());
  for (const ColorSave& c : colors) mesh.colors.push_back(c.ToColor());
  for (const Color32Save& c : colors32) mesh.colors32.push_back(c.ToColor32());
  return mesh;
}

}  // namespace game
