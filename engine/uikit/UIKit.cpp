/*
 * Opens windows from templates and keeps a list of them until they close. Open and OpenAsync turn
 * the window name into a content path, load the template and hand it to Build, which makes the
 * mask, the window root and its components, records the entity and sends the open message. The
 * list shares each entity with whoever opened the window. Since a window can also be destroyed
 * without the kit, dead entries are cleared whenever the list is asked for. The canvas is made on
 * demand and takes over a camera set earlier.
 */
#include "engine/uikit/UIKit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/ScriptHost.h"
#include "engine/uikit/UIEntity.h"
#include "engine/uikit/UIMask.h"
#include "engine/uikit/UIPage.h"

namespace engine {
namespace {

RectTransform* MakeMask(Transform* parent, Color color) {
  RectTransform* rt = RectTransform::Create("UIMask", parent);
  // Anchored to opposite corners of the parent with zero offsets, so the mask fills whatever
  // parent it is given.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
  Image* image = rt->gameObject()->AddComponent<Image>();
  image->color = color;
  return rt;
}

// The layer the window's sorting canvas names, whatever its render mode (an overlay draws
// over everything, but the window still belongs to that layer).
int SortingLayerOf(GameObject* root) {
  const Canvas* c = root->GetComponentInParent<Canvas>(true);
  const Canvas* sorting = c ? c->sortingCanvas() : nullptr;
  return SortingLayers::IndexOf(sorting ? sorting->sortingLayerName : SortingLayers::kDefault);
}

}  // namespace

UIKit::UIKit(std::string rootDir) : rootDir_(std::move(rootDir)) {}

UIKit::~UIKit() = default;

Camera* UIKit::camera() const { return camera_.Get(); }

void UIKit::SetCamera(Camera* camera) {
  // Stored before canvas() runs, so a canvas made by that call already starts with this camera.
  camera_ = camera;
  Canvas* c = canvas();
  c->worldCamera = camera;
  c->renderMode =
      camera ? Canvas::RenderMode::ScreenSpaceCamera : Canvas::RenderMode::ScreenSpaceOverlay;
  c->UpdatePlacement();
}

Canvas* UIKit::canvas() {
  // The handle reads null once the canvas object is destroyed; a new canvas is then made with the
  // remembered camera.
  if (Canvas* c = canvas_.Get()) return c;
  RectTransform* rt = RectTransform::Create("UIRoot");
  rt->gameObject()->DontDestroyOnLoad();
  Canvas* c = rt->gameObject()->AddComponent<Canvas>();
  if (Camera* cam = camera_.Get()) {
    c->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    c->worldCamera = cam;
  }
  c->UpdatePlacement();
  canvas_ = c;
  return c;
}

std::string UIKit::AssetPathOf(const std::string& name) const {
  // Without a router the name itself is the load path: "UIShop" becomes "UIShop.json".
  std::string loadPath = name;
  if (router_ && !router_->Route(name, loadPath)) {
    Log::Error("UIKit: the window name '" + name + "' can't be routed to a template");
    return {};
  }
  return loadPath + ".json";
}

std::shared_ptr<UIEntity> UIKit::Open(UIOpenParams params, const MessageArgs& args) {
  std::string path = AssetPathOf(params.name);
  if (path.empty()) return nullptr;
  std::shared_ptr<Template> source = AssetDatabase::Load<Template>(path);
  if (!source) {
    Log::Error("UIKit: can't open the window '" + params.name + "': no template at " + path);
    return nullptr;
  }
  return Build(*source, params, args);
}

Task<std::shared_ptr<UIEntity>> UIKit::OpenAsync(UIOpenParams params, MessageArgs args) {
  std::string path = AssetPathOf(params.name);
  if (path.empty()) co_return nullptr;
  // Taken before the wait, because the kit may be destroyed during it. Build uses the kit's
  // members, so the flag must be checked before anything else after the load.
  std::weak_ptr<int> alive = alive_;
  std::shared_ptr<Template> source = co_await AssetDatabase::LoadAsync<Template>(path);
  if (alive.expired()) co_return nullptr;
  if (!source) {
    Log::Error("UIKit: can't open the window '" + params.name + "': no template at " + path);
    co_return nullptr;
  }
  co_return Build(*source, params, args);
}

std::shared_ptr<UIEntity> UIKit::Build(const Template& source, UIOpenParams& params,
                                       const MessageArgs& args) {
  Transform* parent = params.parent ? params.parent : canvas()->transform();
  GameObject* mask = params.useMask ? MakeMask(parent, params.maskColor)->gameObject() : nullptr;
  GameObject* root = Instantiate(source, std::nullopt, std::nullopt, parent);
  if (!root) {
    // The mask was made before the root, so a failed build has to take it away again or it would
    // stay on screen alone.
    if (mask) Destroy(mask);
    Log::Error("UIKit: the template of the window '" + params.name + "' could not be built");
    return nullptr;
  }
  auto* host = root->GetComponent<ScriptHost>();
  if (!host) host = root->AddComponent<ScriptHost>();
  auto* page = root->GetComponent<UIPage>();
  if (!page) page = root->AddComponent<UIPage>();
  if (!page->mainHandler) page->mainHandler = host;

  auto window = std::make_shared<UIEntity>(params.name, root, page, mask, SortingLayerOf(root));
  if (mask && params.closeByMask) mask->AddComponent<UIMask>()->SetWindow(window);
  // Listed before the behaviour is attached, so a creation hook that calls OpenWindows already
  // finds this window.
  windows_.push_back(window);
  if (params.behaviour) {
    // Set before Attach, since the creation hook runs there and may need the entity.
    params.behaviour->uiEntity_ = window;
    host->Attach(std::move(params.behaviour));
  }
  host->SendMessageQueued(kOpenMessage, args);
  return window;
}

void UIKit::Close(const std::shared_ptr<UIEntity>& window) {
  if (!window) return;
  window->DestroyObjects();
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void UIKit::Close(const std::string& name) {
  // OpenWindows gives a copy of the list, so Close can erase from windows_ while this loop runs.
  for (auto& w : OpenWindows())
    if (w->name() == name) Close(w);
}

std::vector<std::shared_ptr<UIEntity>> UIKit::OpenWindows() {
  Prune();
  return windows_;
}

void UIKit::Prune() {
  // Catches windows closed by a tap on their mask, which destroys the objects without telling the
  // kit.
  std::erase_if(windows_, [](const std::shared_ptr<UIEntity>& w) { return !w->IsOpen(); });
}

}  // namespace engine
