// A queued window's behaviour: closing it opens the next queued window.
#pragma once

#include "framework/XExtraBehavior.h"

namespace game {

class XQueueBehavior : public XExtraBehavior {
 public:
  /// Closes this window, then opens the oldest window of the manager's queue, if any.
  void Close() override;
};

}  // namespace game
