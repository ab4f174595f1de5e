/*
 * Builds the record of a queued window and later hands its settings to the UI kit.
 */
#include "framework/OpenParam.h"

namespace game {

OpenParam::OpenParam(std::string name_, bool useMask_, bool closeByMask_,
                     std::optional<engine::Color> maskColor_,
                     std::unique_ptr<engine::ScriptBehaviour> behaviour_,
                     engine::MessageArgs params_)
    : params(std::move(params_)) {
  name = std::move(name_);
  useMask = useMask_;
  closeByMask = closeByMask_;
  maskColor = maskColor_.value_or(engine::Color::Black());
  behaviour = std::move(behaviour_);
  // The kit loads by this name: "UIShop" becomes "UIShop.prefab", while `name` stays as given.
  templateName = name + ".prefab";
}

engine::UIOpenParams OpenParam::TakeKitParams() {
  engine::UIOpenParams kit;
  kit.name = templateName;
  kit.useMask = useMask;
  kit.closeByMask = closeByMask;
  kit.maskColor = maskColor;
  kit.parent = parent;
  // Leaves `behaviour` null here, so a record can supply it for one opening only.
  kit.behaviour = std::move(behaviour);
  return kit;
}

}  // namespace game
