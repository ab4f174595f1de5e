/*
 * Turns the enciphered settings text into a ZellSDKConfig, or into nothing if it can't be
 * deciphered or read. The text is deciphered, parsed as JSON and copied field by field. The
 * helpers throw Unreadable on a wrong type, and parse catches it, so a half-read configuration is
 * not returned.
 */
#include "sdk/ZellSDKConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/ZellBuildSettings.h"
#include "sdk/ZellCommon.h"

namespace game {

namespace {

struct Unreadable {
  const char* what;
};

// A missing or null key leaves the field as it was, here empty. Another type refuses the whole
// configuration: "rid": 5 makes parse return none, while "rid": null leaves that placement out.
void Text(const nlohmann::json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  if (!it->is_string()) throw Unreadable{"a value is not a text"};
  out = it->get<std::string>();
}

void ReadPlatform(const nlohmann::json& root, const char* key, PlatformInfo& out) {
  auto it = root.find(key);
  if (it == root.end() || it->is_null()) return;
  if (!it->is_object()) throw Unreadable{"a platform's settings are not an object"};
  Text(*it, "adjustAppkey", out.adjustAppkey);
  Text(*it, "maxKey", out.maxKey);
  Text(*it, "rid", out.rid);
  Text(*it, "iid", out.iid);
  Text(*it, "bid", out.bid);
  Text(*it, "aid", out.aid);
  Text(*it, "adjustGameStart", out.adjustGameStart);
}

}  // namespace

std::optional<ZellSDKConfig> ZellSDKConfig::parse(const std::string& data, const std::string& key,
                                                  bool usingServer, int pos, bool debug) {
  std::optional<std::string> plain = ZellCommon::AesDecryptorBase64(data, key);
  if (!plain) return std::nullopt;
  ZellSDKConfig config;
  config.usingServer = usingServer;
  config.pos = pos;
  config.debug = debug;
  try {
    // The parser's own messages quote the text, so none of them is logged.
    const nlohmann::json root = nlohmann::json::parse(*plain, nullptr, false);
    // The parser runs with exceptions off and marks bad text as discarded. Such a value is not an
    // object either, so testing it first gives the more exact message.
    if (root.is_discarded()) throw Unreadable{"the deciphered settings are not JSON"};
    if (!root.is_object()) throw Unreadable{"the deciphered settings are not a JSON object"};
    Text(root, "appName", config.zellInput.appName);
    ReadPlatform(root, "androidInfo", config.zellInput.androidInfo);
    ReadPlatform(root, "iosInfo", config.zellInput.iosInfo);
  } catch (const Unreadable& e) {
    engine::Log::Error(std::string("ZELLSDK[C#]-> the SDK configuration can't be read: ") + e.what);
    return std::nullopt;
  }
  return config;
}

std::optional<ZellSDKConfig> ZellSDKConfig::parse(bool usingServer, int pos, bool debug) {
  return parse(ZellBuildSettings::Config(), ZellBuildSettings::Key(), usingServer, pos, debug);
}

}  // namespace game
