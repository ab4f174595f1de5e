/*
 * Stateless helpers that write an image's alpha in place and spell a number as sprite tags.
 */
#include "framework/ImageEx.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace game {

void ImageEx::SetAlpha(engine::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}

std::string ImageEx::ToSpriteNum(int num, bool cash) {
  if (num < 0) {
    engine::Log::Error("ToSpriteNum: a negative number (" + std::to_string(num) +
                       ") has no sprite digits");
    return {};
  }
  std::string out = cash ? "<sprite=10>" : "";
  // 105 gives sprites 1, 0 and 5 in that order; 0 still gives one sprite.
  for (char digit : std::to_string(num)) out += "<sprite=" + std::string(1, digit) + ">";
  return out;
}

}  // namespace game
