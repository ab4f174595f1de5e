#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/Vibration.h"
#include "framework/VibrationManager.h"

using game::Vibration;
using game::VibrationManager;
using Calls = std::vector<std::string>;

namespace {

// A phone for the bridge, put in for one test and taken out again.
struct Phone {
  Vibration::Device device;
  explicit Phone(std::string os) {
    device.osDescription = std::move(os);
    Vibration::UseDevice(&device);
  }
  ~Phone() { Vibration::UseDevice(nullptr); }
};

TEST(Vibration, ReadsTheApiLevelAfterTheFirstApiMark) {
  struct Case {
    const char* description;
    int level;
  };
  const Case cases[] = {
      {"Android OS 13 / API-33 (TP1A.220624.014/7ba1)", 33},
      {"Android OS 8.0.0 / API-26 (OPR6)", 26},
      {"Android OS 7.1 / API-25 (NMF26F) API-30", 25},
      {"Android OS / API-2", 0},
      {"Android OS / API-x9", 0},
      {"iPhone OS 17", 0},
      {"", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vibration::ParseApiLevel(c.description), c.level) << c.description;
}

TEST(Vibration, OnTheDesktopEveryCallDoesNothing) {
  engine::Engine e;
  VibrationManager service;
  ASSERT_TRUE(service.Start().IsCompleted());
  service.Vibrate(30);
  service.VibrateNope();
  EXPECT_FALSE(service.HasVibrator());
  EXPECT_EQ(Vibration::AndroidVersion(), 0);
}

TEST(Vibration, ThePhoneGetsEffectsFromApi26AndTheOlderCallsBelow) {
  struct Case {
    const char* os;
    Calls calls;
  };
  const Case cases[] = {
      {"Android OS 13 / API-26 (X)",
       {"getSystemService(vibrator)", "getApplicationContext()", "vibrate(createOneShot(30, -1))",
        "vibrate(createOneShot(50, -1))", "vibrate(createOneShot(100, -1))",
        "vibrate(createWaveform([0, 50, 50, 50], -1))", "cancel()"}},
      {"Android OS 7 / API-25 (X)",
       {"getSystemService(vibrator)", "getApplicationContext()", "vibrate(30)", "vibrate(50)",
        "vibrate(100)", "vibrate([0, 50, 50, 50], -1)", "cancel()"}},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    Phone phone(c.os);
    VibrationManager service;
    ASSERT_TRUE(service.Start().IsCompleted());
    service.Vibrate(30);
    service.VibratePop();
    service.VibratePeek();
    service.VibrateNope();
    service.Quit();
    EXPECT_EQ(phone.device.calls, c.calls) << c.os;
  }
}

TEST(Vibration, MutedOnlyHasVibratorAndCancelReachThePhone) {
  struct Case {
    bool mute;
    Calls calls;
  };
  const Case cases[] = {
      {false,
       {"vibrate(createOneShot(30, -1))", "Handheld.Vibrate()",
        "vibrate(createWaveform([0, 10, 20], 1))", "hasVibrator()", "cancel()"}},
      {true, {"hasVibrator()", "cancel()"}},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    Phone phone("Android OS 14 / API-34");
    VibrationManager service;
    ASSERT_TRUE(service.Start().IsCompleted());
    EXPECT_TRUE(service.allowed()) << "made with vibration allowed";
    phone.device.calls.clear();
    service.SetMute(c.mute);
    service.Vibrate(30);
    service.Vibrate();
    service.Vibrate({0, 10, 20}, 1);
    EXPECT_TRUE(service.HasVibrator());
    service.Cancel();
    EXPECT_EQ(phone.device.calls, c.calls) << "mute " << c.mute;
  }
}

}  // namespace
