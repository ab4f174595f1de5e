// The text lookup (key normalisation, missing keys, restyling to the chosen font) and the sound
// service (effects by name with the repeat guard, delayed effects, songs and their fades).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/WorldLabel.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/ReplacementText.h"

using engine::FontStyles;
using game::LanguageManager;
using game::SoundManager;

namespace {

// Tests LanguageManager and SoundManager, mostly on an engine that is stepped by hand. The lookup
// tests bind a text service to a ServiceCore before asking for keys; the font and language tests
// set the manager's public fields directly, and one writes a language file into a temporary
// content folder. The sound tests count voices and song sources while Step moves time on by 0.02 s
// a frame, the figure behind their frame counts. FakeL12N answers from a map and records the keys
// it is asked for.
class FakeL12N : public game::IL12N {
 public:
  std::map<std::string, std::string> texts;
  std::vector<std::string> asked;
  std::string GetText(const std::string& key) override {
    asked.push_back(key);
    auto it = texts.find(key);
    // A miss hands the key back, just as an entry whose text equals its key does, so the returned
    // text can't tell the two apart; ExistKey can. The gm1 case below rests on this.
    return it == texts.end() ? key : it->second;
  }
  bool ExistKey(const std::string& key) override { return texts.count(key) != 0; }
};

// ---- Text lookup ----

TEST(TextLookup, KeysAreLowerCasedAndTrimmedAndPlaceholdersLeftAlone) {
  engine::Engine e;
  engine::ServiceCore core;
  auto* l12n = core.Bind<game::IL12N>(std::make_unique<FakeL12N>());
  l12n->texts = {{"enemyhp", "/x of /y"}, {"weapon", "Weapon"}};
  auto* lm = engine::GameObject::Create("Text")->AddComponent<LanguageManager>();
  EXPECT_EQ(LanguageManager::main(), lm);
  EXPECT_EQ(lm->GetTextByKey("  enemyHP\t"), "/x of /y");
  // The service saw the key without its spaces, tab and capitals, so the cleaning comes before the
  // lookup and entries have to be stored in lower case.
  EXPECT_EQ(l12n->asked.back(), "enemyhp");
  EXPECT_TRUE(lm->KeyExists("Weapon"));
  EXPECT_FALSE(lm->KeyExists("Sword"));
}

TEST(TextLookup, AMissingKeyComesBackNormalisedWithOneLogLine) {
  engine::Engine e;
  engine::ServiceCore core;
  core.Bind<game::IL12N>(std::make_unique<FakeL12N>())->texts = {{"gm1", "gm1"}};
  auto* lm = engine::GameObject::Create("Text")->AddComponent<LanguageManager>();
  engine::Log::StartCapture();
  EXPECT_EQ(lm->GetTextByKey(" Missing Key "), "missing key");
  // Both spellings come down to the same normalised key, and the second miss adds no line.
  EXPECT_EQ(lm->GetTextByKey("MISSING KEY"), "missing key");
  EXPECT_EQ(lm->GetTextByKey("gm1"), "gm1") << "a text equal to its key is no miss";
  const auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'missing key'"), std::string::npos);
}

TEST(TextLookup, AMasterKeyDrawsAmongItsExistingVariants) {
  engine::Engine e;
  engine::ServiceCore core;
  core.Bind<game::IL12N>(std::make_unique<FakeL12N>())->texts = {
      {"evss3", "Only"}, {"evsa0", "A"}, {"evsa8", "B"}, {"evsa9", "C"}, {"evsa10", "never"}};
  auto* lm = engine::GameObject::Create("Text")->AddComponent<LanguageManager>();
  engine::Random::InitState(7);
  std::set<std::string> drawn;
  // evsa0, evsa8 and evsa9 can be drawn, and sixty rounds give each ample chance to turn up;
  // evsa10 exists as well but must stay out of the set. evss3 is the one variant of its family, so
  // it comes back every round. The fixed seed makes the draws repeatable.
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(lm->GetRandomTextFromMasterKey("evss", 10), "Only");
    drawn.insert(lm->GetRandomTextFromMasterKey("evsa", 7));  // the length narrows nothing
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"A", "B", "C"}));
  EXPECT_EQ(lm->GetRandomTextFromMasterKey("evso", 10), "Translation not found for masterkey evso");
}

