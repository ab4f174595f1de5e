// The publisher SDK's settings that come with the build, not with the code.
#pragma once

#include <string>

namespace game {

/// The enciphered SDK configuration and its key text, both set when the game is built
/// (cmake/SdkTestConfig.cmake: CI and developer builds get test values). Neither is ever
/// written to a log.
class ZellBuildSettings {
 public:
  ZellBuildSettings() = delete;
  static std::string Config();
  static std::string Key();
  /// The test configuration and its key (test units only), which the developer test scene
  /// (ZellDemo) starts the SDK with whatever the build's own configuration is.
  static std::string TestConfig();
  static std::string TestKey();
};

}  // namespace game
