/*
 * Converts between world units and the fixed reference screen, and keeps the static list of
 * enabled cameras that main() picks from. The point conversions and WorldRect start from
 * ViewCenter, so a pixel-perfect camera's snapping reaches them all alike. The device size is held
 * apart in one static state and takes no part in these conversions.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct ScreenState {
  int deviceWidth = Screen::kReferenceWidth;
  int deviceHeight = Screen::kReferenceHeight;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return kReferenceWidth; }
int Screen::height() { return kReferenceHeight; }
int Screen::deviceWidth() { return S().deviceWidth; }
int Screen::deviceHeight() { return S().deviceHeight; }
void Screen::SetDeviceSize(int w, int h) {
  // One bad dimension rejects the pair, so width and height change only together.
  if (w <= 0 || h <= 0) return;
  S().deviceWidth = w;
  S().deviceHeight = h;
}

PD_REGISTER_COMPONENT(Camera) {}

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
// Does nothing for a camera that isn't listed, so it can be called repeatedly.
void Forget(Camera* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

// Also covers a camera destroyed while still listed, which would leave main() a dangling pointer.
Camera::~Camera() { Forget(this); }
void Camera::OnEnable() {
  // Removing it first keeps a camera listed once even if it is enabled twice in a row.
  Forget(this);
  Enabled().push_back(this);
}
void Camera::OnDisable() { Forget(this); }

// The lowest creation index wins, whatever order the cameras were enabled in. Returns null when no
// active camera carries the tag.
Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera") &&
        (!best || c->CreationIndex() < best->CreationIndex()))
      best = c;
  return best;
}

float Camera::UnitsPerScreenPixel() const {
  // The visible height is twice orthographicSize: size 5 gives 10 / 1920, about 0.0052 units per
  // pixel.
  return 2.0f * orthographicSize / float(Screen::kReferenceHeight);
}

Vec2 Camera::SnapToPixelGrid(Vec2 world) const {
  // The second test also keeps the divisions below from dividing by zero.
  if (!pixelPerfect || pixelsPerUnit <= 0) return world;
  double ppu = pixelsPerUnit;
  // At 100 pixels per unit, x = 1.234 becomes 123.4, rounds to 123 and comes back as 1.23.
  return {float(RoundToEven(double(world.x) * ppu) / ppu),
          float(RoundToEven(double(world.y) * ppu) / ppu)};
}

Vec2 Camera::ViewCenter() const { return SnapToPixelGrid(transform()->position().xy()); }

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 c = ViewCenter();
  float upp = UnitsPerScreenPixel();
  return {(world.x - c.x) / upp + Screen::kReferenceWidth * 0.5f,
          (world.y - c.y) / upp + Screen::kReferenceHeight * 0.5f};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 c = ViewCenter();
  float upp = UnitsPerScreenPixel();
  return {(screen.x - Screen::kReferenceWidth * 0.5f) * upp + c.x,
          (screen.y - Screen::kReferenceHeight * 0.5f) * upp + c.y, 0.0f};
}

Rect Camera::WorldRect() const {
  Vec2 c = ViewCenter();
  float h = 2.0f * orthographicSize;
  // The width follows from the reference aspect, not the device's: size 5 gives h = 10 and w =
  // 5.625.
  float w = h * float(Screen::kReferenceWidth) / float(Screen::kReferenceHeight);
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

bool Camera::Draws(const GameObject& object) const {
  const int layer = object.layer();
  // The range test has to come before the shift, since shifting a 32-bit value by a negative count
  // or by 32 or more is undefined.
  if (layer < 0 || layer > 31 || !((static_cast<unsigned>(cullingMask) >> layer) & 1u))
    return false;
  return object.transform()->position().z - transform()->position().z >= nearClipPlane;
}

void Camera::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "orthographicSize", orthographicSize);
  Field(v, "cullingMask", cullingMask);
  Field(v, "nearClipPlane", nearClipPlane);
  Field(v, "backgroundColor", backgroundColor);
  Field(v, "pixelPerfect", pixelPerfect);
  Field(v, "pixelsPerUnit", pixelsPerUnit);
  Field(v, "depth", depth);
}

}  // namespace engine
