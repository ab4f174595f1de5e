#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/SoftwareBackend.h"

namespace engine {

WindowBackend::~WindowBackend() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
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

void WindowBackend::Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) {
  events_.SetView(view);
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
    events_.Translate(e);
  }
}

}  // namespace engine
