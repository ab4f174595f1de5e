// The localisation service: the text table of the publisher layer by key.
#pragma once

#include <string>

namespace game {

/// Every player-visible text comes from here through the text lookup (LanguageManager), which
/// lower-cases and trims keys before asking; this service never changes a key itself.
class IL12N {
 public:
  virtual ~IL12N() = default;
  /// The text stored for the key, or the key itself when the table lacks it.
  virtual std::string GetText(const std::string& key) = 0;
  /// Whether the table has the key.
  virtual bool ExistKey(const std::string& key) = 0;
};

}  // namespace game
