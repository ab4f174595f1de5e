// The publisher SDK's configuration: the enciphered settings supplied with the build, opened.
#pragma once

#include <optional>
#include <string>

namespace game {

/// The settings of one platform.
struct PlatformInfo {
  /// The attribution SDK's app token.
  std::string adjustAppkey;
  /// The ad mediation SDK's key.
  std::string maxKey;
  /// The ad unit ids of the rewarded, interstitial, banner and app-open placements; an empty id
  /// leaves that placement out.
  std::string rid;
  std::string iid;
  std::string bid;
  std::string aid;
  /// An attribution event token; read by nothing.
  std::string adjustGameStart;
};

/// The root of the settings JSON.
struct ZellInput {
  /// The game's name sent in every event record.
  std::string appName;
  PlatformInfo androidInfo;
  PlatformInfo iosInfo;
};

/// The configuration in use. Its keys and unit ids go only to the outside SDKs they belong to:
/// nothing here is ever logged.
struct ZellSDKConfig {
  ZellInput zellInput;
  bool usingServer = false;
  /// The mediation SDK's banner position code (7: bottom centre).
  int pos = 0;
  bool debug = false;

  /// Deciphers `data` (Base64 of the AES-enciphered settings JSON) with the key text and reads
  /// it. Missing keys leave their fields empty, other keys are ignored. None when it can't be
  /// deciphered (the cipher routine has logged why) or read (logged here, without the text).
  static std::optional<ZellSDKConfig> parse(const std::string& data, const std::string& key,
                                            bool usingServer, int pos, bool debug);
  /// The build's configuration: its settings text and key are build settings
  /// (PD_SDK_CONFIG, PD_SDK_CONFIG_KEY).
  static std::optional<ZellSDKConfig> parse(bool usingServer, int pos, bool debug);

  /// Always the Android settings.
  const PlatformInfo& GetPlatformInfo() const { return zellInput.androidInfo; }
};

}  // namespace game
