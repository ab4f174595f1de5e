/*
 * Plays a text animation by rewriting the label's mesh arrays. Refresh runs the steps in a fixed
 * order: UpdateText reads the text and the longest track time, UpdateTime sets the time,
 * ApplyVisibleLimit may rebuild the mesh, CopyCaches keeps the unanimated arrays, and Animate
 * computes the result and writes it back. OnFrame takes the same path with the frame's elapsed
 * time, but reads the text again just after a rebuild. The listener and CopyCaches share
 * _arraysReplaced, which marks the kept arrays as out of date.
 */
#include "framework/TextGeometryAnimator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "framework/TextMeshAccess.h"

namespace game {

PD_REGISTER_COMPONENT(TextGeometryAnimator) {
  engine::TypeRegistry::Method<TextGeometryAnimator>("Play", &TextGeometryAnimator::Play);
}

namespace {

// t is not clamped, so a curve that rises above 1 overshoots: from 0 to 10 at 1.2 gives 12.
template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

// Uses floor, so negative input wraps upwards too: -0.25 becomes 0.75.
float Frac(float v) { return v - std::floor(v); }

// Clamps before rounding, so the conversion cannot overflow: 300 gives 255 and 99.6 gives 100.
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

// With delay 0.5, wave 0.1 and time 1, character 5 at 1.5 seconds is at (1.5 - 0.5 - 0.5) / 1 =
// 0.5. A track whose time is not positive jumps to 1 once the delay is over, which also avoids
// dividing by zero.
float TextGeometryAnimator::CalcAnimationTime(float time, int characterIndex, const Item& item) {
  if (time < item.delay) return 0;
  if (!(item.time > 0)) return 1;
  return std::clamp((time - item.delay - item.wave * float(characterIndex)) / item.time, 0.0f,
                    1.0f);
}

// Gives the moment the last character ends: 11 characters with time 1, delay 0.5 and wave 0.1 need
// 1 + 0.5 + 1 = 2.5 seconds. A track not in use counts as 0 and so cannot lengthen the animation.
float TextGeometryAnimator::CalcAnimationTotalTime(int characterCount, const Item& item) {
  if (characterCount <= 0 || !item.use) return 0;
  return item.time + item.delay + item.wave * float(characterCount - 1);
}

// With delay 0.5 and wave 0.25, time 1 gives floor(2) + 1 = 3: characters 0, 1 and 2 have started.
// Before the delay the result is 0 or less.
int TextGeometryAnimator::CalcAnimationCharacterCount(float time, const Item& item) {
  if (item.wave <= 0) return INT_MAX;
  return int(std::floor((time - item.delay) / item.wave)) + 1;
}

void TextGeometryAnimator::OnCreate() {
  textComponent = gameObject()->GetComponent<engine::Label>();
  Refresh(true);
}

void TextGeometryAnimator::OnEnable() {
  _listener = engine::Label::TextChanged().AddListener([this](engine::Label* changed) {
    if (changed != textComponent.Get()) return;
    // A new text can have the same character count as the old one, so the count alone would not
    // tell CopyCaches to copy again.
    _arraysReplaced = true;
  });
  if (engine::Label* label = textComponent.Get()) label->ForceMeshUpdate();
  if (playOnEnable) _isAnimating = true;
  Refresh(true);
}

// The listener captures this object, so it must not outlive the enabled state.
void TextGeometryAnimator::OnDisable() { engine::Label::TextChanged().RemoveListener(_listener); }

// Starts at `progress`, not at 0. Without `isLoop`, a negative speed therefore needs a progress
// above 0, or the first frame already ends the run.
void TextGeometryAnimator::Play() {
  _isAnimating = true;
  Refresh(true);
}

void TextGeometryAnimator::Finish(float normalizedTime) {
  // Cleared first so that UpdateTime, called through Refresh, leaves the time set here alone.
  _isAnimating = false;
  _time = _maxTime * normalizedTime;
  Refresh(false);
}

void TextGeometryAnimator::SetAnimation(const TextGeometryAnimation& animation) {
  // _maxTime still belongs to the previous animation until UpdateText runs again, as it does in
  // Play and Refresh.
  animationData = animation;
}

void TextGeometryAnimator::UpdateText() {
  engine::Label* label = textComponent.Get();
  textInfo = label ? &label->textInfo() : nullptr;
  const int n = textInfo ? textInfo->characterCount : 0;
  const TextGeometryAnimation& a = animationData;
  const Item* tracks[] = {&a.position,   &a.rotation,      &a.scale,         &a.alpha,
                          &a.color,      &a.positionNoise, &a.rotationNoise, &a.scaleNoise,
                          &a.alphaNoise, &a.colorNoise};
  _maxTime = 0;
  for (const Item* t : tracks) _maxTime = std::max(_maxTime, CalcAnimationTotalTime(n, *t));
}

// Progress sets the time whether or not the animation is playing; elapsed time counts only while
// it plays. The check on _maxTime also keeps fmod from dividing by zero.
void TextGeometryAnimator::UpdateTime(bool useProgress, float elapsed) {
  if (useProgress) {
    _time = _maxTime * progress;
    return;
  }
  if (!_isAnimating || !(_maxTime > 0)) return;
  _time += animationData.speed * elapsed;
  // fmod keeps the sign of its input, so a time below 0 is first raised by one length: with a
  // length of 2, -0.25 becomes 1.75, and 2.25 becomes 0.25.
  if (isLoop)
    _time = std::fmod(_time + (_time < 0 ? _maxTime : 0), _maxTime);
  else
    _time = std::clamp(_time, 0.0f, _maxTime);
}

// Returns true only after the mesh was rebuilt; the caller must then call UpdateText and force
// CopyCaches. The count follows the alpha track's delay and wave even when that track is not in
// use.
bool TextGeometryAnimator::ApplyVisibleLimit() {
  if (!animationData.useMaxVisibleCharacter) return false;
  engine::Label* label = textComponent.Get();
  const int visible = CalcAnimationCharacterCount(_time, animationData.alpha);
  if (!label || label->maxVisibleCharacters == visible) return false;
  label->maxVisibleCharacters = visible;
  label->ForceMeshUpdate();
  return true;
}

void TextGeometryAnimator::CopyCaches(bool force) {
  const int n = textInfo->characterCount;
  // Animate writes its result into these same mesh arrays, so copying them without a fresh mesh
  // would turn animated positions into the new base and let the offsets add up.
  if (!force && !_arraysReplaced && n == characterCount &&
      baseVertices.size() == textInfo->meshInfo.size())
    return;
  const size_t materials = textInfo->meshInfo.size();
  baseVertices.resize(materials);
  baseColors.resize(materials);
  for (size_t m = 0; m < materials; ++m) {
    baseVertices[m] = textInfo->meshInfo[m].vertices;
    baseColors[m] = textInfo->meshInfo[m].colors32;
  }
  animatedVertices = baseVertices;
  animatedColors = baseColors;
  characterCount = n;
  _arraysReplaced = false;
}

// Spreads the characters along one row of the texture: character 1 of 4 with tiling 1 and no
// offset or speed reads column 2 of 8. Scrolling follows the engine clock, not the animation's own
// time. Without a texture it returns mid grey, which signedNoise turns into nearly 0.
engine::Color32 TextGeometryAnimator::NoiseSample(const TextGeometryAnimation::ItemNoize& item,
                                                  int i, int n) const {
  const engine::Texture* tex = item.noiseTexture.get();
  if (!tex || tex->width <= 0 || tex->height <= 0) return {128, 128, 128, 255};
  const float t = float(engine::Time::time());
  const float u =
      Frac(float(i) / float(std::max(n, 1)) * item.tiling.x + item.offset.x + item.speed.x * t);
  const float v = Frac(item.offset.y + item.speed.y * t);
  const uint32_t p =
      tex->PixelAt(int(std::floor(u * float(tex->width))), int(std::floor(v * float(tex->height))));
  // Red sits in the lowest byte and alpha in the highest: 0xFF804020 unpacks to 32, 64, 128, 255.
  return {uint8_t(p & 0xFF), uint8_t((p >> 8) & 0xFF), uint8_t((p >> 16) & 0xFF), uint8_t(p >> 24)};
}

void TextGeometryAnimator::Animate() {
  const TextGeometryAnimation& a = animationData;
  const bool geometry = a.position.use || a.rotation.use || a.scale.use || a.positionNoise.use ||
                        a.rotationNoise.use || a.scaleNoise.use;
  const bool colours = a.color.use || a.colorNoise.use;
  const int n = std::min(characterCount, int(textInfo->characterInfo.size()));
  auto curve = [&](const Item& item, int i) {
    return item.curve.Evaluate(CalcAnimationTime(_time, i, item));
  };
  auto signedNoise = [](engine::Color32 s) {
    return engine::Vec3{2 * float(s.r) / 255.0f - 1, 2 * float(s.g) / 255.0f - 1,
                        2 * float(s.b) / 255.0f - 1};
  };

  for (int i = 0; i < n; ++i) {
    const engine::TextCharacterInfo& c = textInfo->characterInfo[size_t(i)];
    const size_t m = size_t(c.materialReferenceIndex), v = size_t(c.vertexIndex);
    // A character needs four vertices and four colours from its vertex index on; this keeps the
    // pointers below within the copied arrays.
    if (!c.isVisible || m >= baseVertices.size() || v + 4 > baseVertices[m].size() ||
        v + 4 > baseColors[m].size())
      continue;
    engine::Vec3* out = &animatedVertices[m][v];
    const engine::Vec3* base = &baseVertices[m][v];
    // Starting from the base each time makes the result depend on the current time alone, so it
    // can jump or run backwards.
    for (int k = 0; k < 4; ++k) out[k] = base[k];
    if (geometry) {
      // Corners 0 and 2 serve as opposite ends of the quad: (0, 0) and (10, 20) with pivot 0.5
      // give (5, 10). It reads the corners as already moved, so the order of the steps below
      // affects the result.
      auto pivotPoint = [&] {
        const engine::Vec3 d = out[2] - out[0];
        return out[0] + engine::Vec3{d.x * a.pivot.x, d.y * a.pivot.y, d.z * a.pivot.y};
      };
      auto rotate = [&](engine::Vec3 degrees) {
        const engine::Vec3 p = pivotPoint();
        for (int k = 0; k < 4; ++k) out[k] = p + engine::RotateEuler(out[k] - p, degrees);
      };
      auto scale = [&](engine::Vec3 s) {
        const engine::Vec3 p = pivotPoint();
        for (int k = 0; k < 4; ++k) {
          const engine::Vec3 d = out[k] - p;
          out[k] = p + engine::Vec3{d.x * s.x, d.y * s.y, d.z * s.z};
        }
      };
      if (a.position.use) {
        const engine::Vec3 move = Lerp(a.position.from, a.position.to, curve(a.position, i));
        for (int k = 0; k < 4; ++k) out[k] = out[k] + move;
      }
      if (a.rotation.use) rotate(Lerp(a.rotation.from, a.rotation.to, curve(a.rotation, i)));
      if (a.scale.use) {
        const engine::Vec2 s = Lerp(a.scale.from, a.scale.to, curve(a.scale, i));
        scale({s.x, s.y, 1});
      }
      if (a.positionNoise.use) {
        const engine::Vec3 move =
            signedNoise(NoiseSample(a.positionNoise, i, n)) * curve(a.positionNoise, i);
        for (int k = 0; k < 4; ++k) out[k] = out[k] + move;
      }
      if (a.rotationNoise.use)
        rotate(signedNoise(NoiseSample(a.rotationNoise, i, n)) * curve(a.rotationNoise, i));
      if (a.scaleNoise.use) {
        const engine::Vec3 s =
            signedNoise(NoiseSample(a.scaleNoise, i, n)) * curve(a.scaleNoise, i);
        // Noise of -1 to 1 becomes a factor of 0 to 2 at a curve value of 1; at 0 the size is
        // unchanged.
        scale({1 + s.x, 1 + s.y, 1 + s.z});
      }
    }

    engine::Color32* colour = &animatedColors[m][v];
    const engine::Color32* cached = &baseColors[m][v];
    for (int k = 0; k < 4; ++k) colour[k] = cached[k];
    // The gradient replaces the label's own colour, alpha included.
    if (a.color.use) {
      const engine::Color g = a.color.gradient.Evaluate(curve(a.color, i));
      const engine::Color32 g32{Byte(g.r * 255), Byte(g.g * 255), Byte(g.b * 255), Byte(g.a * 255)};
      for (int k = 0; k < 4; ++k) colour[k] = g32;
    }
    if (a.colorNoise.use) {
      const engine::Vec3 s = signedNoise(NoiseSample(a.colorNoise, i, n)) * curve(a.colorNoise, i);
      // All four corners take corner 0's colour plus the noise, so a colour difference between
      // corners is lost.
      const engine::Color32 first = colour[0];
      const engine::Color32 moved{Byte(float(first.r) + s.x * 255),
                                  Byte(float(first.g) + s.y * 255),
                                  Byte(float(first.b) + s.z * 255), first.a};
      for (int k = 0; k < 4; ++k) colour[k] = moved;
    }
    if (a.alpha.use) {
      // The track scales the alpha reached so far: 200 at a factor of 0.5 gives 100.
      const float reached = float(colours ? colour[0].a : cached[0].a);
      const float f = std::clamp(
          Lerp(a.alpha.from, a.alpha.to, std::clamp(curve(a.alpha, i), 0.0f, 1.0f)), 0.0f, 1.0f);
      for (int k = 0; k < 4; ++k) colour[k].a = Byte(f * reached);
    }
    if (a.alphaNoise.use) {
      // Lowered alphas stop at 0 rather than wrapping round.
      const float drop = float(NoiseSample(a.alphaNoise, i, n).r) * curve(a.alphaNoise, i);
      for (int k = 0; k < 4; ++k) colour[k].a = Byte(float(colour[k].a) - drop);
    }
  }

  for (size_t mi = 0; mi < textInfo->meshInfo.size() && mi < animatedVertices.size(); ++mi) {
    textInfo->meshInfo[mi].vertices = animatedVertices[mi];
    textInfo->meshInfo[mi].colors32 = animatedColors[mi];
  }
  TextMeshAccess::WriteBack(textComponent.Get());
}

// UpdateTime needs the _maxTime from UpdateText, and the visible limit needs the new time. A
// rebuild can change the character count, hence the second UpdateText.
bool TextGeometryAnimator::Refresh(bool useProgress) {
  UpdateText();
  if (!TextMeshAccess::Usable(textComponent.Get())) return false;
  UpdateTime(useProgress, 0);
  const bool regenerated = ApplyVisibleLimit();
  if (regenerated) UpdateText();
  CopyCaches(regenerated);
  Animate();
  return true;
}

void TextGeometryAnimator::OnFrame() {
  engine::Label* label = textComponent.Get();
  if (!TextMeshAccess::Usable(label) || !textInfo) return;
  if (!_isAnimating && !playByProgress) return;
  UpdateTime(playByProgress, engine::Time::deltaTime());
  if (ApplyVisibleLimit()) {
    UpdateText();
    CopyCaches(true);
  } else {
    CopyCaches(false);
  }
  Animate();
  // Checked after Animate so that the end position is still drawn.
  if (_isAnimating &&
      ((animationData.speed > 0 && _time >= _maxTime) || (animationData.speed < 0 && _time <= 0)))
    _isAnimating = false;
}

void TextGeometryAnimator::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "progress", progress);
  Field(v, "playOnEnable", playOnEnable);
  Field(v, "playByProgress", playByProgress);
  Field(v, "isLoop", isLoop);
  Field(v, "animationData", animationData);
}

}  // namespace game
