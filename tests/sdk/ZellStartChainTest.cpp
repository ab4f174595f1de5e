#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/save/Preferences.h"
#include "sdk/AdMediationStandIn.h"
#include "sdk/SdkStandInSettings.h"
#include "sdk/ZellAdjustManager.h"
#include "sdk/ZellBuildSettings.h"
#include "sdk/ZellClassRegistry.h"
#include "sdk/ZellCommon.h"
#include "sdk/ZellData.h"
#include "sdk/ZellMain.h"
#include "sdk/ZellMaxManager.h"
#include "sdk/ZellSDKConfig.h"
#include "sdk/ZellThirdUpload.h"
#include "tests/support/SdkEvents.h"
#include "tests/support/TempDir.h"

using game::ZellMain;
using game::ZellSDKConfig;
using testing_support::Names;
using testing_support::TakeSdkEvents;

namespace {

constexpr const char* kKey = "unit-key";
// The empty bid is deliberate input for the chain test: a placement without a unit id must stay
// unbound. The readable "sdk-key" gives the refusal test a text to search the log for.
const std::string kSettings =
    R"({"appName":"Pocketdelve","androidInfo":{"adjustAppkey":"app-token","maxKey":"sdk-key",)"
    R"("rid":"unit-r","iid":"unit-i","bid":"","aid":"unit-o"},"iosInfo":{}})";

// Runs the real path, enciphering and then parsing. A failed parse is recorded as a test failure
// and yields an empty config, so the caller goes on without reading an empty optional.
ZellSDKConfig Config(const std::string& settings = kSettings) {
  std::optional<ZellSDKConfig> config = ZellSDKConfig::parse(
      *game::ZellCommon::AesEncryptorBase64(settings, kKey), kKey, true, 7, false);
  EXPECT_TRUE(config);
  return config.value_or(ZellSDKConfig{});
}

// Engines given the same directory share their saved preferences, which is how a test plays a
// second start of the app.
engine::EngineOptions In(const std::string& dir) {
  engine::EngineOptions o;
  o.dataDir = dir;
  return o;
}

TEST(ZellSDKConfig, ReadsTheSettingsAndRefusesWhatCannotBeOpenedWithoutLoggingIt) {
  engine::Engine e;
  ZellSDKConfig config = Config();
  EXPECT_EQ(config.zellInput.appName, "Pocketdelve");
  EXPECT_EQ(config.GetPlatformInfo().maxKey, "sdk-key");
  EXPECT_EQ(config.GetPlatformInfo().bid, "");
  EXPECT_EQ(config.pos, 7);
  EXPECT_TRUE(config.usingServer);

  const std::string ciphered = *game::ZellCommon::AesEncryptorBase64(kSettings, kKey);
  // The broken texts contain "sdk-key" too, so a parser error that quoted its input would be
  // caught by the log check below.
  const std::string notJson = *game::ZellCommon::AesEncryptorBase64("{\"appName\": sdk-key", kKey);
  const std::string notObject = *game::ZellCommon::AesEncryptorBase64("[\"sdk-key\"]", kKey);
  // The first two cases fail while deciphering, the last two once the text is open, and each stage
  // has its own log line.
  struct Case {
    const char* what;
    std::string data;
    std::string key;
    const char* line;
  } cases[] = {{"wrong key", ciphered, "other-key", "aes decryptor error"},
               {"not Base64", "sdk-key!!", kKey, "aes decryptor error"},
               {"not JSON", notJson, kKey, "can't be read"},
               {"not an object", notObject, kKey, "can't be read"}};
  for (const Case& c : cases) {
    engine::Log::StartCapture();
    EXPECT_FALSE(ZellSDKConfig::parse(c.data, c.key, true, 7, false)) << c.what;
    std::vector<std::string> lines = engine::Log::StopCapture();
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    EXPECT_NE(all.find(c.line), std::string::npos) << c.what << ": " << all;
    EXPECT_EQ(all.find("sdk-key"), std::string::npos) << c.what << ": the text reached the log";
    EXPECT_EQ(all.find(c.key), std::string::npos) << c.what << ": the key reached the log";
  }
}

TEST(ZellSDKConfig, TheBuildsOwnConfigurationOpensWithTheBuildsKey) {
  engine::Engine e;
  // This overload takes neither data nor key and reads the build's own. The checks ask only for
  // non-empty values, so they hold when the ids change.
  std::optional<ZellSDKConfig> config = ZellSDKConfig::parse(true, 7, false);
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->zellInput.appName.empty());
  EXPECT_FALSE(config->GetPlatformInfo().rid.empty());
  EXPECT_FALSE(config->GetPlatformInfo().iid.empty());
}

