#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/QuietStderr.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/Texture.h"

namespace engine {

WindowBackend::~WindowBackend() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

bool Unset(const char* variable) {
  const char* value = std::getenv(variable);
  return !value || !*value;
}

bool NoDisplayNamed() { return Unset("DISPLAY") && Unset("WAYLAND_DISPLAY"); }

// Why SDL's video can't start, in the player's terms where the cause is plain.
std::string VideoError() {
  std::string sdl = SDL_GetError();
  if (Unset("SDL_VIDEODRIVER") && NoDisplayNamed())
    return "no display: DISPLAY is not set (SDL: " + sdl + ")";
  return "SDL video does not start: " + sdl;
}

// Without a display SDL falls back to a driver that draws nowhere; unless that was asked for
// (SDL_VIDEODRIVER, as tests do), a window there is one nobody sees. Empty when the started
// driver shows windows.
std::string InvisibleDriverError() {
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  if (!Unset("SDL_VIDEODRIVER") || (name != "offscreen" && name != "dummy")) return {};
  return NoDisplayNamed() ? "no display: DISPLAY is not set"
                          : "no display: SDL found only its " + name + " video driver";
}

bool SameQuad(const DrawQuad& a, const DrawQuad& b) {
  for (int i = 0; i < 4; ++i)
    if (a.corners[i] != b.corners[i] || a.uv[i] != b.uv[i]) return false;
  return a.texture == b.texture && a.color == b.color && a.space == b.space &&
         a.sortingLayer == b.sortingLayer && a.sortingOrder == b.sortingOrder &&
         a.depth == b.depth && a.clip == b.clip && a.clipInvert == b.clipInvert &&
         a.outline == b.outline && a.outlineColor == b.outlineColor;
}

bool SameView(const FrameView& a, const FrameView& b) {
  return a.deviceWidth == b.deviceWidth && a.deviceHeight == b.deviceHeight && a.scale == b.scale &&
         a.offset == b.offset && a.cameraCenter == b.cameraCenter &&
         a.unitsPerPixel == b.unitsPerPixel && a.pixelPerfect == b.pixelPerfect &&
         a.pixelsPerUnit == b.pixelsPerUnit && a.background == b.background &&
         a.worldTint == b.worldTint;
}

}  // namespace

bool WindowBackend::CanOpen(std::string* error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = VideoError();
    return false;
  }
  std::string why = InvisibleDriverError();
  if (why.empty() && SDL_GetNumVideoDisplays() <= 0)
    why = std::string("SDL video has no display: ") + SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!why.empty() && error) *error = why;
  return why.empty();
}

bool WindowBackend::Open(std::string* error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = VideoError();
    return false;
  }
  videoStarted_ = true;
  if (std::string why = InvisibleDriverError(); !why.empty()) {
    if (error) *error = why;
    return false;
  }
  // Portrait 9:16 at most 85% of the display's height.
  int h = 960;
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.h > 0)
    h = std::clamp(int(float(bounds.h) * 0.85f), 320, Screen::kReferenceHeight);
  int w = h * Screen::kReferenceWidth / Screen::kReferenceHeight;
  window_ = SDL_CreateWindow("Pocketdelve", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  UpdateSizes();
  return true;
}

void WindowBackend::UpdateSizes() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &drawableW_, &drawableH_) != 0) {
    drawableW_ = ww;
    drawableH_ = wh;
  }
  drawableW_ = std::max(drawableW_, 1);
  drawableH_ = std::max(drawableH_, 1);
  events_.SetSizes(ww, wh, drawableW_, drawableH_);
  Screen::SetDeviceSize(drawableW_, drawableH_);
}

void WindowBackend::DeviceSize(int& w, int& h) const {
  w = drawableW_;
  h = drawableH_;
}

bool WindowBackend::SameAsLastFrame(const std::vector<const DrawQuad*>& quads,
                                    const FrameView& view) {
  bool same = drawn_ && framesSinceDrawn_ + 1 < kRefreshFrames && SameView(view, lastView_) &&
              quads.size() == lastQuads_.size();
  for (size_t i = 0; same && i < quads.size(); ++i)
    same = SameQuad(*quads[i], lastQuads_[i].quad) &&
           (!quads[i]->texture || quads[i]->texture->version == lastQuads_[i].textureVersion);
  if (same) return true;
  lastView_ = view;
  lastQuads_.clear();
  for (const DrawQuad* q : quads) lastQuads_.push_back({*q, q->texture ? q->texture->version : 0});
  return false;
}

void WindowBackend::Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) {
  events_.SetView(view);
  if (SameAsLastFrame(quads, view)) {
    ++framesSinceDrawn_;
    ++framesSkipped_;
    if (exposed_) Present();
    return;
  }
  framesSinceDrawn_ = 0;
  ++framesDrawn_;
  SoftwareBackend::Render(raster_, quads, view);
  drawn_ = true;
  const Texture& frame = raster_.target();
  if (!texture_ || textureW_ != frame.width || textureH_ != frame.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    textureW_ = frame.width;
    textureH_ = frame.height;
    if (!texture_) {
      Log::Error(std::string("window: cannot create the frame texture: ") + SDL_GetError());
      return;
    }
  }
  SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
  Present();
}

void WindowBackend::Present() {
  exposed_ = false;
  if (!texture_) return;
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool WindowBackend::ReadPixels(Texture& out) const {
  // The renderer shows the rasterised frame one to one, so the frame itself is what it shows;
  // reading the surface back avoids the renderer's undefined buffer contents after presenting.
  if (!drawn_) return false;
  out.width = raster_.target().width;
  out.height = raster_.target().height;
  out.pixels = raster_.target().pixels;
  ++out.version;
  return true;
}

void WindowBackend::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
    events_.Translate(e);
  }
}

}  // namespace engine
