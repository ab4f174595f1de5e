// Cost of drawing one frame with the software back end at the full 1080 x 1920 device size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/WorldLabel.h"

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
BENCHMARK(SoftwareFrameOf400Sprites)->Unit(benchmark::kMillisecond);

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
BENCHMARK(SoftwareFrameOf400SpritesAnd200Labels)->Unit(benchmark::kMillisecond);

}  // namespace
