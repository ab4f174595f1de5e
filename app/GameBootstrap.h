// The game bootstrap: binds, creates and starts the game services, then enters the main menu.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/IController.h"
#include "engine/core/Task.h"

namespace engine {
class Camera;
class ServiceCore;
}  // namespace engine

namespace game {

/// Made by the boot once the service core has started every framework provider, and owned by
/// the core from then on. Its start step runs a routine that nothing waits for: it binds the
/// eleven game services in their fixed order, creates each (in that order) and fills its service
/// fields, runs every creation step, then awaits every start step one after the other, sets up
/// the window camera and enters the main menu (LoadMainMenuScene). Each step is logged per service
/// ("Bind game service ITable", then "Create", "Awake" and "Start"), so the log shows the order.
/// An exception in a step ends the routine there, logged; the later services don't start.
class GameBootstrap {
 public:
  GameBootstrap();
  ~GameBootstrap();

  // The core's bootstrap steps; only Start does anything.
  void Init(engine::ServiceCore&) {}
  void Start(engine::ServiceCore& core);
  void Quit() {}
  void Restart() {}

  /// The interfaces BindServices binds, in bind order (filled by the first start).
  static const std::vector<std::string>& BindTypes();
  /// Whether the start routine has reached its end (the switch to the main menu).
  bool finished() const { return m_finished; }

  /// The start routine's last step: on the first launch opens the introduction window
  /// (UICharacterOpenAnim, with the one argument 1; not awaited), then switches the procedures
  /// to "MainMenu", then, when the global table's TestMode is set, opens the developer window
  /// (UITest) and completes once it is open. Both live under the window kit's canvas, which
  /// survives the menu's scene load. Without a window manager the windows are logged as not
  /// opened and the menu is still entered.
  static engine::Task<void> LoadMainMenuScene(engine::ServiceCore& core, bool firstEnterGame);
  /// The start routine's step before it, when the window manager has a camera: near clip plane 5
  /// and exactly the layers "UI" and "Items". While either layer has no name the mask is left
  /// as it is (a warning says so), since a mask of unnamed layers would hide every window.
  static void SetUpWindowCamera(engine::Camera& camera);

 private:
  /// One bound service: how to take its instance from the core and fill its fields.
  struct Binding {
    std::string name;
    /// Creates the instance (on its first request) and gives its life steps.
    std::function<IController*(engine::ServiceCore&)> resolve;
    /// Fills the service fields of the created instance.
    std::function<void(engine::ServiceCore&)> inject;
  };

  template <class Interface, class Impl>
  void BindService(engine::ServiceCore& core);
  void BindServices(engine::ServiceCore& core);
  engine::Task<void> Run(engine::ServiceCore& core);

  std::vector<Binding> m_bindings;
  std::vector<IController*> _lifeObjects;
  bool m_finished = false;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
