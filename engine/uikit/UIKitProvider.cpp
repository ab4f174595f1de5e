/*
 * Binds one UIKit, built with the provider's root folder, into the service core. Start reports
 * success at once, as there is nothing to prepare.
 */
#include "engine/uikit/UIKitProvider.h"

#include <memory>

#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKit.h"

namespace engine {

UIKitProvider::UIKitProvider(std::string rootDir) : rootDir_(std::move(rootDir)) {}

std::string UIKitProvider::ServiceName() const { return "Engine.UIKit"; }

void UIKitProvider::Register(ServiceCore& core) { core.Bind(std::make_unique<UIKit>(rootDir_)); }

Task<StepResult> UIKitProvider::Start(ServiceCore&) { co_return std::nullopt; }

}  // namespace engine
