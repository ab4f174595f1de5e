// Position, rotation and scale of a game object, and its place in the hierarchy.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Every game object has exactly one Transform, created with it. Rotation is a single angle about
/// the z axis in degrees, always kept in [0, 360). Positions are 3D so that z can order drawing;
/// rotation and the 2D parts of scale act in the xy plane. A setter given the value already held
/// (bit for bit, after the angle is brought into range) changes nothing, versions included.
class Transform final : public Component {
 public:
  Transform();

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  void SetPosition(Vec3 p);
  /// World rotation: the sum of the local rotations up the chain, in [0, 360).
  float rotation() const;
  void SetRotation(float degrees);
  /// World scale as the product of the local scales up the chain (ignores skew).
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;  // rotation only
  Vec2 InverseTransformDirection(Vec2 world) const;
  Vec2 TransformVector(Vec2 local) const;  // rotation and scale
  /// Rotates this transform about a world point by `degrees`, moving and turning it.
  void RotateAround(Vec3 point, float degrees);
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  Transform* parent() const { return parent_; }
  /// Re-parents. With keepWorld the world position, rotation and scale stay as they were.
  /// A null parent makes the object a root of its scene. Refuses cycles. Under a parent already
  /// marked for destruction the object is destroyed with that parent at the end of the frame
  /// (unless it is moved out before then); until then it lives and its handles read as set.
  void SetParent(Transform* parent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform* other) const;
  /// Finds a descendant by name; "a/b" walks a path of direct children. Inactive children count.
  Transform* Find(const std::string& path) const;

  /// Changes on every change to this transform's world placement (its own or an ancestor's).
  uint64_t worldVersion() const { return worldVersion_; }
  /// Changes on every world placement change of any transform anywhere.
  static uint64_t GlobalVersion();

  void Describe(FieldVisitor& v) override;

 private:
  friend class GameObject;
  friend class World;
  friend void DestroyImmediate(Object*);
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float tx = 0, ty = 0, tz = 0, sz = 1;
  };
  const Affine& WorldMatrix() const;
  void MarkWorldDirty();
  void DetachFromParent();

  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Affine world_;
  mutable bool worldDirty_ = true;
  uint64_t worldVersion_ = 0;
};

}  // namespace engine
