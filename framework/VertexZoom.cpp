/*
 * Animates a label by rewriting its character quads each frame from a cached copy of the
 * unanimated mesh. Play starts the Zoom routine, which refills the cache whenever hasTextChanged
 * is set, calls Animate for the current time and writes the mesh back. The flag comes from a
 * listener that lives from OnEnable to OnDisable. Stop ends the routine and rebuilds the mesh.
 */
#include "framework/VertexZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "framework/TextMeshAccess.h"

namespace game {

PD_REGISTER_COMPONENT(VertexZoom) {}

float VertexZoom::CalcAnimationTime(float duration, float interval, float currentTime, int index) {
  // A duration of zero or less means already finished, which also avoids the division.
  if (duration <= 0) return 1;
  // With duration 0.5 and interval 0.1, character 2 at time 0.35 is at (0.35 - 0.2) / 0.5 = 0.3.
  // The clamp holds characters at 0 before their turn and at 1 after it.
  return std::clamp((currentTime - float(index) * interval) / duration, 0.0f, 1.0f);
}

float VertexZoom::CalcOffsetX(float offsetX, int count, int i) {
  if (count <= 1) return offsetX;
  // For three characters the factors are 1, 0 and -1, so the two ends are displaced in opposite
  // directions and the middle one not at all.
  return std::cos(float(i) / float(count - 1) * float(M_PI)) * offsetX;
}

void VertexZoom::OnCreate() { m_TextComponent = gameObject()->GetComponent<engine::Label>(); }

void VertexZoom::OnEnable() {
  _listener = engine::Label::TextChanged().AddListener([this](engine::Label* changed) {
    // The event is shared by all labels, so changes to others are filtered out.
    if (changed == m_TextComponent.Get()) hasTextChanged = true;
  });
}

void VertexZoom::OnDisable() {
  engine::Label::TextChanged().RemoveListener(_listener);
  Stop();
}

void VertexZoom::OnFirstFrame() {
  if (AutoPlay) Play("");
}

void VertexZoom::OnDestroy() { Stop(); }

void VertexZoom::Play(const std::string& text) {
  if (!gameObject()->activeInHierarchy()) return;
  engine::Label* label = m_TextComponent.Get();
  // An earlier run is ended first, or two routines would write to the same mesh.
  StopRoutine(_coroutine);
  _coroutine = StartRoutine(Zoom(text.empty() && label ? label->text : text));
  _started = true;
}

void VertexZoom::Animate(const std::vector<engine::Mesh>& cache, int count, float currentTime) {
  engine::Label* label = m_TextComponent.Get();
  engine::TextMeshInfo& info = label->textInfo();
  const int n = std::min(count, int(info.characterInfo.size()));
  for (int i = 0; i < n; ++i) {
    const engine::TextCharacterInfo& c = info.characterInfo[size_t(i)];
    const size_t m = size_t(c.materialReferenceIndex), v = size_t(c.vertexIndex);
    // The label's mesh and the cache can differ in size, so each index is checked against both
    // before use.
    if (!c.isVisible || m >= cache.size() || m >= info.meshInfo.size()) continue;
    const engine::Mesh& from = cache[m];
    engine::Mesh& to = info.meshInfo[m];
    if (v + 4 > from.vertices.size() || v + 4 > to.vertices.size()) continue;
    // Corners 0 and 2 of a quad lie diagonally opposite, so their midpoint is its centre.
    const engine::Vec3 centre = (from.vertices[v] + from.vertices[v + 2]) * 0.5f;
    const float t = CalcAnimationTime(Duration, Interval, currentTime, i);
    const float offset = OffsetCurve.Evaluate(t);
    const engine::Vec3 move{offset * CalcOffsetX(OffsetX, n, i), offset * OffsetY, 0};
    const float scale = 1 + ScaleCurve.Evaluate(t) * Scale;
    for (size_t k = v; k < v + 4; ++k) {
      // Reads from the cache and not from the live mesh, or the scaling would compound from frame
      // to frame. With the default curve and Scale 1, a character starts at 1 + 1 x 1 = 2 times
      // its size and ends at 1.
      to.vertices[k] = (from.vertices[k] - centre) * scale + move + centre;
      if (k < from.uv.size() && k < to.uv.size()) to.uv[k] = from.uv[k];
      if (k < from.colors32.size() && k < to.colors32.size()) to.colors32[k] = from.colors32[k];
    }
  }
}

// Takes the text by value because the coroutine outlives the string passed to Play.
engine::Routine VertexZoom::Zoom(std::string text) {
  if (engine::Label* label = m_TextComponent.Get()) label->text = text;
  co_await engine::WaitSeconds{Delay};
  // The label is fetched again after each wait, since it may be gone by then. The loop below
  // depends on the listener having set hasTextChanged: until then count and totalTime are 0, and a
  // run without Loop ends after one step.
  if (engine::Label* label = m_TextComponent.Get()) label->ForceMeshUpdate();
  std::vector<engine::Mesh> cache;
  int count = 0;
  float totalTime = 0, currentTime = 0;
  while (true) {
    engine::Label* label = m_TextComponent.Get();
    if (!TextMeshAccess::Usable(label)) {
      co_await engine::WaitSeconds{0.25f};
      continue;
    }
    if (hasTextChanged) {
      cache = label->textInfo().meshInfo;
      count = label->textInfo().characterCount;
      currentTime = 0;
      // The last character starts at Interval x (count - 1) and then needs a full Duration: five
      // characters at the defaults take 0.1 x 4 + 0.5 = 0.9 seconds.
      totalTime = Interval * float(count - 1) + Duration;
      hasTextChanged = false;
    }
    Animate(cache, count, currentTime);
    TextMeshAccess::WriteBack(label);
    // Tested after drawing, so the last frame drawn has a time at or past totalTime and every
    // character at progress 1.
    if (totalTime > currentTime) {
      co_await engine::NextFrame{};
      currentTime += engine::Time::deltaTime();
    } else if (Loop) {
      co_await engine::WaitSeconds{Delay};
      currentTime = engine::Time::deltaTime();
    } else {
      break;
    }
  }
}

void VertexZoom::Stop() {
  // _started stays set when a run ends by itself, so Stop still restores the mesh then; the second
  // of two Stop calls, as from OnDisable and OnDestroy, does nothing.
  if (!_started) return;
  _started = false;
  StopRoutine(_coroutine);
  engine::Label* label = m_TextComponent.Get();
  if (!label) return;
  label->ForceMeshUpdate();  // a fresh mesh holds every character unscaled and in place
  // Cleared after the rebuild, so a change flagged by it does not linger.
  hasTextChanged = false;
  TextMeshAccess::WriteBack(label);
}

void VertexZoom::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "Loop", Loop);
  Field(v, "AutoPlay", AutoPlay);
  Field(v, "Delay", Delay);
  Field(v, "Duration", Duration);
  Field(v, "Interval", Interval);
  Field(v, "Scale", Scale);
  Field(v, "OffsetX", OffsetX);
  Field(v, "OffsetY", OffsetY);
  Field(v, "ScaleCurve", ScaleCurve);
  Field(v, "OffsetCurve", OffsetCurve);
}

}  // namespace game
