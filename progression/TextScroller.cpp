/*
 * Reveals a label's text one character at a time by raising its visible count and shrinking each
 * new character's quad to normal size. Both display methods first stop the running reveal, so a
 * single routine at most writes to the label's mesh.
 */
#include "progression/TextScroller.h"

#include <climits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"

namespace game {

PD_REGISTER_COMPONENT(TextScroller) {}

void TextScroller::OnFirstFrame() {
  // The widget's own demonstration: placeholders, not texts a player reads.
  const std::string first = "Hello there. I feel a bit silly for reverseing this whole tinh.";
  DisplayMessageInstant(first);
  DisplayMessage(first);
  DisplayMessage("Oh my. What a grand adventure!");
}

void TextScroller::StopReveal() {
  StopRoutine(textCoroutine);
  textCoroutine = {};
  // A stopped routine does not reach its own last line, so the flag is cleared here.
  isPlaying = false;
}

void TextScroller::DisplayMessage(const std::string& text) {
  StopReveal();
  engine::Label* label = textUI.Get();
  if (!label) return;
  label->text = text;
  label->maxVisibleCharacters = 0;
  textCoroutine = StartRoutine(Reveal());
}

void TextScroller::DisplayMessageInstant(const std::string& text) {
  StopReveal();
  engine::Label* label = textUI.Get();
  if (!label) return;
  label->text = text;
  label->maxVisibleCharacters = INT_MAX;
  label->ForceMeshUpdate();
}

engine::Routine TextScroller::Reveal() {
  isPlaying = true;
  engine::Label* label = textUI.Get();
  label->ForceMeshUpdate();
  const int count = label->textInfo().characterCount;
  for (int shown = 1; shown <= count; ++shown) {
    label = textUI.Get();
    if (!label) break;
    label->maxVisibleCharacters = shown;
    label->ForceMeshUpdate();
    const engine::TextCharacterInfo info = label->textInfo().characterInfo[size_t(shown - 1)];
    // Copies of the resting vertices: each frame's enlarged quad is built from them, so the growth
    // does not add up.
    const std::vector<engine::Vec3> rest = label->textInfo().meshInfo[0].vertices;
    // A character without a visible quad, such as a space, still takes its full time. With
    // speedPerLetter at 0 the loop is skipped and the whole text appears without a wait.
    for (float t = 0; t < speedPerLetter; t += engine::Time::deltaTime()) {
      label = textUI.Get();
      if (!label) co_return;
      // The size test skips the write if the mesh was rebuilt with another vertex count during the
      // wait.
      if (info.isVisible && size_t(info.vertexIndex) + 4 <= rest.size() &&
          label->textInfo().meshInfo[0].vertices.size() == rest.size()) {
        // At 0.05 seconds per letter, c is 10 at t = 0 and 5 at t = 0.025.
        const float c = 10 * (1 - t / speedPerLetter);
        const engine::Vec3 grow[4] = {{-c, -c, 0}, {-c, c, 0}, {c, c, 0}, {c, -c, 0}};
        std::vector<engine::Vec3>& v = label->textInfo().meshInfo[0].vertices;
        for (int k = 0; k < 4; ++k)
          v[size_t(info.vertexIndex + k)] = rest[size_t(info.vertexIndex + k)] + grow[k];
        label->UpdateGeometry(0);
      }
      co_await engine::NextFrame{};
    }
    if ((label = textUI.Get())) {
      // The last frame drawn may still have c above 0, so the exact resting quad is put back.
      label->textInfo().meshInfo[0].vertices = rest;
      label->UpdateGeometry(0);
    }
  }
  isPlaying = false;
}

void TextScroller::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "textUI", textUI);
  Field(v, "speedPerLetter", speedPerLetter);
}

}  // namespace game
