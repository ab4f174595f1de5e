// The shipped game scene's sound service holds a clip for every sound name the code plays, and a
// played name reaches an audio source with its clip.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentName.h"
#include "presentation/SoundManager.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using game::SoundManager;

// Runs the shipped scene for 5 frames and takes the sound service from SoundManager::main(). The
// ASSERT on its effect source and music parent lets the tests use both without checking again. One
// test compares names with clips, the other follows a played name to its source.
class GameSounds : public run_test::ShippedScenePlay {
 protected:
  GameSounds() : ShippedScenePlay("pd-game-sounds") {}

  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(5);
    sound = SoundManager::main();
    ASSERT_TRUE(sound && sound->sfxAudioSource && sound->musicParent);
  }

  // Leaves out clips that are null, so a list with a failed load has fewer names than entries:
  // three clips with one null give two names. Names are also merged in the set, so the size checks
  // below fail on duplicates too.
  static std::set<std::string> Names(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    std::set<std::string> names;
    for (const auto& clip : clips)
      if (clip) names.insert(clip->name());
    return names;
  }

  SoundManager* sound = nullptr;
};

TEST_F(GameSounds, EverySoundNameTheCodePlaysHasAClip) {
  const std::set<std::string> effects = Names(sound->audioClips), songs = Names(sound->musicClips);
  EXPECT_EQ(effects.size(), sound->audioClips.size()) << "an effect failed to load";
  EXPECT_EQ(songs.size(), sound->musicClips.size()) << "a song failed to load";
  std::set<std::string> declared;
  // Walks the names declared in code and keeps the sounds whose status is Made; names with another
  // status may lack a clip.
  for (const engine::ContentName* name : engine::ContentName::All())
    if (name->kind() == engine::ContentKind::Sound &&
        name->status() == engine::ContentStatus::Made) {
      declared.insert(name->str());
      EXPECT_TRUE(effects.count(name->str()) || songs.count(name->str()))
          << name->str() << " (" << name->where() << ") has no clip in the scene";
    }
  // The names of the fight and of its songs are among those checked.
  for (const char* name : {"combat_start", "enemy_die", "battle", "battle2"})
    EXPECT_TRUE(declared.count(name)) << name << " is not declared";
  // Looked up among the songs alone, because the loop above also accepts a song name that is held
  // only as an effect.
  for (const char* song : {"battle", "battle2", "game_over", "roaming_1"})
    EXPECT_TRUE(songs.count(song)) << song << " is not a song";
}

TEST_F(GameSounds, APlayedEffectAndSongReachAnAudioSourceWithTheirClips) {
  engine::AudioSource* sfx = sound->sfxAudioSource.Get();
  // Starting from no voices makes the count of 1 below the work of this one call.
  ASSERT_EQ(sfx->voiceCount(), 0);
  sound->PlaySFX("enemy_die");
  EXPECT_EQ(sfx->voiceCount(), 1);
  EXPECT_TRUE(sfx->isPlaying());

  sound->PlaySongSudden("battle", 0);
  // The song's source appears as a child of musicParent, so a few frames run before it is looked
  // for.
  e.Step(3);
  ASSERT_EQ(sound->musicParent->childCount(), 1u) << "no song source was made";
  auto* song = sound->musicParent->GetChild(0)->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(song && song->clip);
  EXPECT_EQ(song->clip->name(), "battle");
  EXPECT_TRUE(song->isPlaying());
}

}  // namespace
