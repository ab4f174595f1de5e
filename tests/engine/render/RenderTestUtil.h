// Small builders shared by the render tests: engines with a chosen back end, textures, sprites.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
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

/// One 8-bit channel of a packed pixel (0 red, 1 green, 2 blue, 3 alpha).
inline uint32_t Channel(uint32_t p, int i) { return (p >> (8 * i)) & 0xff; }

/// Compares a picture with the stored one at `relativePath` (from the source root) within
/// `tolerance` per channel; PD_UPDATE_REFERENCES=1 rewrites the stored picture instead. On a
/// mismatch this run's picture is written to the temporary folder and named in the failure.
inline void ExpectMatchesReference(const Texture& actual, const std::string& relativePath,
                                   int tolerance = 2) {
  const std::string path = std::string(PD_SOURCE_DIR) + "/" + relativePath;
  const char* update = std::getenv("PD_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(SavePng(actual, path));
    std::cout << "reference rewritten: " << path << "\n";
    return;
  }
  std::string error;
  auto expected = LoadPng(path, &error);
  ASSERT_TRUE(expected) << error << " (run with PD_UPDATE_REFERENCES=1 to create it)";
  ASSERT_EQ(expected->width, actual.width);
  ASSERT_EQ(expected->height, actual.height);
  int bad = 0, worst = 0;
  for (size_t i = 0; i < actual.pixels.size(); ++i)
    for (int c = 0; c < 4; ++c) {
      const int d = std::abs(int(Channel(actual.pixels[i], c)) - int(Channel(expected->pixels[i], c)));
      worst = std::max(worst, d);
      if (d > tolerance) {
        ++bad;
        break;
      }
    }
  if (bad) {
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("actual-" + std::filesystem::path(relativePath).filename().string()))
                                .string();
    SavePng(actual, out);
    ADD_FAILURE() << bad << " pixels differ from " << path << " (worst channel difference " << worst
                  << "); this run's picture is " << out;
  }
}

}  // namespace engine::test
