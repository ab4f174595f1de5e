// Cost of one frame of the window back end when the frame changes nothing and when one quad moves:
// a still screen costs next to nothing, and one where an item-sized quad moves redraws and
// presents only the pixels around it. Runs on SDL's dummy video driver, so it needs no display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowBackend.h"

namespace {

// A full-screen background and 200 item-sized quads over it, in reference pixels.
struct Frame {
  engine::Texture texture{32, 32};
  std::vector<engine::DrawQuad> quads;
  std::vector<const engine::DrawQuad*> sorted;

  Frame() {
    texture.pixels.assign(texture.pixels.size(), engine::Texture::Pack({0.4f, 0.6f, 0.8f, 1}));
    quads.push_back(Quad(0, 0, 1080, 1920));
    for (int i = 0; i < 200; ++i)
      quads.push_back(Quad(float(i % 10) * 100 + 20, float(i / 10) * 90 + 20, 80, 80));
    for (const engine::DrawQuad& q : quads) sorted.push_back(&q);
  }
  engine::DrawQuad Quad(float x, float y, float w, float h) const {
    engine::DrawQuad q;
    q.texture = &texture;
    q.space = engine::DrawSpace::Screen;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    return q;
  }
};

void DrawFrames(benchmark::State& state, bool moveOneQuad) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::Engine engine;
  engine::WindowBackend window;
  std::string error;
  if (!window.Open(&error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  int w = 0, h = 0;
  window.DeviceSize(w, h);
  const engine::FrameView view = engine::FrameView::Make(nullptr, w, h);
  Frame frame;
  float step = 0;
  for (auto _ : state) {
    if (moveOneQuad) frame.quads.back().corners[0].x = 20 + float(int(++step) % 50);
    window.Draw(frame.sorted, view);
  }
  state.counters["drawn"] = double(window.framesDrawn());
  state.counters["skipped"] = double(window.framesSkipped());
  state.counters["pixels per frame"] =
      benchmark::Counter(double(window.pixelsPresented()), benchmark::Counter::kAvgIterations);
}

void BM_WindowFrameThatChangesNothing(benchmark::State& state) { DrawFrames(state, false); }
void BM_WindowFrameWhereOneQuadMoves(benchmark::State& state) { DrawFrames(state, true); }

}  // namespace

BENCHMARK(BM_WindowFrameThatChangesNothing)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WindowFrameWhereOneQuadMoves)->Unit(benchmark::kMicrosecond)->UseRealTime();