TEST(TextLookup, WithoutTheServiceTheNormalisedKeyComesBack) {
  engine::Engine e;
  auto* lm = engine::GameObject::Create("Text")->AddComponent<LanguageManager>();
  EXPECT_EQ(lm->GetTextByKey(" Gm11 "), "gm11");
  EXPECT_FALSE(lm->KeyExists("gm11"));
}

TEST(TextLookup, ALaterCopyDestroysItself) {
  engine::Engine e;
  auto* first = engine::GameObject::Create("Text")->AddComponent<LanguageManager>();
  auto* copy = engine::GameObject::Create("Text2")->AddComponent<LanguageManager>();
  // The copy marks its object destroyed while it is being added, with no step in between, and
  // main() keeps pointing at the first.
  EXPECT_TRUE(copy->gameObject()->IsDestroyed());
  EXPECT_EQ(LanguageManager::main(), first);
  EXPECT_TRUE(first->gameObject()->survivesSceneLoads());
}

// One text for each case SetFont tells apart: the style, the tag, and whether the object is
// active. boldItalic is a WorldLabel, so the pass is also held to cover both kinds of label.
struct FontRig {
  engine::GameObject* root;
  engine::Label* bold;
  engine::Label* italic;
  engine::WorldLabel* boldItalic;
  engine::Label* numeric;
  engine::Label* english;
  engine::Label* hidden;
};

FontRig MakeTexts() {
  FontRig r{};
  r.root = engine::GameObject::Create("Screen");
  auto add = [&](const char* name, const char* tag, FontStyles style) {
    // Each text hangs below the root, since the tests hand SetFont the root's transform and it has
    // to find them from there.
    auto* g = engine::GameObject::Create(name, r.root->transform());
    if (tag) g->SetTag(tag);
    auto* l = g->AddComponent<engine::Label>();
    l->fontStyle = style;
    return l;
  };
  r.bold = add("Bold", nullptr, FontStyles::Bold);
  r.italic = add("Italic", nullptr, FontStyles::Italic);
  r.numeric = add("Numeric", "NumericOnlyText", FontStyles::Bold);
  r.english = add("English", "EnglishOverrideText", FontStyles::Bold);
  r.hidden = add("Hidden", nullptr, FontStyles::Bold);
  r.hidden->gameObject()->SetActive(false);
  auto* world = engine::GameObject::Create("World", r.root->transform());
  r.boldItalic = world->AddComponent<engine::WorldLabel>();
  r.boldItalic->fontStyle = FontStyles::Bold | FontStyles::Italic;
  return r;
}

TEST(TextLookup, SetFontWithTheFirstLanguage) {
  engine::Engine e;
  auto* lm = engine::GameObject::Create("Text")->AddComponent<LanguageManager>();
  auto english = std::make_shared<engine::Font>("English", "none.ttf");
  lm->languageAndFonts = {{"English", english},
                          {"Chinese", std::make_shared<engine::Font>("Other", "none.ttf")}};
  // SetFont works from chosenFont and chosenLanguageNum as they stand, so the tests set both by
  // hand and need no language choice first.
  lm->chosenFont = english;
  lm->chosenLanguageNum = 0;
  FontRig r = MakeTexts();
  lm->SetFont(r.root->transform());
  EXPECT_EQ(r.bold->font, english);
  EXPECT_EQ(r.bold->fontStyle, FontStyles::Normal);
  EXPECT_EQ(r.bold->lineSpacing, LanguageManager::kLineSpacing);
  EXPECT_EQ(r.italic->fontStyle, FontStyles::Italic);
  EXPECT_EQ(r.boldItalic->fontStyle, FontStyles::Normal);
  EXPECT_EQ(r.boldItalic->font, english);
  EXPECT_EQ(r.numeric->fontStyle, FontStyles::Bold);  // never restyled
  EXPECT_EQ(r.numeric->font, nullptr);
  EXPECT_EQ(r.english->font, nullptr);               // keeps its font under the first language
  EXPECT_EQ(r.hidden->fontStyle, FontStyles::Bold);  // inactive texts are not touched
}

