#include "engine/render/TextureFile.h"

#include "engine/render/PngCodec.h"

namespace engine {

std::shared_ptr<TextureFile> TextureFile::Load(const std::string& fullPath, std::string* error) {
  std::shared_ptr<Texture> decoded = LoadPng(fullPath, error);
  if (!decoded) return nullptr;
  auto file = std::make_shared<TextureFile>();
  file->width = decoded->width;
  file->height = decoded->height;
  file->pixels = std::move(decoded->pixels);
  return file;
}

std::shared_ptr<Asset> TextureFile::SubAsset(const std::string& name) const {
  if (name != kSpriteName) return nullptr;
  // The sprite holds the texture, never the other way round, so nothing keeps itself alive.
  auto self = std::const_pointer_cast<TextureFile>(shared_from_this());
  auto sprite = Sprite::Create(self, {0, 0, float(width), float(height)});
  if (sprite) sprite->name = name;
  return sprite;
}

}  // namespace engine
