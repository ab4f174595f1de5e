// A picture that follows whichever of several images is showing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldVisitor;
class Image;
class Sprite;
}  // namespace engine

namespace game {

/// Scene content: the selector's character pictures, which show the sprite bound to the costume
/// mark that is showing.
class ImgBindImage : public engine::Component {
 public:
  /// An image to watch and the sprite `Icon` takes while it shows.
  struct BindInfo {
    engine::Ref<engine::Image> Gm;
    std::shared_ptr<engine::Sprite> Spr;

    void Describe(engine::FieldVisitor& v);
  };

  void Describe(engine::FieldVisitor& v) override;
  /// After one frame (the marks settle first), `Icon` shows the sprite of the last entry whose
  /// image is enabled and active; unchanged when none is.
  void Refresh();

  std::vector<BindInfo> Infos;
  engine::Ref<engine::Image> Icon;

 private:
  engine::Routine RefreshLater();
};

}  // namespace game
