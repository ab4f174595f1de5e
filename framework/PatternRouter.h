// Routes window template names to load paths under the UI kit's root folder.
#pragma once

#include <string>

#include "engine/uikit/IUIRouter.h"

namespace game {

/// Installed in the UI kit by the window manager at its start. A name without "/" goes under the
/// root folder ("UIShop.prefab" -> "Prefabs/UI/UIShop.prefab"); any other name, and every name
/// when no root folder is configured, is used unchanged. Never refuses a name.
class PatternRouter final : public engine::IUIRouter {
 public:
  explicit PatternRouter(const std::string& rootDir);

  bool Route(const std::string& name, std::string& loadPath) override;

 private:
  std::string m_UIRootDirLoadPath;           // without a trailing "/"
  std::string m_UIRootDirLoadPathWithSlash;  // with exactly one
};

}  // namespace game
