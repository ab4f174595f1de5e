// Makes the camera on its object known to the service core under a name.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

/// At its first frame, when `CameraKey` is not empty and the object has a camera, binds that
/// camera as the named instance `CameraKey` of the main service core.
class CameraBind final : public engine::Component {
 public:
  std::string CameraKey;

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
