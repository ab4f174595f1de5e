// The error a service reports from its start step instead of throwing.
#pragma once

#include <string>

namespace engine {

/// What a failed start (or init) step hands back to the service core: a message and a numeric
/// code, e.g. {"ExtraDataManager Error On Start", 406}. The core passes it to its start-error
/// callback unchanged.
struct ServiceError {
  /// Code the core uses when a step threw instead of returning an error.
  static constexpr int kThrown = -1;

  std::string message;
  int code = 0;
};

}  // namespace engine
