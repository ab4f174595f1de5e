// PNG files to and from RGBA textures (SDL2_image underneath).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

/// Decodes PNG (or any image SDL2_image reads) bytes into an RGBA8 texture, row 0 at the top.
/// Returns null and fills `error` (when given) for bytes that are not a readable image.
std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
/// Reads and decodes a file; null (with `error`) when it is missing or unreadable.
std::shared_ptr<Texture> LoadPng(const std::string& path, std::string* error = nullptr);
/// Encodes a texture as PNG bytes; empty (with `error`) when the texture is empty or encoding
/// fails.
std::vector<uint8_t> EncodePng(const Texture& texture, std::string* error = nullptr);
/// Writes a texture as a PNG file. The file is written to a temporary name and renamed over the
/// target, so a failed write never leaves half a picture where a good one was.
bool SavePng(const Texture& texture, const std::string& path, std::string* error = nullptr);

}  // namespace engine
