// Animates the characters of a text by the tracks of a TextGeometryAnimation.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "framework/TextGeometryAnimation.h"

namespace engine {
class Label;
struct TextMeshInfo;
}  // namespace engine

namespace game {

/// Works on the label of its own object. Its time runs from 0 to the longest track's total time
/// (`speed` times a second; negative runs it backwards); with `playByProgress` the time is
/// `progress` of that instead. Each frame the characters' vertices and colours are rebuilt from
/// the unanimated copies by the tracks in use and handed to the label.
class TextGeometryAnimator final : public engine::Component {
 public:
  using Item = TextGeometryAnimation::ItemBase;

  float progress = 0;
  bool playOnEnable = false;
  bool playByProgress = false;
  bool isLoop = false;
  TextGeometryAnimation animationData;

  bool isAnimating() const { return _isAnimating; }
  float time() const { return _time; }
  float maxTime() const { return _maxTime; }

  void Play();
  void Finish(float normalizedTime);
  void SetAnimation(const TextGeometryAnimation& animation);
  /// False when the text is not usable.
  bool Refresh(bool useProgress);
  /// Advances (or, with progress, sets) the time as a frame of `elapsed` seconds does.
  void UpdateTime(bool useProgress, float elapsed);
  void Log(const char*) {}

  static float CalcAnimationTotalTime(int characterCount, const Item& item);
  /// How many characters have started by `time` (all when the track has no wave).
  static int CalcAnimationCharacterCount(float time, const Item& item);
  static float CalcAnimationTime(float time, int characterIndex, const Item& item);

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void UpdateText();
  bool ApplyVisibleLimit();
  void CopyCaches(bool force);
  void Animate();
  engine::Color32 NoiseSample(const TextGeometryAnimation::ItemNoize& item, int i, int n) const;

  bool _isAnimating = false;
  engine::Ref<engine::Label> textComponent;
  engine::TextMeshInfo* textInfo = nullptr;
  float _time = 0;
  float _maxTime = 0;
  std::vector<std::vector<engine::Vec3>> baseVertices;
  std::vector<std::vector<engine::Color32>> baseColors;
  std::vector<std::vector<engine::Vec3>> animatedVertices;
  std::vector<std::vector<engine::Color32>> animatedColors;
  int characterCount = 0;
  bool _arraysReplaced = true;
  engine::ListenerId _listener = 0;
};

}  // namespace game
