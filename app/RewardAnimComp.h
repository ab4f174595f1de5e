// One coin of the reward fly-in: its image, and the trail and burst effects its template may hold.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Image;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace game {

/// On the root of the coin template ("Prefabs/UI/RewardAnim.prefab"), beside the coin's Image.
/// Both effects are optional: a coin without `Boom` bursts for no time.
class RewardAnimComp final : public engine::Component {
 public:
  /// Sets the image's sprite, keeping the sprite's aspect.
  void SetSprite(std::shared_ptr<engine::Sprite> spr);
  /// Sets the image's sprite to the entry of `sprites` at `index`; an index outside the list
  /// changes nothing.
  void SetSprite(int index);
  /// The burst's particle lifetime in seconds; 0 without a burst.
  float GetBoomDuration() const;
  /// Stops the trail's emission (0 per second) or gives it back its designed rate.
  void SetTranEmission(bool isStop);
  /// Stops the burst, when there is one.
  void Stop(bool isChildren);
  /// Nothing to start: the coin's flight is driven by the fly-in service.
  void Play() {}

  /// The coin's image (null when its object has none).
  engine::Image* image() const { return _image.Get(); }

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::ParticleSystem> Boom;
  engine::Ref<engine::ParticleSystem> Tran;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  /// The trail's designed emission rate, read from it at creation (10 before).
  float EmissionNumInit = 10;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::Image> _image;
};

}  // namespace game
