/*
 * Runs the whole life of the particles. OnFrame calls Simulate, which advances the cycle clock,
 * emits what is due, then moves, ages and removes particles; Submit turns the survivors into
 * quads. `playing_` and `emitting_` are separate because a non-looping system stops emitting at
 * the end of its cycle but counts as playing until its last particle is gone. Random values come
 * from one sequence in `rng_`, so adding, removing or reordering a draw changes the particles that
 * follow.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// Tries at finding an opaque texel for a sprite-shaped emission before taking any point.
constexpr int kShapeTries = 16;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

void FloatRange::Describe(FieldVisitor& v) {
  Field(v, "min", min);
  Field(v, "max", max);
}
void ParticleBurst::Describe(FieldVisitor& v) {
  Field(v, "time", time);
  Field(v, "count", count);
}
void ParticleEmission::Describe(FieldVisitor& v) {
  Field(v, "enabled", enabled);
  Field(v, "rateOverTime", rateOverTime);
  Field(v, "bursts", bursts);
}
void ParticleShape::Describe(FieldVisitor& v) {
  Field(v, "shapeType", shapeType);
  Field(v, "radius", radius);
  Field(v, "boxSize", boxSize);
  Field(v, "sprite", sprite);
  Field(v, "texture", texture);
}
void ParticleSystemRenderer::Describe(FieldVisitor& v) {
  Field(v, "sprite", sprite);
  Field(v, "sortingLayerName", sortingLayerName);
  Field(v, "sortingOrder", sortingOrder);
}

PD_REGISTER_COMPONENT(ParticleSystem) {
  TypeRegistry::Base(typeid(ParticleSystem), typeid(Visual));
  TypeRegistry::Method<ParticleSystem>("Play", &ParticleSystem::Play);
  TypeRegistry::Method<ParticleSystem>("Clear", &ParticleSystem::Clear);
}

// Seeds itself on the first draw, with 0 in `rng_` meaning "not seeded yet". A change to
// `randomSeed` after that draw has no effect, since xorshift never reaches 0 from another value.
uint32_t ParticleSystem::NextRandom() {
  if (rng_ == 0) {
    // xorshift32 must not start at 0; mix the seed so neighbouring seeds differ at once.
    uint32_t seed = randomSeed != 0 ? randomSeed : uint32_t(CreationIndex() * 2654435761u);
    rng_ = seed ^ 0x9e3779b9u;
    // A seed equal to the mixing constant cancels to 0, which would leave the generator stuck
    // there.
    if (rng_ == 0) rng_ = 1;
  }
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return rng_;
}

float ParticleSystem::RandomRange(FloatRange r) {
  // Keeps the top 24 bits, which a float holds exactly, so t starts at 0 and stays below 1. For a
  // range of 1 to 3, t = 0.5 gives 2.
  float t = float(NextRandom() >> 8) / float(1u << 24);
  return r.min + (r.max - r.min) * t;
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  // Live particles and `rng_` are left alone: a replay adds to what is still flying and continues
  // the random sequence.
  emitCarry_ = 0;
}

// The second half of Simulate does not look at `playing_`, so particles left alive here still move
// and die, and OnFrame still notices when the last one goes.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

// A count of 0 or less emits nothing, and whatever exceeds `maxParticles` is dropped, not
// postponed.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

Vec2 ParticleSystem::ShapePoint(Color& tint) {
  auto unit = [this] { return RandomRange({0, 1}); };
  const Texture* colours = shape.texture.get();
  switch (shape.shapeType) {
    case ParticleShapeType::Point:
      return {0, 0};
    case ParticleShapeType::Circle: {
      // The square root spreads points evenly over the area; without it they would crowd the
      // centre. With radius 2, a draw of 0.25 gives r = 1, so a quarter of the points land in the
      // inner quarter of the disc.
      float angle = unit() * 360.0f, r = shape.radius * std::sqrt(unit());
      return RotateVec({r, 0}, angle);
    }
    case ParticleShapeType::Box:
      return {(unit() - 0.5f) * shape.boxSize.x, (unit() - 0.5f) * shape.boxSize.y};
    case ParticleShapeType::Sprite: {
      const Sprite* s = shape.sprite.get();
      if (!s) return {0, 0};
      // A colour texture takes the place of the sprite's own, so its alpha also decides which
      // points are accepted.
      const Texture* texels = colours ? colours : s->texture.get();
      Vec2 size = s->WorldSize();
      Vec2 p;
      uint32_t texel = 0xffffffffu;
      for (int i = 0; i < kShapeTries; ++i) {
        float fx = unit(), fy = unit();
        // Measured from the pivot: with pivot x 0.5 and width 2, fx = 0.75 gives x = 0.5.
        p = {(fx - s->pivot.x) * size.x, (fy - s->pivot.y) * size.y};
        if (!texels) break;
        int tx = int(s->rect.x + fx * s->rect.width);
        // The sprite's rect counts rows upwards, so the row is flipped: in a texture 32 high with
        // rect.y 0, fy = 0 reads row 31. The clamps below keep a rect that touches or passes the
        // right or bottom edge inside the texture.
        int ty = texels->height - 1 - int(s->rect.y + fy * s->rect.height);  // row 0 is the top
        texel = texels->PixelAt(std::min(tx, texels->width - 1), std::max(ty, 0));
        if ((texel >> 24) != 0) break;
      }
      if (colours) tint = Texture::Unpack(texel);
      return p;
    }
  }
  return {0, 0};
}

void ParticleSystem::EmitOne() {
  if (int(particles_.size()) >= maxParticles) return;
  Particle p;
  Color tint = Color::White();
  Vec2 at = ShapePoint(tint);
  if (shape.shapeType != ParticleShapeType::Sprite && shape.texture) {
    // A plain shape with a colour texture reads the texel under the point's place in the shape's
    // bounding square.
    const Texture& t = *shape.texture;
    tint = Texture::Unpack(t.PixelAt(int(RandomRange({0, 1}) * float(t.width - 1)),
                                     int(RandomRange({0, 1}) * float(t.height - 1))));
  }
  Vec2 dir = RotateVec({1, 0}, RandomRange({0, 360}));
  p.velocity = dir * RandomRange(startSpeed);
  // The floor keeps the division by lifetime in Submit away from zero.
  p.lifetime = std::max(RandomRange(startLifetime), 1e-3f);
  p.size = RandomRange(startSize);
  p.rotation = RandomRange(startRotation);
  p.color = Mul(startColor, tint);
  // Stored per particle, so changing `simulationSpace` later does not reinterpret the positions of
  // those already alive.
  p.local = simulationSpace == ParticleSimulationSpace::Local;
  if (p.local) {
    p.position = Vec3(at);
  } else {
    p.position = transform()->TransformPoint(Vec3(at));
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  particles_.push_back(p);
}

// The range includes `from` and excludes `to`, so a burst on the border of two steps fires once:
// with steps 0 to 0.5 and 0.5 to 1, a burst at 0.5 belongs to the second.
void ParticleSystem::EmitBetween(float from, float to) {
  for (const ParticleBurst& b : emission.bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
  if (playing_ && emitting_ && emission.enabled) {
    float from = time_, to = time_ + dt;
    // The fraction is carried over, or low rates would never emit. At 10 per second and dt 0.016
    // each step adds 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
    emitCarry_ += emission.rateOverTime * dt;
    int n = int(std::floor(emitCarry_));
    emitCarry_ -= float(n);
    float cycle = std::max(duration, 1e-3f);
    // A step across the end is split so that bursts on both sides fire. With cycle 5, time 4.9 and
    // dt 0.2, it covers 4.9 to 5, then 0 to 0.1 when looping, and the clock is left at 0.1.
    if (to >= cycle) {
      EmitBetween(from, cycle);
      if (looping) {
        to -= cycle;
        EmitBetween(0, to);
      } else {
        emitting_ = false;
      }
    } else {
      EmitBetween(from, to);
    }
    // Emission comes before the ageing loop, so a new particle already moves and ages by dt in
    // this step; one whose lifetime is not longer than dt is gone before it can be drawn.
    Emit(n);
    time_ = to;
  } else if (playing_ && emitting_) {
    // With emission switched off the clock still runs, so a non-looping system still comes to its
    // end.
    time_ += dt;
    if (time_ >= duration && !looping)
      emitting_ = false;
    else if (time_ >= duration)
      time_ = std::fmod(time_, std::max(duration, 1e-3f));
  }

  // Applied in the space the particle is stored in: a local particle falls along its object's own
  // y axis, so turning the object turns the fall.
  float fall = gravityModifier * kGravity * dt;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= fall;
    p.position += Vec3(p.velocity * dt);
  }
  // remove_if keeps the order of the survivors, which ParticlePositions relies on for "oldest
  // first".
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Finish() {
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      Destroy(gameObject());
      break;
  }
}

void ParticleSystem::OnFrame() {
  Simulate(Time::deltaTime());
  // The stop action runs once, on the frame the system stops being alive: its cycle ended, or it
  // was stopped from code, and the last particle is gone.
  bool alive = IsAlive();
  // `wasAlive_` starts false, so a system that has never played or emitted does not trigger its
  // stop action.
  if (wasAlive_ && !alive) Finish();
  wasAlive_ = alive;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return p.local ? transform()->TransformPoint(p.position) : p.position;
}

std::vector<Vec3> ParticleSystem::ParticlePositions() const {
  std::vector<Vec3> out;
  for (const Particle& p : particles_) out.push_back(WorldPosition(p));
  return out;
}

void ParticleSystem::Submit(DrawList& list) {
  if (particles_.empty()) return;
  DrawQuad base;
  const Sprite* s = renderer.sprite.get();
  Rect uv{0, 0, 1, 1};
  if (s && s->texture) {
    base.texture = s->texture.get();
    uv = s->UvRect();
  }
  base.sortingLayer = SortingLayers::IndexOf(renderer.sortingLayerName);
  base.sortingOrder = renderer.sortingOrder;
  Camera* cam = Camera::main();
  // Depth is the distance in z from the main camera: camera at -10 and particle at 0 give 10.
  // Without a camera the particle's own z is used.
  float camZ = cam ? cam->transform()->position().z : 0.0f;
  // The uv corners go round in the same order as `offsets` below, starting at (-half, -half); if
  // the two orders differed, the image would be twisted or mirrored.
  base.uv[0] = {uv.x, uv.y};
  base.uv[1] = {uv.x + uv.width, uv.y};
  base.uv[2] = {uv.x + uv.width, uv.y + uv.height};
  base.uv[3] = {uv.x, uv.y + uv.height};
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Size 0.2 with `endSizeMultiplier` 0 gives half = 0.05 at mid-life (t = 0.5).
    float half = p.size * (1 + (endSizeMultiplier - 1) * t) * 0.5f;
    // A negative `endSizeMultiplier` takes the size through zero before the end of life; from
    // there the particle is skipped, not drawn inside out.
    if (half <= 0) continue;
    DrawQuad q = base;
    q.color = Mul(p.color, Lerp(Color::White(), endColor, t));
    Vec3 c = WorldPosition(p);
    q.depth = c.z - camZ;
    const Vec2 offsets[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    // Only the particle's own rotation turns the quad. The object's transform moves the centre of
    // a local particle but neither turns nor scales its square.
    for (int i = 0; i < 4; ++i) q.corners[i] = c.xy() + RotateVec(offsets[i], p.rotation);
    list.Add(q);
  }
}

void ParticleSystem::Describe(FieldVisitor& v) {
  Component::Describe(v);
  // A particle system's set-up comes from its template; saves store only that it is there.
  Field(v, "duration", duration, kNoSave);
  Field(v, "looping", looping, kNoSave);
  Field(v, "playOnAwake", playOnAwake, kNoSave);
  Field(v, "startLifetime", startLifetime, kNoSave);
  Field(v, "startSpeed", startSpeed, kNoSave);
  Field(v, "startSize", startSize, kNoSave);
  Field(v, "startRotation", startRotation, kNoSave);
  Field(v, "startColor", startColor, kNoSave);
  Field(v, "endColor", endColor, kNoSave);
  Field(v, "endSizeMultiplier", endSizeMultiplier, kNoSave);
  Field(v, "gravityModifier", gravityModifier, kNoSave);
  Field(v, "maxParticles", maxParticles, kNoSave);
  Field(v, "simulationSpace", simulationSpace, kNoSave);
  Field(v, "stopAction", stopAction, kNoSave);
  Field(v, "randomSeed", randomSeed, kNoSave);
  Field(v, "emission", emission, kNoSave);
  Field(v, "shape", shape, kNoSave);
  Field(v, "renderer", renderer, kNoSave);
}

}  // namespace engine