TEST(ZellMainChain, RunsAttributionMediationGameStartHeartbeatThenOk) {
  testing_support::TempDir dir("zell-chain");
  engine::Engine e(In(dir.str()));
  // Half a second is 25 frames, so the chain is still waiting when Init returns and has finished
  // after the 30 frames below. The attribution result, at 20 s, stays outside the whole test.
  game::SdkStandInSettings::Current().mediation.initDelay = 0.5;
  game::SdkStandInSettings::Current().attribution.delay = 20;  // after everything else
  std::vector<std::string> calls;
  // Capture has to begin before Init, because the first steps of the chain log their lines inside
  // that call.
  engine::Log::StartCapture();
  ZellMain::Init(Config(), [&](const std::string& result) { calls.push_back(result); });

  // Steps 1 to 3 ran inside Init: the mediation SDK waits for its start.
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(game::ZellMaxManager::Instance().zellRewardedAd.IsRewardedAdReady());
  EXPECT_EQ(game::ZellData::Instance().QueuedCount(), 0u) << "no game_start before mediation";
  e.Step(30);
  ASSERT_EQ(calls, std::vector<std::string>{"ok"});
  std::vector<std::string> lines = engine::Log::StopCapture();
  // Gives the index of the first captured line containing the text, or -1 if there is none.
  auto at = [&](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  // This check has to come first: a missing line gives -1, which would pass as "earlier" in the
  // comparison that follows.
  EXPECT_GE(at("ready to init ZellAdjustManager"), 0);
  EXPECT_LT(at("ready to init ZellAdjustManager"), at("ready init the ZellMaxManager"));
  EXPECT_LT(at("ready init the ZellMaxManager"), at("ZellMaxManager OnSdkInitializedEvent"));
  EXPECT_LT(at("ZellMaxManager OnSdkInitializedEvent"),
            at("Zell SDKInitFinish and game_start and restore the adjust"));
  EXPECT_GE(at("ZellThirdUpload bridgeInit 1 uploaders"), 0);

  std::vector<testing_support::SdkEvent> events = TakeSdkEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].ev, "game_start");
  EXPECT_EQ(events[0].value.dump(), R"({"version":"zell-newpay-v7","debug":"False"})");
  EXPECT_EQ(events[1].ev, "heartbeat") << "the first beat right after game_start";
  EXPECT_EQ(events[0].record["gameName"], "Pocketdelve");

  // The placements with a unit id are bound; the banner without one is not.
  game::ZellMaxManager& max = game::ZellMaxManager::Instance();
  EXPECT_EQ(max.zellRewardedAd.adUnitId(), "unit-r");
  EXPECT_EQ(max.zellAppOpenAd.adUnitId(), "unit-o");
  EXPECT_EQ(max.zellBannerAd.bannerAdUnitId(), "");
  // The 60 further frames let the first loads finish, so a banner event would have had time to
  // appear.
  e.Step(60);
  // Events without an adtype, such as a heartbeat, read as the empty string and pass.
  for (const auto& event : TakeSdkEvents())
    EXPECT_NE(event.value.value("adtype", ""), "banner") << "no banner event without a banner";
  EXPECT_TRUE(max.zellRewardedAd.IsRewardedAdReady());
}

TEST(ZellMainChain, ASecondObjectDestroysItselfAndTheFirstKeepsSending) {
  engine::Engine e;
  ZellMain* first = engine::GameObject::Create("ZellMain")->AddComponent<ZellMain>();
  engine::GameObject* secondObject = engine::GameObject::Create("ZellMain");
  secondObject->AddComponent<ZellMain>();
  // The reference turns false once the object is destroyed, whereas the raw pointer would be left
  // dangling. It is taken before the step in which the object goes.
  engine::Ref<engine::GameObject> second(secondObject);
  e.Step(1);
  EXPECT_EQ(ZellMain::instance(), first);
  EXPECT_FALSE(second) << "the newcomer's object is gone";
  game::ZellData& log = game::ZellData::Instance();
  log.Log("game_start");
  // With the step above, this makes 141 frames or 2.82 s, just before the first send check; the
  // next 20 reach 3.22 s and pass it.
  e.Step(140);
  EXPECT_EQ(log.QueuedCount(), 1u) << "the first send check comes about 3 s in";
  e.Step(20);
  EXPECT_EQ(log.QueuedCount(), 0u);
}

