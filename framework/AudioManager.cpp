/*
 * Plays sound effects and music through pooled AudioSource players that live under one
 * "[AudioSources]" object. Each sound is a Play record driven by its own coroutine, which rents a
 * player, waits out the clip and gives the player back. A music entry keeps its player until it is
 * removed, replaced or muted. Start has to run first, because it makes the parent object and finds
 * the asset kit that clips load from. Coroutines hold a shared alive flag and check it after a
 * wait, before they touch the manager again.
 */
#include "framework/AudioManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/service/ServiceCore.h"
#include "framework/IAssetKit.h"

namespace game {

namespace {
const engine::ServiceError kStartError{"AudioManager Error On Start", 406};
}  // namespace

// One requested sound, shared by m_plays and its coroutine. `player` stays null until the delay is
// over and the clip is found; `cancelled` asks the coroutine to finish at its next look.
struct AudioManager::Play {
  std::string path;
  engine::Ref<engine::AudioSource> player;
  bool cancelled = false;
};

AudioManager::AudioManager() : m_alive(std::make_shared<bool>(true)) {}

// Waiting coroutines own the flag too, so they can still read it when the manager is gone.
AudioManager::~AudioManager() { *m_alive = false; }

engine::Task<engine::StepResult> AudioManager::Start() {
  try {
    engine::GameObject* parent = engine::GameObject::Create("[AudioSources]");
    parent->DontDestroyOnLoad();
    m_parent = parent;
    // A model, not part of the pool: MakePlayer copies its volume and pitch to new players.
    engine::GameObject* player = engine::GameObject::Create("AudioSource", parent->transform());
    m_audioSources = player->AddComponent<engine::AudioSource>();
    engine::ServiceCore* core = engine::ServiceCore::Main();
    m_vfs = core ? core->Get<IAssetKit>() : nullptr;
    // Without the asset kit no clip could ever load.
    if (!m_vfs) throw std::runtime_error("the asset kit is not bound");
  } catch (const std::exception& e) {
    // The error object carries no cause; keep it in the log for whoever reads it.
    engine::Log::Warn(std::string("AudioManager: ") + e.what());
    co_return kStartError;
  }
  co_return std::nullopt;
}

void AudioManager::Quit() {
  // The cache lets go of its clips before UnloadUnused runs below.
  m_audioAssets.clear();
  for (auto& play : m_plays) {
    // The coroutine may still be waiting and will end at its next look. The player is returned and
    // its handle reset here, so the coroutine finds none and can't return it a second time.
    play->cancelled = true;
    if (engine::AudioSource* p = play->player.Get()) Return(p);
    play->player.Reset();
  }
  m_plays.clear();
  m_activeSource.clear();
  if (engine::Engine::Exists()) {
    engine::AssetDatabase::UnloadUnused();
    // At the engine's teardown the players may be gone already; the handle then reads as null.
    if (m_parent) engine::Destroy(m_parent.Get());
  }
  m_vfs = nullptr;
  m_parent.Reset();
  m_audioSources.Reset();
  m_idle.clear();
  // From here on new sounds and music are refused until PreLoad clears the mark.
  m_dispose = true;
}

// Changes just the flag for later sounds; SetSoundMute also reaches those already playing.
void AudioManager::SetSound(bool mute, float) { m_muteSound = mute; }

// Changes just the flag; tracks that are playing go on until SetMusicMute or another call stops
// them.
void AudioManager::SetMusic(bool mute, float) { m_muteMusic = mute; }

// ---- the pool -------------------------------------------------------------------------------

engine::AudioSource* AudioManager::Rent() {
  // Takes the most recently returned player first and drops handles whose player has been
  // destroyed meanwhile.
  while (!m_idle.empty()) {
    engine::AudioSource* p = m_idle.back().Get();
    m_idle.pop_back();
    if (p) {
      p->gameObject()->SetActive(true);
      return p;
    }
  }
  return MakePlayer();
}

engine::AudioSource* AudioManager::MakePlayer() {
  engine::GameObject* parent = m_parent.Get();
  // There is no parent before Start and after Quit, so callers have to expect null.
  if (!parent) return nullptr;
  engine::GameObject* object = engine::GameObject::Create("AudioSource", parent->transform());
  auto* player = object->AddComponent<engine::AudioSource>();
  if (engine::AudioSource* t = m_audioSources.Get()) {
    player->SetVolume(t->volume());
    player->SetPitch(t->pitch());
  }
  // Counts the players made here; the model from Start is not among them.
  ++m_made;
  return player;
}

void AudioManager::Return(engine::AudioSource* player) {
  if (!player) return;
  // Clears what the last use left behind, so the next renter gets a stopped, unmuted player
  // without a clip or loop. A player must come back once per rent: m_idle isn't searched for
  // duplicates, and a double return would let two sounds share one player.
  player->Stop();
  player->loop = false;
  player->clip = nullptr;
  player->mute = false;
  player->gameObject()->SetActive(false);
  m_idle.emplace_back(player);
}

std::shared_ptr<engine::AudioClip> AudioManager::Clip(const std::string& fullPath) {
  auto it = m_audioAssets.find(fullPath);
  if (it != m_audioAssets.end()) return it->second;
  if (!m_vfs) return nullptr;
  // A failed load isn't cached, so the next request for the path tries again.
  try {
    std::shared_ptr<engine::AudioClip> clip = m_vfs->Load<engine::AudioClip>(fullPath);
    m_audioAssets[fullPath] = clip;
    return clip;
  } catch (const std::exception&) {
    // A warning, not an error: a missing click sound must not reach the player's screen.
    engine::Log::Warn("不存在音效：" + fullPath);
    return nullptr;
  }
}

engine::AudioSource* AudioManager::PlayerFor(const std::string& fullPath) {
  // Looked up before renting, so a missing clip takes no player from the pool.
  std::shared_ptr<engine::AudioClip> clip = Clip(fullPath);
  if (!clip) return nullptr;
  engine::AudioSource* player = Rent();
  if (!player) return nullptr;
  // The name has to be read before the next line moves the clip away.
  player->gameObject()->SetName(clip->name());
  player->clip = std::move(clip);
  return player;
}

// ---- sound effects --------------------------------------------------------------------------

void AudioManager::SimplePlaySound(const std::string& name, int delay, const std::string& suffix) {
  // With the base path "Audio/", the name "click" and the suffix "mp3" this plays
  // "Audio/click.mp3".
  PlaySound(m_basePath + name + "." + suffix, delay);
}

void AudioManager::PlaySound(const std::string& audioFullPath, int delay) {
  // A sound asked for while muted is dropped, not started later.
  if (m_muteSound || m_dispose || audioFullPath.empty()) return;
  auto play = std::make_shared<Play>();
  play->path = audioFullPath;
  // Listed before the delay starts, so a stop can also cancel a sound that is still waiting.
  m_plays.push_back(play);
  RunPlay(play, delay).Forget();
}

engine::Task<void> AudioManager::RunPlay(std::shared_ptr<Play> play, int delay) {
  std::shared_ptr<bool> alive = m_alive;
  // Shared by all ways out of the coroutine: takes the play off the lists and returns its player,
  // if it got one. With the manager gone it touches nothing.
  auto finish = [this, &play, &alive] {
    if (!*alive) return;
    std::erase(m_plays, play);
    auto it = m_activeSource.find(play->path);
    // The map holds the latest play of a path. An older play that ends must not remove the entry
    // of a newer one.
    if (it != m_activeSource.end() && it->second == play) m_activeSource.erase(it);
    if (engine::AudioSource* p = play->player.Get()) Return(p);
    play->player.Reset();
  };
  if (delay != 0) co_await engine::Delay(delay);
  // The wait may have outlasted the manager, a stop or Quit, so all three are checked again.
  if (!*alive || play->cancelled || m_dispose) {
    finish();
    co_return;
  }
  engine::AudioSource* player = PlayerFor(play->path);
  if (!player) {
    finish();
    co_return;
  }
  play->player = player;
  m_activeSource[play->path] = play;
  // Sound may have been muted during the delay. The play then runs silently, and
  // SetSoundMute(false) makes it heard.
  player->mute = m_muteSound;
  player->Play();
  // The length is cut to whole milliseconds: a clip of 1.2345 s is waited for 1.234 s.
  const double until =
      engine::Time::time() + static_cast<int>(player->clip->length() * 1000) / 1000.0;
  // The flag is looked at once a frame (no predicate wait: its captures would outlive a frame
  // that a stop destroys).
  while (*alive && !play->cancelled && engine::Time::time() < until)
    co_await engine::NextFrameAsync();
  finish();
}

void AudioManager::StopPlay(Play& play) {
  // Marks and silences the play but leaves the lists alone; its coroutine sees the mark, removes
  // the record and returns the player. That is why callers can loop over m_plays while stopping.
  play.cancelled = true;
  if (engine::AudioSource* p = play.player.Get()) {
    p->Pause();
    p->Stop();
  }
}

void AudioManager::StopSound(const std::string& name) {
  // The whole path is compared and no suffix is added, so `name` carries it here: "click.mp3", not
  // "click".
  const std::string path = m_basePath + name;
  // Every play of the path stops, not only the latest: each returns its own player.
  for (auto& play : m_plays)
    if (play->path == path) StopPlay(*play);
}

void AudioManager::StopAllSound() {
  for (auto& play : m_plays) StopPlay(*play);
  m_activeSource.clear();
}

void AudioManager::SetSoundMute(bool mute) {
  // Plays still in their delay have no player yet and read this flag when they start.
  m_muteSound = mute;
  for (auto& play : m_plays)
    if (engine::AudioSource* p = play->player.Get()) p->mute = mute;
}

// ---- music ----------------------------------------------------------------------------------

AudioManager::MusicInfo* AudioManager::Track(const std::string& fullPath) {
  // The pointer leads into the vector, so it must not be kept across a call that adds or removes a
  // track.
  for (MusicInfo& m : m_dicMusicInfo)
    if (m.FullPath == fullPath) return &m;
  return nullptr;
}

void AudioManager::RecordTrack(const std::string& fullPath, float volume,
                               engine::AudioSource* player) {
  // Keeps one entry per path: a known path gets the new volume and player instead of a second
  // entry. A null player records a track that is silent for now.
  if (MusicInfo* m = Track(fullPath)) {
    m->Volume = volume;
    engine::AudioSource* old = m->AudioSource.Get();
    // The old player goes back whenever the entry takes another, so none is left playing.
    if (old && old != player) Return(old);
    m->AudioSource = engine::Ref<engine::AudioSource>(player);
    return;
  }
  m_dicMusicInfo.push_back(MusicInfo{volume, fullPath, engine::Ref<engine::AudioSource>(player)});
}

void AudioManager::RemoveTrack(const std::string& fullPath) {
  // The current music path is empty when no music is set, and there is nothing to remove then.
  if (engine::Trim(fullPath).empty()) return;
  auto it = std::find_if(m_dicMusicInfo.begin(), m_dicMusicInfo.end(),
                         [&](const MusicInfo& m) { return m.FullPath == fullPath; });
  if (it == m_dicMusicInfo.end()) return;
  if (engine::AudioSource* p = it->AudioSource.Get()) Return(p);
  m_dicMusicInfo.erase(it);
}

void AudioManager::StartTrack(const std::string& fullPath, float volume) {
  if (m_muteMusic) {
    // Recorded without a player, so that SetMusicMute(false) knows what to start and how loud.
    RecordTrack(fullPath, volume, nullptr);
    return;
  }
  engine::AudioSource* player = PlayerFor(fullPath);
  // Without a clip nothing is recorded, and an entry already there keeps its player.
  if (!player) return;
  RecordTrack(fullPath, volume, player);
  player->loop = true;
  player->SetVolume(volume);
  player->Play();
}

void AudioManager::SimplePlayMusic(const std::string& name, float volume,
                                   const std::string& suffix) {
  PlayMusic(m_basePath + name + "." + suffix, volume);
}

void AudioManager::PlayMusic(const std::string& fullPath, float volume) {
  if (m_dispose) return;
  // Must come before the assignment, which overwrites the old path. Overlaid tracks have other
  // paths and play on. An empty new path just stops the music.
  RemoveTrack(m_curMusicPath);
  m_curMusicPath = fullPath;
  if (fullPath.empty()) return;
  StartTrack(fullPath, volume);
}

engine::Task<void> AudioManager::SetMusicVolume(std::string fullPath, float mainMusicVolume,
                                                float duration) {
  // `fullPath` is a copy because callers pass m_curMusicPath and don't wait, so the member can
  // change while the fade runs.
  std::shared_ptr<bool> alive = m_alive;
  MusicInfo* track = Track(fullPath);
  engine::AudioSource* player = track ? track->AudioSource.Get() : nullptr;
  if (!player || player->volume() == mainMusicVolume) co_return;
  if (duration == 0 || m_muteMusic) {
    player->SetVolume(mainMusicVolume);
  } else {
    // The handle reads null when the player is destroyed during a wait, where a plain pointer
    // would dangle.
    engine::Ref<engine::AudioSource> held(player);
    const float from = player->volume();
    const double start = engine::Time::time();
    const double end = start + static_cast<int>(duration * 1000) / 1000.0;
    while (*alive && held && engine::Time::time() < end) {
      co_await engine::NextFrameAsync();
      if (!*alive || !held) co_return;
      // A linear fade: from 1 to 0.2 over 2 s, after 0.5 s t is 0.25 and the volume 1 + 0.25 *
      // (0.2 - 1) = 0.8.
      double t = std::min(1.0, (engine::Time::time() - start) / duration);
      held->SetVolume(from + static_cast<float>(t) * (mainMusicVolume - from));
    }
    if (!*alive || !held) co_return;
    // Lands on the exact target, also when a duration under a millisecond was cut to zero and the
    // loop never ran.
    held->SetVolume(mainMusicVolume);
    player = held.Get();
  }
  // The track may have been removed or given another player during the fade, so it is looked up
  // again, and the volume is recorded just for the same player.
  if (MusicInfo* now = Track(fullPath))
    if (now->AudioSource.Get() == player) now->Volume = player->volume();
}

void AudioManager::SetMusicMute(bool mute) {
  m_muteMusic = mute;
  if (mute) {
    // Players go back to the pool, but the entries stay with path and volume, ready for unmuting.
    for (MusicInfo& m : m_dicMusicInfo) {
      if (engine::AudioSource* p = m.AudioSource.Get()) Return(p);
      m.AudioSource.Reset();
    }
    return;
  }
  // A copy, because PlayMusic and OverlyingMusic below change m_dicMusicInfo while the tracks are
  // gone through.
  const std::vector<MusicInfo> recorded = m_dicMusicInfo;
  float mainVolume = 1;
  bool mainFound = false;
  // The main track starts first, on a new player, and its volume is kept for the next loop.
  for (const MusicInfo& m : recorded) {
    if (!mainFound && m.FullPath == m_curMusicPath) {
      mainFound = true;
      mainVolume = m.Volume;
      PlayMusic(m.FullPath, m.Volume);
    }
  }
  // Passing the main track's own volume leaves it as it is while the overlaid tracks start again.
  for (const MusicInfo& m : recorded)
    if (m.FullPath != m_curMusicPath) OverlyingMusic(m.FullPath, mainVolume, m.Volume, 0);
}

void AudioManager::SetMusicPause(bool isPause) {
  // Does nothing while music is muted, whereas PauseMusic and TryUnpauseMusic act on any track
  // that has a player.
  if (m_muteMusic) return;
  for (MusicInfo& m : m_dicMusicInfo)
    if (engine::AudioSource* p = m.AudioSource.Get()) isPause ? p->Pause() : p->UnPause();
}

void AudioManager::SimpleOverlyingMusic(const std::string& name, float mainMusicVolume,
                                        float musicVolume, float duration) {
  // No suffix is added, so `name` has to include it.
  OverlyingMusic(m_basePath + name, mainMusicVolume, musicVolume, duration);
}

void AudioManager::OverlyingMusic(const std::string& fullPath, float mainMusicVolume,
                                  float musicVolume, float duration) {
  if (m_dispose) return;
  // The main track fades over `duration` while the overlaid one starts at once at its own volume.
  SetMusicVolume(m_curMusicPath, mainMusicVolume, duration).Forget();
  StartTrack(fullPath, musicVolume);
}

void AudioManager::SimpleStopOverlyingMusic(const std::string& name, float mainMusicVolume,
                                            float duration) {
  StopOverlyingMusic(m_basePath + name, mainMusicVolume, duration);
}

void AudioManager::StopOverlyingMusic(const std::string& fullPath, float mainMusicVolume,
                                      float duration) {
  // The main track fades to its new volume, but the overlaid one stops at once.
  SetMusicVolume(m_curMusicPath, mainMusicVolume, duration).Forget();
  RemoveTrack(fullPath);
}

// Resumes the tracks that have a player and tells whether there was one; false means the caller
// has to start music itself.
bool AudioManager::TryUnpauseMusic() {
  bool any = false;
  for (MusicInfo& m : m_dicMusicInfo)
    if (engine::AudioSource* p = m.AudioSource.Get()) {
      p->UnPause();
      any = true;
    }
  return any;
}

void AudioManager::PauseMusic() {
  for (MusicInfo& m : m_dicMusicInfo)
    if (engine::AudioSource* p = m.AudioSource.Get()) p->Pause();
}

// ---- preloading -----------------------------------------------------------------------------

engine::Task<void> AudioManager::PreLoad(std::vector<std::string> fullNames) {
  std::shared_ptr<bool> alive = m_alive;
  // Lifts the refusal that Quit leaves behind.
  m_dispose = false;
  // Fills the pool to one idle player per name, one a frame to spread the cost: with 3 names and 1
  // idle player, two are made over two frames.
  while (*alive && static_cast<size_t>(idleCount()) < fullNames.size()) {
    engine::AudioSource* p = MakePlayer();
    if (!p) break;
    Return(p);
    co_await engine::NextFrameAsync();
  }
  for (const std::string& path : fullNames) {
    // Clips load one after another, and Quit may clear the asset kit during a wait, so both are
    // checked before each load.
    if (!*alive || !m_vfs) co_return;
    std::shared_ptr<engine::AudioClip> clip = co_await m_vfs->LoadAsync<engine::AudioClip>(path);
    if (!*alive) co_return;
    m_audioAssets[path] = std::move(clip);
  }
}

engine::Task<void> AudioManager::PreLoad(std::string basePath, std::vector<std::string> names) {
  // Stays set afterwards as the base of the Simple... calls and StopSound. The names include their
  // suffix: "Audio/" and "click.mp3" load "Audio/click.mp3".
  m_basePath = basePath;
  for (std::string& n : names) n = basePath + n;
  co_await PreLoad(std::move(names));
}

}  // namespace game
