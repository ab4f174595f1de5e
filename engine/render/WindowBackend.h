// The back end that shows the game in an SDL2 window and turns its input into pointer events.
#pragma once

#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlEventTranslator.h"
#include "engine/render/SoftwareRasterizer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Opens a portrait window sized to fit the display (9:16, resizable). Each frame is rasterised
/// at the window's drawable size by the same software rasteriser as the headless back end, so
/// the window shows exactly what tests and screen captures see, and presented through an SDL
/// renderer. Mouse, touch and keys go to PlatformEvents; closing the window quits the engine.
class WindowBackend final : public RenderBackend {
 public:
  ~WindowBackend() override;
  /// Opens the window; false (with `error`) when there is no display or SDL refuses.
  bool Open(std::string* error);

  const char* name() const override { return "window"; }
  void DeviceSize(int& w, int& h) const override;
  void Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) override;
  bool ReadPixels(Texture& out) const override;
  void PollEvents() override;

 private:
  void UpdateSizes();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  int drawableW_ = 0, drawableH_ = 0;
  bool videoStarted_ = false;
  SoftwareRasterizer raster_;
  SdlEventTranslator events_;
  bool drawn_ = false;
};

}  // namespace engine
