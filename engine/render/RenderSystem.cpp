#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/Material.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Visual.h"

namespace engine {
namespace {
// Early in every phase: the window's events must be queued before the input system reads them.
constexpr int kSystemOrder = -1000;

[[maybe_unused]] const bool kRegistered = [] {
  Engine::RegisterSystem(kSystemOrder, [] { return std::make_unique<RenderSystem>(); });
  return true;
}();
}  // namespace

RenderSystem::RenderSystem() {
  Screen::SetDeviceSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
  Material::ResetBuiltins();
  PlatformEvents::Clear();
  SortingLayers::Reset();
  const EngineOptions& options = Engine::Get().options();
  std::string error;
  if (!SortingLayers::LoadFile(options.contentDir + "/sortingLayers.json", true, &error))
    Log::Error(error);
  backend_ = RenderBackend::Create(options.backend);
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() {
  return Engine::Exists() ? Engine::Get().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Input() { backend_->PollEvents(); }

namespace {
// The camera the frame is drawn through: the main one, else the first one of the scene.
const Camera* FrameCamera() {
  const Camera* cam = Camera::main();
  return cam ? cam : World::FindObjectOfType<Camera>();
}
}  // namespace

void RenderSystem::SubmitAll(DrawList& list) {
  list.Clear();
  const Camera* frameCamera = FrameCamera();
  for (Visual* v : World::FindObjectsOfType<Visual>()) {
    const Camera* cam = v->DrawingCamera(frameCamera);
    if (!cam || cam->Draws(*v->gameObject())) v->Submit(list);
  }
  // One device pixel wide, however the reference screen is scaled onto the device.
  const float deviceScale = std::max(MakeView().scale, 1e-6f);
  debugLines_.Submit(list, (frameCamera ? frameCamera->UnitsPerScreenPixel() : 1.0f) / deviceScale);
}

FrameView RenderSystem::MakeView() const {
  const Camera* cam = FrameCamera();
  int w = 0, h = 0;
  backend_->DeviceSize(w, h);
  FrameView view = FrameView::Make(cam, w, h);
  view.worldTint = GlobalLight2D::CurrentTint();
  return view;
}

void RenderSystem::Snapshot(Capture& c, const std::vector<const DrawQuad*>& sorted,
                            const FrameView& view) {
  if (!backend_->ReadPixels(c.pixels)) {
    SoftwareRasterizer raster;
    SoftwareBackend::Render(raster, sorted, view);
    c.pixels = std::move(raster.target());
  }
  c.ready = true;
}

void RenderSystem::Render() {
  SubmitAll(list_);
  std::vector<const DrawQuad*> sorted = list_.Sorted();
  view_ = MakeView();
  backend_->Draw(sorted, view_);
  ++framesRendered_;
  renderedThisFrame_ = true;
  for (Capture& c : captures_)
    if (!c.ready) Snapshot(c, sorted, view_);
}

void RenderSystem::RequestCapture(std::function<void(Texture)> take) {
  RequestCapture(std::string());
  captures_.back().take = std::move(take);
}

void RenderSystem::RequestCapture(const std::string& path) {
  captures_.push_back({path, false, {}});
  if (!renderedThisFrame_) return;
  // Asked after this frame was drawn: the back end's picture is that frame. The null back end
  // keeps none, and the quads of the draw list may point at textures freed since, so the scene
  // (unchanged since drawing, bar end-of-frame work) is submitted and drawn again.
  Capture& c = captures_.back();
  if (backend_->ReadPixels(c.pixels)) {
    c.ready = true;
    return;
  }
  DrawList again;
  SubmitAll(again);
  Snapshot(c, again.Sorted(), view_);
}

void RenderSystem::EndFrame() {
  if (renderedThisFrame_) debugLines_.EndFrame(Time::time());
  renderedThisFrame_ = false;
  std::vector<Capture> pending;
  for (Capture& c : captures_) {
    if (!c.ready) {
      pending.push_back(std::move(c));
      continue;
    }
    if (c.take) {
      c.take(std::move(c.pixels));
      continue;
    }
    std::string error;
    if (SavePng(c.pixels, c.path, &error))
      Log::Info("screen captured to " + c.path);
    else
      Log::Error("screen capture failed: " + error);
  }
  captures_ = std::move(pending);
}

}  // namespace engine
