// A typewriter text: characters appear one by one, each popping in slightly enlarged.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
}

namespace game {

/// Shows one more character of `textUI` every `speedPerLetter` seconds; while a character is
/// new its quad is drawn c units larger on every side, c falling from 10 to 0 over that time.
/// At its first frame it demonstrates itself with two placeholder texts.
class TextScroller final : public engine::Component {
 public:
  engine::Ref<engine::Label> textUI;
  float speedPerLetter = 0.05f;
  bool isPlaying = false;

  /// Stops a running reveal and reveals `text` from its first character.
  void DisplayMessage(const std::string& text);
  /// Stops a running reveal and shows all of `text`.
  void DisplayMessageInstant(const std::string& text);

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;

 private:
  void StopReveal();
  engine::Routine Reveal();

  engine::RoutineHandle textCoroutine;
};

}  // namespace game