TEST(TextLookup, SetFontWithAnotherLanguage) {
  engine::Engine e;
  auto* lm = engine::GameObject::Create("Text")->AddComponent<LanguageManager>();
  auto chinese = std::make_shared<engine::Font>("Chinese", "none.ttf");
  lm->languageAndFonts = {{"English", std::make_shared<engine::Font>("Other", "none.ttf")},
                          {"Chinese", chinese}};
  lm->chosenFont = chinese;
  lm->chosenLanguageNum = 1;
  FontRig r = MakeTexts();
  lm->SetFont(r.root->transform());
  // Outside the first language italics give way to bold: Italic alone and Bold with Italic both
  // end as Bold. Under language 0 Italic stayed as it was and both bold kinds became Normal. The
  // EnglishOverrideText label now takes the chosen font too, while NumericOnlyText is left alone
  // in both cases.
  EXPECT_EQ(r.italic->fontStyle, FontStyles::Bold);
  EXPECT_EQ(r.boldItalic->fontStyle, FontStyles::Bold);
  EXPECT_EQ(r.english->font, chinese);
  EXPECT_EQ(r.english->fontStyle, FontStyles::Bold);
  EXPECT_EQ(r.numeric->font, nullptr);
}

// A language choice over a content folder of its own, holding the language files.
class LanguageChoice : public ::testing::Test {
 protected:
  LanguageChoice() {
    // root has its value by now, because members are initialised before the constructor body runs.
    // The folders are made before the engine that gets them as its content.
    std::filesystem::create_directories(root / "Language" / "translations");
    engine::EngineOptions o;
    o.contentDir = root.string();
    engine_ = std::make_unique<engine::Engine>(o);
    lm = engine::GameObject::Create("Text")->AddComponent<LanguageManager>();
    lm->discoveredLanguages = {"English", "French", "Klingon"};
    lm->unicodeFont = unicode;
    // French is listed twice in different case and Klingon not at all, so the tests can see which
    // entry wins and that unicodeFont stands in for a language without an entry.
    lm->languageAndFonts = {{"English", english}, {"french", older}, {"FRENCH", french}};
  }
  ~LanguageChoice() override {
    // The engine has to go before its content folder is removed; left to member destruction, it
    // would go only after this body.
    engine_.reset();
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) {
    // The stream is a temporary, so the file is written out and closed by the end of the
    // statement, before a test goes on to load it.
    std::ofstream(root / rel, std::ios::binary) << text;
  }

  // The process id and the test's name keep test processes running side by side out of each
  // other's folder, which matters because the destructor removes all of it.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("pd-language-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<engine::Engine> engine_;
  LanguageManager* lm = nullptr;
  std::shared_ptr<engine::Font> english = std::make_shared<engine::Font>("en", "none.ttf");
  std::shared_ptr<engine::Font> older = std::make_shared<engine::Font>("fr1", "none.ttf");
  std::shared_ptr<engine::Font> french = std::make_shared<engine::Font>("fr2", "none.ttf");
  std::shared_ptr<engine::Font> unicode = std::make_shared<engine::Font>("uni", "none.ttf");
};

