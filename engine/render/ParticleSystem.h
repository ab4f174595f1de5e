// Simple particle effects: bursts and streams of small tinted quads, emitted from a shape.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/render/Visual.h"

namespace engine {

class Sprite;
class Texture;

/// A value drawn uniformly from [min, max] for each particle.
struct FloatRange {
  float min = 0, max = 0;
  void Describe(FieldVisitor& v);
};

PD_ENUM(ParticleShapeType, int, Point = 0, Circle = 1, Box = 2, Sprite = 3);
/// Local: particles move with the system's transform (an effect that follows an object). World:
/// once emitted they stay where they are in the world.
PD_ENUM(ParticleSimulationSpace, int, Local = 0, World = 1);
/// What happens to the object when a stopped or finished system has no particles left.
PD_ENUM(ParticleStopAction, int, None = 0, Disable = 1, Destroy = 2);

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
  void Describe(FieldVisitor& v);
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  void Describe(FieldVisitor& v);
};

/// Where particles start, in the system's local space. Sprite: inside the sprite's rectangle (at
/// its pivot and size), on texels that are not transparent when the sprite has a texture. When
/// `texture` is set, each particle's start colour is multiplied by the texel it starts on (the
/// sprite's texel for the Sprite shape).
struct ParticleShape {
  ParticleShapeType shapeType = ParticleShapeType::Point;
  float radius = 0.5f;
  Vec2 boxSize{1, 1};
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Texture> texture;
  void Describe(FieldVisitor& v);
};

/// How particles are drawn: the sprite (a solid square without one) and the sorting keys.
struct ParticleSystemRenderer {
  std::shared_ptr<Sprite> sprite;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  void Describe(FieldVisitor& v);
};

/// Emits particles while playing: `emission.rateOverTime` per second plus the bursts, for
/// `duration` seconds (again and again when looping). Each particle lives `startLifetime`
/// seconds, flies off in a random direction at `startSpeed` (units per second) under
/// `gravityModifier` × 9.81, and fades from startColor to startColor × endColor while its size goes
/// from startSize to startSize × endSizeMultiplier. Simulation runs in the per-frame step on scaled
/// time, so it is the same with every back end. Randomness comes from the system's own generator
/// (seeded by `randomSeed`, or by the component's creation order when 0): effects are repeatable
/// and never draw from the game's shared generator, whose sequence saves depend on.
class ParticleSystem : public Visual {
 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{1, 1};
  FloatRange startSize{0.1f, 0.1f};
  FloatRange startRotation{0, 0};  // degrees
  Color startColor = Color::White();
  Color endColor = Color::White();
  float endSizeMultiplier = 1;
  float gravityModifier = 0;
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleStopAction stopAction = ParticleStopAction::None;
  uint32_t randomSeed = 0;
  ParticleEmission emission;
  ParticleShape shape;
  ParticleSystemRenderer renderer;

  /// Starts emitting from the start of a cycle; does nothing while already playing.
  void Play();
  /// Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  /// True from Play until Stop, or until a non-looping cycle has ended and its last particle died.
  bool IsPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  /// Centre of each live particle in world space, oldest first (for tests and debugging).
  std::vector<Vec3> ParticlePositions() const;

  void Submit(DrawList& list) override;
  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Particle {
    Vec3 position;  // local or world, by simulation space at emission
    Vec2 velocity;
    float age = 0, lifetime = 1, size = 0.1f, rotation = 0;
    Color color;
    bool local = true;
  };
  uint32_t NextRandom();
  float RandomRange(FloatRange r);
  Vec2 ShapePoint(Color& tint);
  void EmitOne();
  void EmitBetween(float from, float to);
  void Simulate(float dt);
  void Finish();
  Vec3 WorldPosition(const Particle& p) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool wasAlive_ = false;  // alive at the end of the last per-frame step
  float time_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0;
};

}  // namespace engine
