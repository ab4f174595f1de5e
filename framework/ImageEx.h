// Image helpers: an image's alpha, and numbers shown with sprite digits.
#pragma once

#include <string>

namespace engine {
class Image;
}

namespace game {

class ImageEx {
 public:
  /// Keeps the image's colour and replaces its alpha.
  static void SetAlpha(engine::Image* image, float alpha);
  /// Rich text that shows `num` in sprite digits: "<sprite=10>" (the cash sign) first when
  /// `cash`, then "<sprite=D>" for each decimal digit D. A negative `num` is refused with an error
  /// in the log and gives an empty text.
  static std::string ToSpriteNum(int num, bool cash);
};

}  // namespace game
