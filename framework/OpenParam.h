// A window waiting in the window manager's queue or stack.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/uikit/UIOpenParams.h"

namespace game {

/// The UI kit's open parameters plus what the queue and stack keep: the arguments, the name
/// the window was queued by, the template it opens, and the id of its window once open.
/// `name` (of the base) is the name as given to the queue or stack operation; `templateName`
/// is what the kit loads. Move-only, like the behaviour it carries until the window opens.
struct OpenParam : engine::UIOpenParams {
  OpenParam(std::string name, bool useMask, bool closeByMask,
            std::optional<engine::Color> maskColor,
            std::unique_ptr<engine::ScriptBehaviour> behaviour, engine::MessageArgs params);

  const engine::MessageArgs& Params() const { return params; }

  /// The kit's parameters for opening this record's window; moves the behaviour out.
  engine::UIOpenParams TakeKitParams();

  std::string templateName;
  engine::MessageArgs params;
  /// The window's id (its root object's instance id); 0 until opened.
  uint64_t InstanceId = 0;
};

}  // namespace game
