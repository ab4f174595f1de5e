// The framework's audio service for the publisher layer (button clicks and its music).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/IAudio.h"
#include "framework/IAudioInternal.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class IAssetKit;

/// Plays through audio players kept under the scene object "[AudioSources]", which it makes at
/// its start and which survives scene loads; clips come through the asset kit and are cached by
/// path. Players are rented from a pool (a new one when none is idle) and returned to it at the
/// end of each play: each play owns its player, so overlapping plays of one clip and stops never
/// strand one. Created muted; the settings record applies the saved switches at its start.
/// Registered by AudioProvider and owned by the service core; its quit destroys the players and
/// ends plays and music until a preload. Main thread only.
class AudioManager final : public IAudio, public IAudioInternal {
 public:
  /// One music track.
  struct MusicInfo {
    float Volume = 1;
    std::string FullPath;
    /// None while music is muted.
    engine::Ref<engine::AudioSource> AudioSource;
  };

  AudioManager();
  ~AudioManager() override;

  engine::Task<void> PreLoad(std::vector<std::string> fullNames) override;
  engine::Task<void> PreLoad(std::string basePath, std::vector<std::string> names) override;
  void SetLoadBasePath(const std::string& basePath) override { m_basePath = basePath; }
  void SimplePlaySound(const std::string& name, int delay, const std::string& suffix) override;
  void PlaySound(const std::string& audioFullPath, int delay) override;
  void StopSound(const std::string& name) override;
  void StopAllSound() override;
  void SetSoundMute(bool mute) override;
  engine::Task<void> SetMusicVolume(std::string fullPath, float mainMusicVolume,
                                    float duration) override;
  void SimplePlayMusic(const std::string& name, float volume, const std::string& suffix) override;
  void PlayMusic(const std::string& fullPath, float volume) override;
  void SetMusicMute(bool mute) override;
  void SetMusicPause(bool isPause) override;
  void SimpleOverlyingMusic(const std::string& name, float mainMusicVolume, float musicVolume,
                            float duration) override;
  void OverlyingMusic(const std::string& fullPath, float mainMusicVolume, float musicVolume,
                      float duration) override;
  void SimpleStopOverlyingMusic(const std::string& name, float mainMusicVolume,
                                float duration) override;
  void StopOverlyingMusic(const std::string& fullPath, float mainMusicVolume,
                          float duration) override;
  bool TryUnpauseMusic() override;
  void PauseMusic() override;
  bool SoundMute() const override { return m_muteSound; }
  bool MusicMute() const override { return m_muteMusic; }

  /// Makes "[AudioSources]" and its template player "AudioSource" and takes the asset kit;
  /// any failure is the start error "AudioManager Error On Start" (406).
  engine::Task<engine::StepResult> Start() override;
  /// Empties the clip cache, returns the playing effects' players, destroys the players and
  /// marks the service shut down.
  void Quit() override;
  void SetSound(bool mute, float volume) override;
  void SetMusic(bool mute, float volume) override;

  /// The service has been shut down.
  bool disposed() const { return m_dispose; }
  /// Players made so far (the template not counted), and those idle in the pool.
  int playerCount() const { return m_made; }
  int idleCount() const { return static_cast<int>(m_idle.size()); }
  /// Sound plays under way (waiting for their delay or playing).
  int runningPlays() const { return static_cast<int>(m_plays.size()); }
  /// The recorded music tracks, in their stored order, and the main track's path.
  const std::vector<MusicInfo>& musicTracks() const { return m_dicMusicInfo; }
  const std::string& currentMusicPath() const { return m_curMusicPath; }

 private:
  struct Play;
  engine::Task<void> RunPlay(std::shared_ptr<Play> play, int delay);
  std::shared_ptr<engine::AudioClip> Clip(const std::string& fullPath);
  engine::AudioSource* Rent();
  engine::AudioSource* MakePlayer();
  void Return(engine::AudioSource* player);
  engine::AudioSource* PlayerFor(const std::string& fullPath);
  void StopPlay(Play& play);
  MusicInfo* Track(const std::string& fullPath);
  void RecordTrack(const std::string& fullPath, float volume, engine::AudioSource* player);
  void RemoveTrack(const std::string& fullPath);
  void StartTrack(const std::string& fullPath, float volume);

  bool m_muteMusic = true;
  bool m_muteSound = true;
  bool m_dispose = false;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> m_audioAssets;
  // The latest play of each path, which StopSound finds it by.
  std::map<std::string, std::shared_ptr<Play>> m_activeSource;
  // Every play under way, registered or not.
  std::vector<std::shared_ptr<Play>> m_plays;
  engine::Ref<engine::GameObject> m_parent;
  engine::Ref<engine::AudioSource> m_audioSources;
  IAssetKit* m_vfs = nullptr;
  std::vector<MusicInfo> m_dicMusicInfo;
  std::string m_basePath = "Audios/";
  std::string m_curMusicPath;
  std::vector<engine::Ref<engine::AudioSource>> m_idle;
  int m_made = 0;
  std::shared_ptr<bool> m_alive;
};

}  // namespace game