TEST_F(LanguageChoice, TheFontFollowsTheLanguageAndABadNumberChangesNothing) {
  lm->ChooseLanague(1);
  EXPECT_EQ(lm->chosenLanguageNum, 1);
  EXPECT_EQ(lm->chosenFont, french) << "the last entry of the name wins, whatever its case";
  EXPECT_TRUE(lm->loadedLanguage);
  EXPECT_TRUE(lm->languageTerms.empty()) << "no file for French";
  lm->SetLanguage("Klingon");
  EXPECT_EQ(lm->chosenLanguageNum, 2);
  EXPECT_EQ(lm->chosenFont, unicode);
  lm->SetLanguage("klingon");  // not an exact match: the first language
  EXPECT_EQ(lm->chosenFont, english);
  // What comes back is en, the name the English font was made with, not the list's entry English.
  EXPECT_EQ(lm->GetLanguageName(), "en");

  engine::Log::StartCapture();
  // Three languages are listed, so 0 to 2 are valid: 3 is one past the end and -1 one before the
  // start. Each logs one line and leaves language 0 and its font in place.
  lm->ChooseLanague(3);
  lm->ChooseLanague(-1);
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(lm->chosenLanguageNum, 0);
  EXPECT_EQ(lm->chosenFont, english);
}

TEST_F(LanguageChoice, TheLanguageFileIsReadAsRealCommaSeparatedText) {
  // The key is the second column and the text the fourth. Row 1's key is trimmed and lower-cased
  // to star; the quoted fields keep their comma and line feed. Row 4's text starts with WARNING,
  // so the english column is used instead. Row 5 repeats star, and the first text stays. Row 6 has
  // no key and is skipped, and row 7 counts although it lacks both the note column and a line end.
  Write("Language/translations/French.csv",
        "id,key,english,translation,note\n"
        "1, Star ,*,un *,\n"
        "2,quoted,x,\"un, deux\",\n"
        "3,lines,x,\"haut\nbas\",\n"
        "4,warned,Fallback,WARNING: machine,\n"
        "5,star,x,second,\n"
        "6,,x,no key,\n"
        "7,last,x,final row");  // no line feed after the last row
  // The list set by the fixture is replaced by what the folder holds, so French is now number 0
  // and no longer 1.
  lm->LoadFilesFromStreaming();
  ASSERT_EQ(lm->discoveredLanguages, (std::vector<std::string>{"French"}));
  engine::Log::StartCapture();
  lm->ChooseLanague(0);
  const auto lines = engine::Log::StopCapture();
  const std::map<std::string, std::string> expected = {{"star", "un *"},
                                                       {"quoted", "un, deux"},
                                                       {"lines", "haut\nbas"},
                                                       {"warned", "Fallback"},
                                                       {"last", "final row"}};
  EXPECT_EQ(lm->languageTerms, expected);
  EXPECT_EQ(lines, (std::vector<std::string>{"Already contains key star", "Loaded Language File"}));
}

TEST_F(LanguageChoice, AChoiceRelabelsTheTextsBoundToKeys) {
  auto bound = [](const char* name, const char* key) {
    auto* object = engine::GameObject::Create(name);
    auto* text = object->AddComponent<game::ReplacementText>();
    text->key = key;
    return object->AddComponent<engine::Label>();
  };
  auto* a = bound("A", "k1");
  auto* b = bound("B", "k2");
  auto* hidden = bound("C", "k1");
  hidden->gameObject()->SetActive(false);
  // The stale text tells a relabelled label from one left alone. The expected values come from
  // TextOf itself, so the test holds whatever the lookup returns for these keys.
  a->text = b->text = hidden->text = "stale";
  lm->ChooseLanague(1);
  EXPECT_EQ(a->text, LanguageManager::TextOf("k1"));
  EXPECT_EQ(b->text, LanguageManager::TextOf("k2"));
  EXPECT_EQ(hidden->text, "stale");
}

// ---- Sound ----

class Sound : public ::testing::Test {
 protected:
  Sound() {
    auto* object = engine::GameObject::Create("Sound");
    sm = object->AddComponent<SoundManager>();
    sm->sfxAudioSource =
        engine::GameObject::Create("Sfx", object->transform())->AddComponent<engine::AudioSource>();
    sm->pitchedAudioSource = engine::GameObject::Create("Pitched", object->transform())
                                 ->AddComponent<engine::AudioSource>();
    sm->audioClips = {engine::AudioClip::Silent("hit", 1), engine::AudioClip::Silent("heal", 1)};
    // The step comes after the sources and clips are set, so the service's first frame already
    // finds them.
    engine_.Step(1);
  }
  // The tests read these counts as running totals: voices started earlier are still sounding when
  // the next one is counted.
  int Sfx() const { return sm->sfxAudioSource->voiceCount(); }
  int Pitched() const { return sm->pitchedAudioSource->voiceCount(); }