TEST(ZellAdjustManager, TheFirstResultIsSavedAndReportedTheNextStartRestoresItQuietly) {
  testing_support::TempDir dir("zell-attribution");
  std::string adid;
  {
    // The inner scope ends this engine before the next one opens the same directory, so the second
    // block behaves like a new start of the app. Only adid is carried across.
    engine::Engine e(In(dir.str()));
    // Two seconds are 100 frames: the result is still missing after the first 60 and has arrived
    // after 120.
    game::SdkStandInSettings::Current().attribution.delay = 2;
    std::vector<std::string> published;
    // The callback is set before Init so that it is in place whenever the chain publishes, which
    // in the second start is at the chain's end.
    ZellMain::adjustInfoCallback() = [&](const game::ZellAdjustInfo& info) {
      published.push_back(info.ToJson());
    };
    ZellMain::Init(Config(), nullptr);
    e.Step(60);  // the chain ends, no attribution yet
    EXPECT_TRUE(published.empty()) << "first run: nothing saved, nothing published";
    // Taking the events here also empties the queue, so the next take holds just what came after
    // the chain ended.
    EXPECT_EQ(Names(TakeSdkEvents()).front(), "game_start");
    e.Step(60);
    ASSERT_EQ(published.size(), 1u);
    std::vector<testing_support::SdkEvent> events = TakeSdkEvents();
    auto attr = std::find_if(events.begin(), events.end(),
                             [](const auto& ev) { return ev.ev == "attr_on"; });
    ASSERT_NE(attr, events.end());
    adid = attr->value["attr_id"];
    EXPECT_FALSE(adid.empty());
    EXPECT_EQ(attr->value.dump(),
              R"({"attr_name":"attribution","attr_version":"standin-1","attr_id":")" + adid +
                  R"(","network":"Organic","campaign":"","adgroup":"","creative":"",)"
                  R"("fbInstallReferrer":""})");
    EXPECT_EQ(attr->record["attrid"], adid) << "records built afterwards carry the id";
    // The saved text has keys of its own: adid where the event has attr_id, and createive spelled
    // this way. Renaming a key would leave records from earlier runs stored under the old one.
    EXPECT_EQ(engine::Preferences::Shared().GetString("ZELL_SDK_ADJUSTINFO"),
              R"({"adid":")" + adid +
                  R"(","network":"Organic","campaign":"","adgroup":"","createive":""})");
  }
  {
    engine::Engine e(In(dir.str()));
    // With no fresh result coming, whatever is published in this start can come only from the
    // saved preferences.
    game::SdkStandInSettings::Current().attribution.delay = -1;  // no fresh result this time
    std::vector<std::string> published;
    ZellMain::adjustInfoCallback() = [&](const game::ZellAdjustInfo& info) {
      published.push_back(info.adid);
    };
    ZellMain::Init(Config(), nullptr);
    e.Step(60);
    EXPECT_EQ(published, std::vector<std::string>{adid}) << "restored at the end of the chain";
    std::vector<testing_support::SdkEvent> events = TakeSdkEvents();
    for (const auto& ev : events) EXPECT_NE(ev.ev, "attr_on") << "a restored record sends none";
    // The front event is the earliest one, so the saved id has to be restored before the first
    // record is built.
    EXPECT_EQ(events.front().record["attrid"], adid);
  }
}

// A helper of the uploaders that is not one: found by name, refused with a cast error.
struct ZellThirdHelper final : game::ZellObject {};
// Registered at file scope, the helper is present for the chain test as well; its count of one
// uploader also relies on the helper being refused.
PD_ZELL_CLASS(ZellThirdHelper);

TEST(ZellThirdUpload, AHelperThatIsNoUploaderIsLeftOutWithACastError) {
  engine::Engine e;
  engine::Log::StartCapture();
  game::ZellThirdUpload::Instance().Init(game::PlatformInfo{});
  std::vector<std::string> lines = engine::Log::StopCapture();
  // One uploader remains, so refusing the helper does not stop the real one from being set up.
  EXPECT_EQ(game::ZellThirdUpload::Instance().uploaders().size(), 1u);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_NE(all.find("cast error"), std::string::npos) << all;
  EXPECT_NE(all.find("bridgeInit 1 uploaders"), std::string::npos) << all;
}

}  // namespace
