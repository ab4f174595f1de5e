// The network-time service: the current time as told by public time servers.
#pragma once

namespace game {

/// What the program asks of the network-time service, reached through the service core.
/// TODO(network time): Synced, TimeOut, the local and UTC date-times and stamps, Sync and
/// StartTick arrive with the service's own work.
class INTP {
 public:
  virtual ~INTP() = default;
};

}  // namespace game
