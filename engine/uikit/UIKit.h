// The UI kit: opens windows from templates over a canvas of its own and closes them again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/uikit/IUIRouter.h"
#include "engine/uikit/ScriptBehaviour.h"
#include "engine/uikit/UIOpenParams.h"

namespace engine {

class Camera;
class Canvas;
class Template;
class UIEntity;

/// A service of the service core (bound by UIKitProvider), used by the game's window manager.
///
/// Opening a window: the router turns the template name into a load path, and the template is
/// the content file at that path plus ".json" ("Prefabs/UI/UIShop.prefab" is the file
/// "Prefabs/UI/UIShop.prefab.json"). When a mask is asked for, a full-screen image of the mask
/// colour goes under the parent first, so the window draws over it. The template is instantiated
/// under the parent (the kit's canvas by default); its root gets a ScriptHost and a UIPage when
/// it has none; the behaviour is attached to the host (its creation hook runs then), and the
/// message "OnOpenUIMessage" with the open arguments is sent through the host. The kit keeps the
/// entity until the window is closed.
///
/// The kit's canvas is a screen-space root object "UIRoot" that survives scene loads; it is made
/// on the first open (and again if something destroyed it). Main thread only.
class UIKit {
 public:
  static constexpr const char* kOpenMessage = "OnOpenUIMessage";

  explicit UIKit(std::string rootDir = "");
  ~UIKit();
  UIKit(const UIKit&) = delete;
  UIKit& operator=(const UIKit&) = delete;

  /// The configured root folder of window templates (what a router may put in front of names).
  const std::string& rootDir() const { return rootDir_; }
  void SetRouter(std::unique_ptr<IUIRouter> router) { router_ = std::move(router); }
  IUIRouter* router() const { return router_.get(); }

  /// The camera of the window canvas; null while the canvas is an overlay.
  Camera* camera() const;
  /// Renders the window canvas through `camera` (null: back to an overlay).
  void SetCamera(Camera* camera);
  /// The window canvas, made now when there is none.
  Canvas* canvas();

  /// Opens at once. Null (with the reason logged) when the name can't be routed or the template
  /// can't be loaded or built; the behaviour is then dropped.
  std::shared_ptr<UIEntity> Open(UIOpenParams params, const MessageArgs& args);
  /// Loads the template on a later frame, then opens as Open does. Null as for Open, and when the
  /// kit is gone by then. An exception from a hook of the window reaches the awaiting caller.
  Task<std::shared_ptr<UIEntity>> OpenAsync(UIOpenParams params, MessageArgs args);

  /// Destroys the window's objects and forgets it.
  void Close(const std::shared_ptr<UIEntity>& window);
  /// Closes every open window whose name equals `name`.
  void Close(const std::string& name);
  /// The windows that are still open, in the order they were opened.
  std::vector<std::shared_ptr<UIEntity>> OpenWindows();

 private:
  /// The content path of a template name, or empty (logged) when it can't be routed.
  std::string AssetPathOf(const std::string& name) const;
  std::shared_ptr<UIEntity> Build(const Template& source, UIOpenParams& params,
                                  const MessageArgs& args);
  void Prune();

  std::string rootDir_;
  std::unique_ptr<IUIRouter> router_;
  Ref<Canvas> canvas_;
  Ref<Camera> camera_;
  std::vector<std::shared_ptr<UIEntity>> windows_;
  // Tells a pending asynchronous open whether the kit still exists when its load completes.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
