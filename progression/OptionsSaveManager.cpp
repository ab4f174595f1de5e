/*
 * Moves the settings between their file and the objects that use them. At the first frame the file
 * is read into a complete set of values, handed to the run settings and the sound service, and
 * then applied to the frame rate and the cameras. Volumes and language are also kept in a static
 * store, because a scene may lack the services that own them. Saving goes the other way, taking
 * each value from its live owner and falling back on that store. A failed load or save is logged
 * and does not throw a SaveError to the caller.
 */
#include "progression/OptionsSaveManager.h"

#include <string>

#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFolder.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/Options.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

// The values of the file, with the defaults of a file that lacks them.
struct Values {
  float sfxVolume = 0.5f;
  float musicVolume = 0.5f;
  float brightness = 0.5f;
  float itemAnimationSpeed = 0.25f;
  int32_t fps = OptionsSaveManager::kDefaultFps;
  int32_t resolutionX = 1280;
  bool emojis = true;
  bool playerAnimations = true;
  std::string language = "english";
};

// What the file gave for the holders that may be missing in a scene.
struct Held {
  // Hold replaces all three; HoldVolumes changes just the volumes, so the language stays as last
  // loaded.
  float sfxVolume = 0.5f;
  float musicVolume = 0.5f;
  std::string language = "english";
};
// Built at first use, so it is ready for any caller whatever the order in which static objects are
// set up.
Held& held() {
  static Held h;
  return h;
}

// The whole file is read before anything is handed out. A key of the wrong kind throws from here,
// so LoadOptions never leaves the holders with half of a file. The key names must match those in
// SaveOptions.
Values Read(const engine::SaveFile& file) {
  Values d;
  Values v;
  v.sfxVolume = file.Get("sfxVolume", d.sfxVolume);
  v.musicVolume = file.Get("musicVolume", d.musicVolume);
  v.brightness = file.Get("brightness", d.brightness);
  v.itemAnimationSpeed = file.Get("itemAnimationSpeed", d.itemAnimationSpeed);
  v.fps = file.Get("fps", d.fps);
  v.resolutionX = file.Get("resolutionX", d.resolutionX);
  v.emojis = file.Get("emojis", d.emojis);
  v.playerAnimations = file.Get("playerAnimations", d.playerAnimations);
  v.language = file.Get("language", d.language);
  // A frame rate of 0 or below would stop the frame pacing, a huge width would size the camera
  // beyond any screen: such values read as the default and the widest choice.
  if (v.fps < 1) v.fps = OptionsSaveManager::kDefaultFps;
  // Only the upper end is limited here: 5000 becomes 3200, while 100 stays 100 in the run settings
  // and is raised to 640 only for the camera, in Options::ReferenceOf.
  if (v.resolutionX > OptionsSaveManager::kWidestResolution)
    v.resolutionX = OptionsSaveManager::kWidestResolution;
  return v;
}

// The static store is filled first and in every case, so the volumes survive a scene without a
// sound service. The other values have no such store: without run settings they are dropped with a
// warning.
void Hold(const Values& v) {
  held() = {v.sfxVolume, v.musicVolume, v.language};
  if (SoundManager* sound = SoundManager::main()) {
    sound->sfxVolume = v.sfxVolume;
    sound->musicVolume = v.musicVolume;
    sound->ChangeAllVolume();  // what already plays takes the read volumes too
  }
  if (Singleton* run = Singleton::Instance()) {
    run->brightness = v.brightness;
    run->itemAnimationSpeed = v.itemAnimationSpeed;
    run->fps = v.fps;
    run->resolutionX = v.resolutionX;
    run->showEmojis = v.emojis;
    run->playerAnimations = v.playerAnimations;
  } else {
    engine::Log::Warn("OptionsSaveManager: no run settings to take the settings");
  }
}

}  // namespace

PD_REGISTER_COMPONENT(OptionsSaveManager) {}

// The static store outlives a single engine, so it returns to its defaults with the engine's reset
// and no volume carries over into the next one.
PD_RESET_WITH_ENGINE(HeldSettings) { held() = {}; }

OptionsSaveManager* OptionsSaveManager::Find() {
  return engine::World::FindObjectOfType<OptionsSaveManager>();
}

// Built anew on each call, so a changed folder takes effect at the next load or save.
engine::SaveSettings OptionsSaveManager::Settings() { return {kFileName, folder}; }

float OptionsSaveManager::HeldSfxVolume() { return held().sfxVolume; }
float OptionsSaveManager::HeldMusicVolume() { return held().musicVolume; }
void OptionsSaveManager::HoldVolumes(float sfxVolume, float musicVolume) {
  held().sfxVolume = sfxVolume;
  held().musicVolume = musicVolume;
}

void OptionsSaveManager::OnFirstFrame() {
  gameManager = GameManager::Instance.Get();
  // Loading must come before applying, because ApplySettings reads the frame rate and width that
  // loading has just put into the run settings.
  LoadOptions();
  ApplySettings();
}

void OptionsSaveManager::LoadOptions() {
  try {
    Hold(Read(engine::SaveFile::Open(Settings())));
  } catch (const engine::SaveError& e) {
    engine::Log::Error("Loading settings failed");
    engine::Log::Error(std::string("OptionsSaveManager: ") + e.what());
    // An Io error says nothing about the content, so the method leaves before the defaults and
    // MoveAside: going on would push aside a file that may be whole.
    if (e.kind() == engine::SaveError::Kind::Io) return;
    // The defaults are handed out before the move, so they are in place even if moving the file
    // fails.
    Hold(Values{});
    try {
      engine::SaveFile::MoveAside(Settings());
    } catch (const engine::SaveError&) {
      // Logged by the save library; the next save replaces the file.
    }
  }
}

bool OptionsSaveManager::SaveOptions() {
  const Singleton* run = Singleton::Instance();
  // Six of the nine values live only in the run settings. Returning before the file is created
  // leaves the earlier settings in place.
  if (!run) {
    engine::Log::Error("OptionsSaveManager: no run settings, so the settings are not saved");
    return false;
  }
  const SoundManager* sound = SoundManager::main();
  const LanguageManager* language = LanguageManager::main();
  try {
    engine::SaveFile file = engine::SaveFile::Create(Settings());
    // A live sound service takes precedence over the store, which can be older:
    // Options::ChangeVolume doesn't update the store while a service runs.
    file.Set("sfxVolume", sound ? sound->sfxVolume : held().sfxVolume);
    file.Set("musicVolume", sound ? sound->musicVolume : held().musicVolume);
    file.Set("brightness", run->brightness);
    file.Set("itemAnimationSpeed", run->itemAnimationSpeed);
    file.Set("fps", run->fps);
    file.Set("resolutionX", run->resolutionX);
    file.Set("emojis", run->showEmojis);
    file.Set("playerAnimations", run->playerAnimations);
    file.Set("language", language ? language->GetLanguageName() : held().language);
    // The values set above become the file's content only with this commit; a failure before or in
    // it lands in the handler below.
    file.Commit();
    return true;
  } catch (const engine::SaveError& e) {
    engine::Log::Error(std::string("OptionsSaveManager: the settings were not saved: ") + e.what());
    return false;
  }
}

// Without run settings the target frame rate is left alone, while the cameras still get the 1280
// reference, 64 pixels per unit.
void OptionsSaveManager::ApplySettings() {
  if (const Singleton* run = Singleton::Instance()) engine::Time::SetTargetFrameRate(run->fps);
  Options::SetPixelPerfect();
}

void OptionsSaveManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  // Marked run-time only, since OnFirstFrame looks it up anew in every scene.
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
}

}  // namespace game
