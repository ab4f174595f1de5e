// Small builders shared by the render tests: engines with a chosen back end, textures, sprites.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine::test {

inline EngineOptions Backend(const std::string& name) {
  EngineOptions o;
  o.backend = name;
  o.contentDir = std::filesystem::temp_directory_path().string() + "/pd-render-no-content";
  return o;
}

/// A texture whose every pixel is fn(x, y) (row 0 at the top).
inline std::shared_ptr<Texture> MakeTexture(int w, int h,
                                            const std::function<Color(int, int)>& fn) {
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->pixels[size_t(y) * size_t(w) + size_t(x)] = Texture::Pack(fn(x, y));
  return t;
}

inline std::shared_ptr<Texture> SolidTexture(int w, int h, Color c = Color::White()) {
  return MakeTexture(w, h, [c](int, int) { return c; });
}

/// A whole-texture sprite.
inline std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture> t, float ppu,
                                           Vec2 pivot = {0.5f, 0.5f}) {
  Rect r{0, 0, float(t->width), float(t->height)};
  return Sprite::Create(std::move(t), r, pivot, ppu);
}

inline Camera* MakeMainCamera(float orthographicSize = 5, Vec3 position = {0, 0, -10}) {
  GameObject* g = GameObject::Create("Main Camera");
  g->SetTag("MainCamera");
  g->transform()->SetPosition(position);
  Camera* c = g->AddComponent<Camera>();
  c->orthographicSize = orthographicSize;
  return c;
}

inline SpriteRenderer* MakeSprite(const std::string& name, std::shared_ptr<Sprite> sprite,
                                  Vec3 position, Color color = Color::White(), int order = 0) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(position);
  SpriteRenderer* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->color = color;
  r->sortingOrder = order;
  return r;
}

/// A fresh, empty temporary folder for one test.
inline std::string TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("pd-render-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace engine::test
