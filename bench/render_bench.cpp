// Cost of drawing one frame with the software back end at the full 1080 x 1920 device size, and of
// the rasteriser alone on one thread. Frames are timed by the wall clock: the back end draws a
// frame on several threads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

std::shared_ptr<engine::Sprite> ItemSprite() {
  // A 32 x 32 item picture: an opaque blob on a transparent square, like the placeholder art.
  auto t = std::make_shared<engine::Texture>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int dx = x - 16, dy = y - 16;
      bool inside = dx * dx + dy * dy < 14 * 14;
      t->pixels[size_t(y) * 32 + size_t(x)] =
          inside ? engine::Texture::Pack({0.3f + x / 64.0f, 0.5f, 0.8f - y / 64.0f, 1}) : 0u;
    }
  return engine::Sprite::Create(t, {0, 0, 32, 32}, {0.5f, 0.5f}, 64);
}

// 400 sprites on a 20 x 20 grid over the view, a tenth of them outlined, some translucent.
void AddSprites(const std::shared_ptr<engine::Sprite>& sprite) {
  for (int i = 0; i < 400; ++i) {
    engine::GameObject* g = engine::GameObject::Create("item");
    g->transform()->SetPosition({-2.6f + float(i % 20) * 0.27f, -4.7f + float(i / 20) * 0.49f, 0});
    g->transform()->SetLocalRotation(float(i * 7 % 360));
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = i % 5;
    r->color = {1, 1, 1, i % 3 == 0 ? 0.7f : 1.0f};
    if (i % 10 == 0) r->SetSharedMaterial(engine::Material::Outline());
  }
}

void AddCamera() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 5;
}

engine::EngineOptions Software() {
  engine::EngineOptions options;
  options.backend = "software";
  return options;
}

void SoftwareFrameOf400Sprites(benchmark::State& state) {
  engine::Engine engine(Software());
  AddCamera();
  AddSprites(ItemSprite());
  for (auto _ : state) engine.Tick(0.02f);
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(SoftwareFrameOf400Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with 200 world-space labels (damage numbers, counters) on top; their pictures
// are cached after the first frame, as they are while texts don't change.
void SoftwareFrameOf400SpritesAnd200Labels(benchmark::State& state) {
  engine::Engine engine(Software());
  AddCamera();
  AddSprites(ItemSprite());
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* g = engine::GameObject::Create("label");
    g->transform()->SetPosition({-2.4f + float(i % 10) * 0.5f, -4.5f + float(i / 10) * 0.45f, 0});
    auto* label = g->AddComponent<engine::WorldLabel>();
    label->text = std::to_string(i * 37 % 1000);
    label->fontSize = 24;
    label->sortingOrder = 10;
  }
  for (auto _ : state) engine.Tick(0.02f);
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(SoftwareFrameOf400SpritesAnd200Labels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The title screen: three item sprites in the world under a canvas with the title and subtitle.
void SoftwareFrameOfTheTitleScreen(benchmark::State& state) {
  engine::Engine engine(Software());
  AddCamera();
  auto sprite = ItemSprite();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* g = engine::GameObject::Create("item");
    g->transform()->SetPosition({-1.5f + 1.5f * float(i), 0, 0});
    g->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
  }
  engine::RectTransform* canvas = engine::RectTransform::Create("Title Canvas");
  canvas->SetSizeDelta({1080, 1920});
  canvas->gameObject()->AddComponent<engine::Canvas>();
  auto addLabel = [&](const char* text, float anchorY, float y, float height, int size) {
    engine::RectTransform* rect = engine::RectTransform::Create("label", canvas);
    rect->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    rect->SetAnchoredPosition({0, y});
    rect->SetSizeDelta({1000, height});
    auto* label = rect->gameObject()->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::TextAlignment::MiddleCenter;
  };
  addLabel("Pocketdelve", 1, -360, 200, 120);
  addLabel("Descend. Pack wisely.", 0, 400, 120, 56);
  for (auto _ : state) engine.Tick(0.02f);
}
BENCHMARK(SoftwareFrameOfTheTitleScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rasteriser alone on one thread, quad by quad: the 400 sprites of the frames above as the
// back end hands them over (96 device pixels across, turned, some translucent, some outlined).
void RasterizerOneThread400Sprites(benchmark::State& state) {
  std::shared_ptr<engine::Sprite> sprite = ItemSprite();
  std::vector<engine::DeviceQuad> quads;
  for (int i = 0; i < 400; ++i) {
    engine::DeviceQuad q;
    q.texture = sprite->texture.get();
    float cx = 540 + (-2.6f + float(i % 20) * 0.27f) * 192,
          cy = 960 - (-4.7f + float(i / 20) * 0.49f) * 192;
    float angle = float(i * 7 % 360) * 3.14159265f / 180, c = std::cos(angle), s = std::sin(angle);
    const engine::Vec2 offsets[4] = {{-48, 48}, {48, 48}, {48, -48}, {-48, -48}};
    for (int k = 0; k < 4; ++k)
      q.corners[k] = {cx + offsets[k].x * c - offsets[k].y * s,
                      cy + offsets[k].x * s + offsets[k].y * c};
    q.uv[0] = {0, 0}, q.uv[1] = {1, 0}, q.uv[2] = {1, 1}, q.uv[3] = {0, 1};
    q.color = {1, 1, 1, i % 3 == 0 ? 0.7f : 1.0f};
    q.outline = i % 10 == 0;
    q.outlineColor = {1, 1, 1, 1};
    quads.push_back(q);
  }
  engine::SoftwareRasterizer raster;
  raster.Resize(1080, 1920);
  for (auto _ : state) {
    raster.Clear({0, 0, 0, 1});
    for (const engine::DeviceQuad& q : quads) raster.Draw(q);
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(RasterizerOneThread400Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