  engine::Engine engine_;
  SoundManager* sm = nullptr;
};

TEST_F(Sound, RepeatsWithinAFewFramesAreDropped) {
  EXPECT_EQ(SoundManager::main(), sm);
  sm->PlaySFX("hit");
  sm->PlaySFX("hit");
  sm->PlaySFX("heal");
  EXPECT_EQ(Sfx(), 2);
  engine_.Step(5);  // 0.1 s: still guarded
  sm->PlaySFX("hit");
  EXPECT_EQ(Sfx(), 2);
  engine_.Step(3);  // 0.16 s
  // The guard ends somewhere between 0.1 s and 0.16 s. The call dropped at 0.1 s doesn't start the
  // wait anew, or this one, 0.06 s later, would be dropped as well.
  sm->PlaySFX("hit");
  EXPECT_EQ(Sfx(), 3);
}

TEST_F(Sound, PitchedEffectsShareTheGuard) {
  sm->PlaySFX("hit");
  sm->PlaySFXPitched("hit", 1.1f);
  EXPECT_EQ(Pitched(), 0);
  sm->PlaySFXPitched("heal", 0.9f);
  EXPECT_EQ(Pitched(), 1);
  EXPECT_FLOAT_EQ(sm->pitchedAudioSource->pitch(), 0.9f);
  // The guard works in both directions: the plain hit blocked the pitched one, and the pitched
  // heal now blocks the plain one. The one voice counted below is the first hit.
  sm->PlaySFX("heal");
  EXPECT_EQ(Sfx(), 1);
}

TEST_F(Sound, MissingClipIsLoggedOnceAndIgnored) {
  engine::Log::StartCapture();
  sm->PlaySFX("thud");
  sm->PlaySFXPitched("footstep", 1);
  // Ten frames are 0.2 s, longer than the repeat guard, so the silence of the second round comes
  // from each name being logged once and not from the guard.
  engine_.Step(10);
  sm->PlaySFX("thud");
  sm->PlaySFXPitched("footstep", 1.1f);
  const auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("thud could not be found"), std::string::npos);
  EXPECT_NE(lines[1].find("footstep could not be found"), std::string::npos);
  EXPECT_EQ(Sfx() + Pitched(), 0);
  EXPECT_TRUE(sm->playingClips.empty()) << "a missing clip leaves no guard entry";
  sm->PlaySFX("hit");
  EXPECT_EQ(Sfx(), 1) << "the service carries on";
}

TEST_F(Sound, DelayedEffectPlaysAfterItsDelay) {
  sm->PlaySFX("hit", 0.1f);
  EXPECT_EQ(Sfx(), 0);
  engine_.Step(3);
  EXPECT_EQ(Sfx(), 0);
  // Three frames are 0.06 s, short of the delay; seven are 0.14 s, past it.
  engine_.Step(4);
  EXPECT_EQ(Sfx(), 1);
}

TEST_F(Sound, SongCallsLeaveADelayedEffectPending) {
  sm->PlaySFX("hit", 0.1f);
  // A song call stops the fades under way, as a test below shows, so the waiting effect must not
  // be stopped along with them. The song's name is unknown on purpose: this fixture sets no music
  // clips.
  sm->PlaySongSudden("none", 0);
  sm->PlayOrContinueSong("none");
  engine_.Step(7);
  EXPECT_EQ(Sfx(), 1);
}

