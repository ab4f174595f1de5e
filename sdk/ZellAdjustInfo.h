// The attribution record: where the install came from.
#pragma once

#include <optional>
#include <string>

namespace game {

/// One attribution result as the SDK keeps it.
struct ZellAdjustInfo {
  /// The attribution SDK's id of this device.
  std::string adid;
  std::string network;
  std::string campaign;
  std::string adgroup;
  /// The creative (the field is spelled so in the stored record).
  std::string createive;

  /// {"adid","network","campaign","adgroup","createive"}, compact, in that order.
  std::string ToJson() const;
  /// Reads a stored record; none when it is not one (missing keys stay empty).
  static std::optional<ZellAdjustInfo> FromJson(const std::string& text);
};

}  // namespace game
