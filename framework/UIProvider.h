// Joins the window manager to the service core.
#pragma once

#include "framework/ManagerProvider.h"
#include "framework/UIManager.h"

namespace game {

/// Registers UIManager as "Corvex.UIManager" under IUI and IUIInternal. It starts after the UI
/// kit's provider, whose kit the manager fetches at its start.
class UIProvider final : public ManagerProvider<IUI, IUIInternal, UIManager> {
 public:
  std::string ServiceName() const override;
};

}  // namespace game