class Songs : public Sound {
 protected:
  Songs() {
    std::vector<std::string> errors;
    sm->musicPrefab = engine::Template::Create(
        "templates/Song.json",
        nlohmann::json::parse(R"({"name": "Song", "components": [{"type": "AudioSource"}]})"),
        errors);
    // A constructor can't use the ASSERT macros, which return from the function, so a template
    // that fails to build is reported with EXPECT and its errors.
    EXPECT_TRUE(sm->musicPrefab) << ::testing::PrintToString(errors);
    sm->musicParent = engine::GameObject::Create("Music")->transform();
    sm->musicClips = {engine::AudioClip::Silent("cave", 60), engine::AudioClip::Silent("boss", 60)};
    sm->musicVolume = 0.8f;
  }
  // Each song is a source of its own below musicParent. The tests count on the order: index 0 is
  // the older song, index 1 the one started after it.
  std::vector<engine::AudioSource*> SongSources() const {
    return sm->musicParent->gameObject()->GetComponentsInChildren<engine::AudioSource>();
  }
};

TEST_F(Songs, SuddenSongStartsLoopingAfterItsDelay) {
  sm->PlaySongSudden("cave", 0.1f);
  // During the delay there is no source at all, not even a silent one; the song's object is made
  // when the delay is over.
  EXPECT_TRUE(SongSources().empty());
  engine_.Step(7);
  auto songs = SongSources();
  ASSERT_EQ(songs.size(), 1u);
  EXPECT_EQ(songs[0]->clip->name(), "cave");
  EXPECT_TRUE(songs[0]->loop);
  EXPECT_TRUE(songs[0]->isPlaying());
  EXPECT_FLOAT_EQ(songs[0]->volume(), 0.8f);

  // Muting sets the flag and also takes the volume to 0, so clearing the flag alone would not make
  // the song heard again.
  sm->MuteAllSongs();
  EXPECT_TRUE(songs[0]->mute);
  EXPECT_EQ(songs[0]->volume(), 0);
}

TEST_F(Songs, CrossFadeToANewSongFadesTheOldOneOutAndAway) {
  sm->PlaySongSudden("cave", 0);
  engine_.Step(2);
  ASSERT_EQ(SongSources().size(), 1u);
  // A Ref turns false once its object is destroyed, which lets the test ask below whether the old
  // song is gone; a raw pointer could not be asked.
  engine::Ref<engine::AudioSource> cave = SongSources()[0];

  sm->PlayOrContinueSong(sm->musicClips[1]);
  auto songs = SongSources();
  ASSERT_EQ(songs.size(), 2u);
  engine::Ref<engine::AudioSource> boss = songs[1];
  EXPECT_EQ(boss->clip->name(), "boss");
  EXPECT_EQ(boss->volume(), 0);
  engine_.Step(50);  // 1 s: the old song is fading out, the new one waits 1.5 s
  EXPECT_LT(cave->volume(), 0.8f);
  EXPECT_GT(cave->volume(), 0.0f);
  EXPECT_EQ(boss->volume(), 0);
  engine_.Step(60);  // 2.2 s: the old song is still fading out, the new one fades in
  ASSERT_TRUE(cave);
  EXPECT_GT(boss->volume(), 0.0f);
  EXPECT_LT(boss->volume(), 0.8f);
  // That makes 310 frames in all, or 6.2 s, past the 5.5 s at which the new song reaches
  // musicVolume.
  engine_.Step(200);  // past 3 s the old song is gone; past 1.5 + 4 s the new one is full
  EXPECT_FALSE(cave);
  EXPECT_FLOAT_EQ(boss->volume(), 0.8f);

  // Asking again for the song that plays continues it: no new source.
  sm->PlayOrContinueSong("boss");
  EXPECT_EQ(SongSources().size(), 1u);
}

TEST_F(Songs, ASongCallEndsTheFadesUnderWay) {
  sm->PlaySongSudden("cave", 0);
  engine_.Step(2);
  engine::Ref<engine::AudioSource> cave = SongSources()[0];
  sm->PlayOrContinueSong("boss");
  engine_.Step(50);
  const float reached = cave->volume();
  ASSERT_GT(reached, 0.0f);
  sm->PlaySongSudden("boss", 10);  // stops the fades: the old song stays where it was
  // Five seconds have now passed since the cross-fade began: left running, it would have removed
  // the old song at 3 s and made the new one audible after 1.5 s. The sudden song's own 10 s delay
  // is not over, so it doesn't disturb the result.
  engine_.Step(200);
  ASSERT_TRUE(cave);
  EXPECT_FLOAT_EQ(cave->volume(), reached);
  EXPECT_EQ(SongSources()[1]->volume(), 0) << "the new song's fade-in was stopped too";
}

