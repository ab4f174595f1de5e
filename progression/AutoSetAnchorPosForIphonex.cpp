/*
 * Shifts a rectangle's offsets once, at creation, when the screen has one exact size in either
 * orientation. OnCreate gathers the rectangle, the screen size and the canvas's reference height;
 * Apply works from its arguments alone.
 */
#include "progression/AutoSetAnchorPosForIphonex.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr int kNarrow = 1125;
constexpr int kTall = 2436;
// The notch's and the corners' depth on that screen, in its pixels.
constexpr float kInset = 132;
constexpr float kLandscapeBottomShare = 0.056f;
}  // namespace

PD_REGISTER_COMPONENT(AutoSetAnchorPosForIphonex) {}

void AutoSetAnchorPosForIphonex::Apply(engine::RectTransform& rect, int screenWidth,
                                       int screenHeight, float referenceHeight) {
  if (screenWidth == kNarrow && screenHeight == kTall) {
    // Turns screen pixels into canvas units: a reference height of 1920 gives 1920 x 132 / 2436,
    // about 104.
    const float inset = referenceHeight * kInset / kTall;
    // Portrait changes only y and writes the x offsets back as they were, whereas landscape
    // overwrites both axes.
    rect.SetOffsetMin({rect.offsetMin().x, inset});
    rect.SetOffsetMax({rect.offsetMax().x, -inset});
  } else if (screenWidth == kTall && screenHeight == kNarrow) {
    // The screen's height is now the short side, so the scale comes from 1125: a reference height
    // of 1080 gives 0.96 x 132 = 126.72. The division keeps its fraction because referenceHeight
    // is a float.
    const float inset = referenceHeight / kNarrow * kInset;
    rect.SetOffsetMin({inset, referenceHeight * kLandscapeBottomShare});
    rect.SetOffsetMax({-inset, 0});
  }
}

void AutoSetAnchorPosForIphonex::OnCreate() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  const engine::CanvasScaler* scaler = mCanvas.Get();
  if (!rect || !scaler) return;
  Apply(*rect, engine::Screen::width(), engine::Screen::height(), scaler->referenceResolution.y);
}

void AutoSetAnchorPosForIphonex::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "mCanvas", mCanvas);
}

}  // namespace game
