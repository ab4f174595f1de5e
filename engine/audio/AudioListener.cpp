/*
 * Passes the master volume to and from the running engine's audio system, reading 1 when there is
 * none.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
  AudioSystem* s = AudioSystem::Find();
  return s ? s->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* s = AudioSystem::Find()) s->SetListenerVolume(volume);
}

}  // namespace engine
