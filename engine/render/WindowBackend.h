// The back end that shows the game in an SDL2 window and turns its input into pointer events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FrameView.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlEventTranslator.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SoftwareRasterizer.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

/// Opens a portrait window sized to fit the display (9:16, resizable). Each frame is rasterised
/// at the window's size by the software back end, so the window shows exactly what tests and
/// screen captures see, into the window's own surface. Mouse, touch and keys go to
/// PlatformEvents; closing the window quits the engine.
///
/// Only the regions where a frame differs from the last are redrawn, copied to the window and
/// presented (SoftwareBackend, FrameDamage): a still screen costs next to nothing, and one where a
/// small thing moves costs that thing. The whole window is presented again when the window system
/// uncovers it, and redrawn whole when its size changes.
class WindowBackend final : public RenderBackend {
 public:
  ~WindowBackend() override;
  /// Opens the window; false (with `error`) when there is no display or SDL refuses. What the
  /// display libraries print on the way is kept off standard error: `error` says what failed.
  bool Open(std::string* error);
  /// Whether a window could be opened now, without opening one: SDL's video starts and has a
  /// display. False with `error` ("no display: DISPLAY is not set") otherwise.
  static bool CanOpen(std::string* error);
  /// Frames that changed something on screen, and frames that changed nothing (not presented).
  uint64_t framesDrawn() const { return framesDrawn_; }
  uint64_t framesSkipped() const { return framesSkipped_; }
  /// Pixels redrawn and presented since the window opened.
  uint64_t pixelsPresented() const { return frame_.pixelsRedrawn(); }

  const char* name() const override { return "window"; }
  void DeviceSize(int& w, int& h) const override;
  void Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) override;
  bool ReadPixels(Texture& out) const override;
  void PollEvents() override;

 private:
  void UpdateSizes();
  /// Copies `regions` of the frame into the window's surface and shows them.
  void Present(const std::vector<PixelRect>& regions);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned by the window; a new one after each resize
  int drawableW_ = 0, drawableH_ = 0;
  bool videoStarted_ = false;
  SoftwareBackend frame_;
  SdlEventTranslator events_;
  bool exposed_ = false;  // the window system lost our picture: present it whole again
  uint64_t framesDrawn_ = 0;
  uint64_t framesSkipped_ = 0;
};

}  // namespace engine
