// The bus payload "ADEvent": the outcome of an ad request.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace game {

/// The outcome of an ad request.
enum class ADStatus : int32_t {
  CLOSE = 0,    // the rewarded ad was closed
  GIVEN = 1,    // the reward is granted
  NOREADY = 2,  // no interstitial was ready
};

/// Which request an outcome belongs to.
struct ADData {
  ADData() = default;
  ADData(std::string placeId, std::string receivePlaceId, std::any message)
      : PlaceId(std::move(placeId)),
        ReceivePlaceId(std::move(receivePlaceId)),
        Message(std::move(message)) {}
  /// The placement the caller asked for.
  std::string PlaceId;
  /// The placement the outcome belongs to (the same as PlaceId in every outcome sent).
  std::string ReceivePlaceId;
  /// The caller's context object given with the request, unchanged; empty when none was given.
  std::any Message;
};

/// Carried in every ADEvent; the ad service always sends none.
struct CCCallbackInfo {};

/// Sent on the channel "default" under its own name by the ad service.
struct ADEvent {
  static constexpr const char* kEventName = "ADEvent";

  ADEvent() = default;
  ADEvent(std::string placeId, std::string receivePlaceId, std::any message, ADStatus status,
          std::optional<CCCallbackInfo> callbackInfo)
      : Data(std::move(placeId), std::move(receivePlaceId), std::move(message)),
        Status(status),
        ccCallbackInfo(callbackInfo) {}
  ADEvent(std::string placeId, std::string receivePlaceId, std::any message, ADStatus status,
          std::optional<CCCallbackInfo> callbackInfo, std::optional<std::string> code,
          std::optional<std::string> failMessage)
      : ADEvent(std::move(placeId), std::move(receivePlaceId), std::move(message), status,
                callbackInfo) {
    FailCode = std::move(code);
    FailMessage = std::move(failMessage);
  }

  ADData Data;
  ADStatus Status = ADStatus::CLOSE;
  /// True for rewarded outcomes, false for interstitial ones.
  bool IsRewardAD = false;
  std::optional<CCCallbackInfo> ccCallbackInfo;
  std::optional<std::string> FailCode;
  std::optional<std::string> FailMessage;
};

}  // namespace game