TEST_F(Songs, ASuddenSongOnTheCallersObjectOutlivesSongCallsButNotTheService) {
  auto* director = engine::GameObject::Create("Director")->AddComponent<engine::AudioSource>();
  // The routine runs on the director's object, not on the service, so the song call on the next
  // line, which stops the service's own song routines, leaves it waiting. Thirty frames are 0.6 s,
  // enough for its 0.5 s delay.
  director->StartRoutine(sm->PlaySongSudden2("cave", 0.5f, false));
  sm->PlayOrContinueSong("boss");
  engine_.Step(30);
  ASSERT_EQ(SongSources().size(), 2u);
  EXPECT_EQ(SongSources()[1]->clip->name(), "cave");
  EXPECT_FALSE(SongSources()[1]->loop);

  director->StartRoutine(sm->PlaySongSudden2("cave", 0.5f, false));
  // Taken before the service is destroyed, because sm must not be used afterwards. Music is an
  // object of its own, not a child of the service's, so it stays and can still be counted: boss
  // and the first cave, and no third source.
  engine::GameObject* music = sm->musicParent->gameObject();
  engine::Destroy(sm->gameObject());
  engine_.Step(30);  // the service is gone: the routine ends without touching it
  EXPECT_EQ(music->GetComponentsInChildren<engine::AudioSource>().size(), 2u);
}

TEST_F(Songs, AnUnknownSongIsLoggedAndTheOthersStillFadeOut) {
  sm->PlaySongSudden("cave", 0);
  engine_.Step(2);
  engine::Log::StartCapture();
  sm->PlayOrContinueSong("nowhere");
  const auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("nowhere could not be found"), std::string::npos);
  // 160 frames are 3.2 s, past the 3 s fade-out. The list ends empty, so the unknown name left no
  // source behind either.
  engine_.Step(160);
  EXPECT_TRUE(SongSources().empty());
}

TEST_F(Songs, FadeOutAllSongsRemovesThemInTheNextFrameAndStopAllSongsAtOnce) {
  sm->PlaySongSudden("cave", 0);
  engine_.Step(2);
  sm->PlayOrContinueSong("boss");
  ASSERT_EQ(SongSources().size(), 2u);
  engine::Ref<engine::AudioSource> cave = SongSources()[0];
  sm->FadeOutAllSongs();
  EXPECT_TRUE(cave);
  engine_.Step(1);
  EXPECT_FALSE(cave);
  EXPECT_TRUE(SongSources().empty());

  // A song can be started again after the fade-out, and it is then the only source there is.
  sm->PlaySongSudden("cave", 0);
  engine_.Step(2);
  ASSERT_EQ(SongSources().size(), 1u);
  sm->StopAllSongs();
  EXPECT_TRUE(SongSources().empty());
}

TEST(TextLookup, TheLanguageSpacingKeepsTheLinesOfAStoryApart) {
  // Two lines of a story in the shipped font: the second line's letters start below the first's.
  engine::Font sans("sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  engine::TextLayoutSettings s;
  s.font = &sans;
  s.fontSize = 40;
  s.lineSpacing = LanguageManager::kLineSpacing;
  engine::TextLayout l =
      engine::TextLayout::Build(engine::RichText::Parse("Spare<br>gypsy", 40), s);
  ASSERT_EQ(l.lines.size(), 2u);
  // Heights grow downwards here: baseline less ascent is the top of the second line, baseline plus
  // descent the bottom of the first. A smaller kLineSpacing that lets the two overlap fails this
  // check.
  EXPECT_GE(l.lines[1].baseline - l.lines[1].ascent, l.lines[0].baseline + l.lines[0].descent);
}

}  // namespace
