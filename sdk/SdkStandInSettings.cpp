#include "sdk/SdkStandInSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentFile.h"

namespace game {

namespace {

SdkStandInSettings& TheSettings() {
  static SdkStandInSettings settings;
  return settings;
}

// Assigns into the same object, so references from Current() stay valid but see the defaults
// again.
PD_RESET_WITH_ENGINE(SdkStandInSettings) { TheSettings() = SdkStandInSettings{}; }

// Carries a message that already names the JSON path; Parse passes it on as it is, unlike the
// library's own exceptions, which get a prefix.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

// Reads the keys of one object into their fields; any other key is an error.
class Reader {
 public:
  // Keeps a reference to the object, so the JSON value has to outlive the reader.
  Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw BadValue(path_ + ": expected an object");
  }
  template <class T>
  Reader& Field(const char* key, T& out) {
    // Noted even when the key is absent, because NoOtherKeys compares against this list. It
    // therefore has to come last in the chain, after every Field call.
    known_.push_back(key);
    auto it = object_.find(key);
    // An absent key leaves the field as it was, which is how defaults survive.
    if (it == object_.end()) return *this;
    const Json& v = *it;
    const std::string at = path_ + "/" + key;
    // The branch is chosen at compile time from the field's type. The bool test has to come before
    // the integral one, since bool is an integral type too and would otherwise ask for a number.
    if constexpr (std::is_same_v<T, Json>) {
      if (!v.is_object()) throw BadValue(at + ": expected an object");
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) throw BadValue(at + ": expected true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) throw BadValue(at + ": expected a text");
    } else if constexpr (std::is_integral_v<T>) {
      // A whole-number field refuses 2.0, while a floating-point field below accepts both 2 and
      // 2.0.
      if (!v.is_number_integer()) throw BadValue(at + ": expected a whole number");
    } else {
      if (!v.is_number()) throw BadValue(at + ": expected a number");
    }
    out = v.get<T>();
    return *this;
  }
  void NoOtherKeys() const {
    for (const auto& [key, value] : object_.items())
      if (std::find(known_.begin(), known_.end(), key) == known_.end())
        throw BadValue(path_ + "/" + key + ": unknown key");
  }
  const Json& object() const { return object_; }

 private:
  const Json& object_;
  std::string path_;
  std::vector<std::string> known_;
};

void ReadUnit(const Json& json, const std::string& path, SdkStandInSettings::AdUnit& unit) {
  Reader(json, path)
      .Field("loadDelay", unit.loadDelay)
      .Field("loadFailures", unit.loadFailures)
      .Field("failCode", unit.failCode)
      .Field("failMessage", unit.failMessage)
      .Field("displayFailures", unit.displayFailures)
      .Field("watchSeconds", unit.watchSeconds)
      .Field("closeEarly", unit.closeEarly)
      .Field("revenue", unit.revenue)
      .NoOtherKeys();
  // The kind check lets any whole number through, so the range is tested here: -1 passes (every
  // load fails), -2 is an error.
  if (unit.loadFailures < -1) throw BadValue(path + "/loadFailures: expected -1 or more");
}

}  // namespace

const SdkStandInSettings::AdUnit& SdkStandInSettings::Mediation::Unit(
    const std::string& adtype) const {
  // Static, because a reference to it is returned for formats that have no entry.
  static const AdUnit kDefault;
  auto it = units.find(adtype);
  return it == units.end() ? kDefault : it->second;
}

SdkStandInSettings& SdkStandInSettings::Current() { return TheSettings(); }

std::optional<SdkStandInSettings> SdkStandInSettings::Parse(const std::string& text,
                                                            std::string& error) {
  // Filled apart from the settings in force, so a text that fails halfway changes nothing there.
  SdkStandInSettings out;
  try {
    const Json root = Json::parse(text);
    // Starting from empty objects lets a missing section run through the same readers below and
    // keep its defaults.
    Json mediation = Json::object();
    Json attribution = Json::object();
    Reader(root, "").Field("mediation", mediation).Field("attribution", attribution).NoOtherKeys();

    Json units = Json::object();
    Reader(mediation, "/mediation")
        .Field("initDelay", out.mediation.initDelay)
        .Field("network", out.mediation.network)
        .Field("units", units)
        .NoOtherKeys();
    for (const auto& [adtype, unit] : units.items()) {
      // Checked by hand because the format names are map keys, which Reader doesn't see; a
      // misspelt format would otherwise be stored and never looked up.
      if (adtype != "reward" && adtype != "interstitial" && adtype != "banner" &&
          adtype != "appopen")
        throw BadValue("/mediation/units/" + adtype +
                       ": expected one of reward, interstitial, banner, appopen");
      // The index creates an entry with default values and ReadUnit overwrites just the keys
      // given: {"reward": {"watchSeconds": 5}} keeps a loadDelay of 1.0.
      ReadUnit(unit, "/mediation/units/" + adtype, out.mediation.units[adtype]);
    }

    SdkStandInSettings::Attribution& a = out.attribution;
    Reader(attribution, "/attribution")
        .Field("delay", a.delay)
        .Field("network", a.network)
        .Field("campaign", a.campaign)
        .Field("adgroup", a.adgroup)
        .Field("creative", a.creative)
        .Field("installReferrer", a.installReferrer)
        .NoOtherKeys();
  } catch (const BadValue& e) {
    error = e.what();
    return std::nullopt;
  } catch (const Json::exception& e) {
    error = std::string("invalid JSON: ") + e.what();
    return std::nullopt;
  }
  return out;
}

void SdkStandInSettings::LoadShipped() {
  std::string full;
  try {
    full = engine::AssetDatabase::Current().FindFile(kContentPath);
  } catch (const std::exception&) {
    return;  // no content folder: the defaults stay
  }
  // No such file in the content is a normal case and isn't logged, unlike a file that exists but
  // can't be read.
  if (full.empty()) return;
  std::string text;
  if (!engine::ReadContentText(full, text)) {
    engine::Log::Error(std::string(kContentPath) +
                       ": can't be read; the SDK stand-ins keep "
                       "their defaults");
    return;
  }
  std::string error;
  // Success replaces the whole object, so values set in place earlier are lost, even for keys the
  // file doesn't mention.
  if (std::optional<SdkStandInSettings> read = Parse(text, error))
    Current() = std::move(*read);
  else
    engine::Log::Error(std::string(kContentPath) + ": " + error +
                       "; the SDK stand-ins keep their defaults");
}

}  // namespace game
