/*
 * Converts between PNG bytes and Texture with SDL_image. The file functions wrap the in-memory
 * ones: LoadPng reads the file and calls DecodePng, and SavePng calls EncodePng and writes the
 * result. Failure shows in the return value (null, empty or false), with the reason in `error`
 * when the caller passes one. Streams are handed to SDL_image to close, while surfaces are freed
 * here on success and failure alike.
 */
#include "engine/render/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/Texture.h"

namespace engine {
namespace {
void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// A write-only SDL stream that appends to a byte vector, so IMG_SavePNG_RW can encode in memory.
struct VectorStream {
  // The stream keeps only a pointer to `out`, so the vector must outlive it.
  static SDL_RWops* Open(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    // The pointer field holds a plain integer offset and is never dereferenced.
    rw->hidden.unknown.data2 = nullptr;  // write position
    rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(Out(c).size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
      Sint64 base = whence == RW_SEEK_SET   ? 0
                    : whence == RW_SEEK_CUR ? Pos(c)
                                            : Sint64(Out(c).size());
      Sint64 p = base + offset;
      // Only positions before the start are refused. One past the end is allowed, and the next
      // write fills the gap with zeros.
      if (p < 0) return -1;
      c->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(p));
      return p;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* ptr, size_t size, size_t num) -> size_t {
      std::vector<uint8_t>& v = Out(c);
      size_t n = size * num, p = size_t(Pos(c));
      // Grows only when needed, so seeking back overwrites in place: with 100 bytes stored, 4
      // bytes at position 8 leave the size at 100, and 4 at position 100 make it 104.
      if (v.size() < p + n) v.resize(p + n);
      std::memcpy(v.data() + p, ptr, n);
      c->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(p + n));
      // SDL expects the number of items written, not bytes; a smaller number would signal an
      // error.
      return num;
    };
    rw->close = [](SDL_RWops* c) -> int {
      // Frees the stream alone; the bytes belong to the caller.
      SDL_FreeRW(c);
      return 0;
    };
    return rw;
  }
  static std::vector<uint8_t>& Out(SDL_RWops* c) {
    return *static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
  }
  static Sint64 Pos(SDL_RWops* c) { return Sint64(intptr_t(c->hidden.unknown.data2)); }
};
}  // namespace

std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.empty()) {
    SetError(error, "no image data");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 makes SDL_image close the stream even when loading fails. The format is recognised from
  // the data, so other image types the library supports load too.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    SetError(error, std::string("not a readable image: ") + IMG_GetError());
    return nullptr;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on any platform; EncodePng uses the same
  // format, so a round trip keeps the channels in place.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    SetError(error, std::string("cannot convert the image to RGBA: ") + SDL_GetError());
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface row may be padded to `pitch` bytes, while the texture's
  // rows are packed. The target offset counts whole pixels and the source offset counts bytes.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(tex->pixels.data() + size_t(y) * size_t(rgba->w),
                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return tex;
}

std::shared_ptr<Texture> LoadPng(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, path + ": cannot open the file");
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::string why;
  // The reason goes into a local string first so that the path can be put in front of it.
  auto tex = DecodePng(bytes, &why);
  if (!tex) {
    SetError(error, path + ": " + why);
    return nullptr;
  }
  tex->SetPath(path);
  return tex;
}

std::vector<uint8_t> EncodePng(const Texture& texture, std::string* error) {
  std::vector<uint8_t> out;
  // SDL trusts the width and height it is given, so a pixel count that does not match would make
  // it read past the buffer.
  if (texture.width <= 0 || texture.height <= 0 ||
      texture.pixels.size() != size_t(texture.width) * size_t(texture.height)) {
    SetError(error, "cannot encode an empty texture");
    return out;
  }
  // The surface only borrows the pixels; SDL never writes through it here.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(texture.pixels.data()), texture.width, texture.height, 32,
      texture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    SetError(error, std::string("cannot wrap the pixels: ") + SDL_GetError());
    return out;
  }
  SDL_RWops* rw = VectorStream::Open(&out);
  int rc = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
  SDL_FreeSurface(surface);
  if (rc != 0) {
    SetError(error, std::string("PNG encoding failed: ") + IMG_GetError());
    // Drops partly written data, because SavePng takes an empty result as failure.
    out.clear();
  }
  return out;
}

bool SavePng(const Texture& texture, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes = EncodePng(texture, error);
  if (bytes.empty()) return false;
  // Written beside the target and renamed at the end, so a failed write leaves the previous file
  // as it was.
  std::string temp = path + ".tmp";
  {
    // The enclosing block closes the stream before the rename. A failed open needs no test of its
    // own: the stream stays in its failed state and the check after flush catches it.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      SetError(error, path + ": cannot write the file");
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    SetError(error, path + ": cannot replace the file");
    return false;
  }
  return true;
}

}  // namespace engine
