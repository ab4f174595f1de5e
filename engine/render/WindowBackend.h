// The back end that shows the game in an SDL2 window and turns its input into pointer events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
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
///
/// A frame whose quads, textures and view are those of the frame before is not rasterised or
/// presented again (the window keeps showing it), so a still screen costs little; the window is
/// still redrawn when it is uncovered, and once a second whatever happens (a texture freed and
/// another made at the same address with the same version would look unchanged).
class WindowBackend final : public RenderBackend {
 public:
  /// Redraw at least this often, in frames, when nothing seems to change.
  static constexpr int kRefreshFrames = 60;

  ~WindowBackend() override;
  /// Opens the window; false (with `error`) when there is no display or SDL refuses. What the
  /// display libraries print on the way is kept off standard error: `error` says what failed.
  bool Open(std::string* error);
  /// Whether a window could be opened now, without opening one: SDL's video starts and has a
  /// display. False with `error` ("no display: DISPLAY is not set") otherwise.
  static bool CanOpen(std::string* error);
  /// Frames rasterised and presented, and frames skipped because nothing changed.
  uint64_t framesDrawn() const { return framesDrawn_; }
  uint64_t framesSkipped() const { return framesSkipped_; }

  const char* name() const override { return "window"; }
  void DeviceSize(int& w, int& h) const override;
  void Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) override;
  bool ReadPixels(Texture& out) const override;
  void PollEvents() override;

 private:
  void UpdateSizes();
  /// Whether this frame shows what the last drawn one showed; remembers it when it does not.
  bool SameAsLastFrame(const std::vector<const DrawQuad*>& quads, const FrameView& view);
  void Present();

  struct DrawnQuad {
    DrawQuad quad;
    uint64_t textureVersion = 0;
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  int drawableW_ = 0, drawableH_ = 0;
  bool videoStarted_ = false;
  SoftwareRasterizer raster_;
  SdlEventTranslator events_;
  bool drawn_ = false;
  bool exposed_ = false;  // the window system lost our picture: present it again
  std::vector<DrawnQuad> lastQuads_;
  FrameView lastView_;
  int framesSinceDrawn_ = 0;
  uint64_t framesDrawn_ = 0;
  uint64_t framesSkipped_ = 0;
};

}  // namespace engine
