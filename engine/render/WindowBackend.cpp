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
  // The window's own surface, presented region by region. On X11 SDL would put it on a texture
  // of a renderer of its choosing, which uploads and presents all of it for any change, where the
  // X server's shared image takes only the regions. Other drivers keep SDL's choice.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string(driver) == "x11")
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  UpdateSizes();
  if (!surface_) {
    if (error) *error = std::string("the window has no surface to draw on: ") + SDL_GetError();
    return false;
  }
  return true;
}

void WindowBackend::UpdateSizes() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  surface_ = SDL_GetWindowSurface(window_);
  drawableW_ = std::max(surface_ ? surface_->w : ww, 1);
  drawableH_ = std::max(surface_ ? surface_->h : wh, 1);
  events_.SetSizes(ww, wh, drawableW_, drawableH_);
  Screen::SetDeviceSize(drawableW_, drawableH_);
  frame_.RedrawWhole();
}

void WindowBackend::DeviceSize(int& w, int& h) const {
  w = drawableW_;
  h = drawableH_;
}

void WindowBackend::Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) {
  events_.SetView(view);
  frame_.Draw(quads, view);
  const std::vector<PixelRect>& regions = frame_.redrawn();
  if (regions.empty()) {
    ++framesSkipped_;
    if (exposed_) Present({{0, 0, drawableW_, drawableH_}});
    return;
  }
  ++framesDrawn_;
  Present(exposed_ ? std::vector<PixelRect>{{0, 0, drawableW_, drawableH_}} : regions);
}

void WindowBackend::Present(const std::vector<PixelRect>& regions) {
  exposed_ = false;
  if (!surface_) return;
  const Texture& frame = frame_.surface();
  const int w = std::min(frame.width, surface_->w), h = std::min(frame.height, surface_->h);
  std::vector<SDL_Rect> shown;
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
  for (const PixelRect& r : regions) {
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, w);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, h);
    if (x0 >= x1 || y0 >= y1) continue;
    const uint32_t* from = frame.pixels.data() + size_t(y0) * size_t(frame.width) + size_t(x0);
    uint8_t* to = static_cast<uint8_t*>(surface_->pixels) + ptrdiff_t(y0) * surface_->pitch +
                  ptrdiff_t(x0) * surface_->format->BytesPerPixel;
    SDL_ConvertPixels(x1 - x0, y1 - y0, SDL_PIXELFORMAT_RGBA32, from, frame.width * 4,
                      surface_->format->format, to, surface_->pitch);
    shown.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
}

bool WindowBackend::ReadPixels(Texture& out) const {
  // The window shows the rasterised frame one to one, so the frame itself is what it shows.
  return frame_.ReadPixels(out);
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
