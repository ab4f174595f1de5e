// Host names to IPv4 addresses, looked up off the main thread.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

/// The addresses of a name, in the system resolver's order, as dotted text; `error` tells why
/// there are none when the lookup failed.
struct NameLookupResult {
  std::vector<std::string> addresses;
  std::string error;
};

/// The system's name lookup (getaddrinfo) on a worker thread, answered on the main thread.
class NameLookup {
 public:
  NameLookup() = delete;
  /// Never throws: a failed lookup gives no addresses and its reason.
  static Task<NameLookupResult> Resolve(std::string host);
};

}  // namespace engine
