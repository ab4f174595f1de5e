/*
 * Answers input questions from the single InputState, so the queries change nothing and agree
 * until the input system next writes to it.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

// Created on first use, so it doesn't depend on static initialisation order.
InputState& InputState::Get() {
  static InputState s;
  return s;
}

bool Input::GetKey(const std::string& key) { return InputState::Get().keysHeld.count(key) > 0; }
bool Input::GetKeyDown(const std::string& key) { return InputState::Get().keysDown.count(key) > 0; }
bool Input::GetKeyUp(const std::string& key) { return InputState::Get().keysUp.count(key) > 0; }
Vec2 Input::pointerPosition() { return InputState::Get().pointerPosition; }
bool Input::GetPointer() { return InputState::Get().pointerHeld; }
bool Input::GetPointerDown() { return InputState::Get().pointerDown; }
bool Input::GetSecondaryPointerDown() { return InputState::Get().secondaryDown; }
bool Input::GetPointerUp() { return InputState::Get().pointerUp; }
bool Input::IsPointerOverUI() {
  // Asked fresh each time: a window opened earlier in this frame already counts.
  return !UIRaycaster::RaycastAll(InputState::Get().pointerPosition).empty();
}
// Assigning a fresh state also clears held keys, which otherwise last until their key up.
void Input::Reset() { InputState::Get() = InputState{}; }

}  // namespace engine
