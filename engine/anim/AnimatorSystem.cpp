/*
 * Adds itself to the engine and keeps a list of animators sorted by creation index, which Animate
 * walks to hand each active one its frame time.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
[[maybe_unused]] const bool kRegistered = [] {
  Engine::RegisterSystem(110, [] { return std::make_unique<AnimatorSystem>(); });
  return true;
}();
}  // namespace

AnimatorSystem* AnimatorSystem::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<AnimatorSystem>() : nullptr;
}

// Call once per animator, as a second call would insert it again. Dead references are removed
// first because the search dereferences those it compares.
void AnimatorSystem::Register(Animator* animator) {
  std::erase_if(animators_, [](const Ref<Animator>& r) { return r.IsNull(); });
  uint64_t order = animator->CreationIndex();
  auto at = std::upper_bound(
      animators_.begin(), animators_.end(), order,
      [](uint64_t o, const Ref<Animator>& r) { return o < r.Get()->CreationIndex(); });
  animators_.insert(at, animator);
}

void AnimatorSystem::Animate() {
  std::erase_if(animators_, [](const Ref<Animator>& r) { return r.IsNull(); });
  // Events may create, enable or destroy animators: walk the list as it was when the pass began.
  const std::vector<Ref<Animator>> pass = animators_;
  const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  for (const Ref<Animator>& r : pass) {
    // An earlier animator's event may have destroyed or disabled this one during the pass, so both
    // are checked right before use.
    Animator* a = r.Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  }
}

}  // namespace engine
