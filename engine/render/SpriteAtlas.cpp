/*
 * Turns atlas JSON into sprites that share one texture. Parse checks the top level, gets the
 * texture through the caller's callback, then checks and builds the sprites one by one, while
 * Reader collects the messages. A broken document or a missing texture ends the parse at once;
 * other mistakes are noted and the parse goes on, so one run can report many of them. The atlas is
 * handed out only if the run added no error.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"

namespace engine {
namespace {
using nlohmann::json;

// Holds references to the caller's path and error list, so it must not outlive them.
struct Reader {
  const std::string& path;
  std::vector<std::string>& errors;
  void Error(const std::string& where, const std::string& what) {
    errors.push_back(path + ": " + where + ": " + what);
  }
  bool Number(const json& j, const std::string& where, float& out) {
    if (!j.is_number()) {
      Error(where, "expected a number");
      return false;
    }
    out = j.get<float>();
    return true;
  }
  // An object holding exactly the given number keys, each required.
  bool Numbers(const json& j, const std::string& where, std::initializer_list<const char*> keys,
               float* out) {
    if (!j.is_object()) {
      Error(where, "expected an object");
      return false;
    }
    // A failed key does not end the check: the remaining keys are still examined, so missing,
    // mistyped and unknown ones are reported together.
    bool ok = true;
    size_t i = 0;
    for (const char* k : keys) {
      if (!j.contains(k)) {
        Error(where, std::string("missing \"") + k + "\"");
        ok = false;
      } else {
        // Number stands left of && so that it runs even after an earlier failure. The slot follows
        // the order of `keys`, not of the JSON: for x, y, width, height the width lands in out[2]
        // wherever the file puts it.
        ok = Number(j[k], where + "/" + k, out[i]) && ok;
      }
      // Advances for a missing key too, or the later values would slide into the wrong slots.
      ++i;
    }
    for (auto& [key, value] : j.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) {
        Error(where + "/" + key, "unknown key");
        ok = false;
      }
    }
    return ok;
  }
};

// Keeps the trailing slash so a file name can be appended directly: "ui/items.atlas" gives "ui/",
// and "items.atlas" gives an empty string.
std::string Folder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& text, const std::string& path,
                                                const TextureSource& textures,
                                                std::vector<std::string>& errors) {
  Reader r{path, errors};
  // The caller's list may already hold errors from elsewhere, so success is judged by growth from
  // this count, not by emptiness.
  size_t before = errors.size();
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    r.Error("/", "expected a JSON object");
    return nullptr;
  }
  for (auto& [key, value] : j.items())
    if (key != "texture" && key != "pixelsPerUnit" && key != "sprites")
      r.Error("/" + key, "unknown key (expected texture, pixelsPerUnit or sprites)");
  if (!j.contains("texture") || !j["texture"].is_string()) {
    r.Error("/texture", "expected the texture's file name (string)");
    return nullptr;
  }
  float atlasPpu = 100;
  // When the value is not a number, Number reports it and leaves 100 in place, so the range check
  // is skipped and a single message results.
  if (j.contains("pixelsPerUnit") && r.Number(j["pixelsPerUnit"], "/pixelsPerUnit", atlasPpu) &&
      atlasPpu <= 0)
    r.Error("/pixelsPerUnit", "must be above 0");

  std::string texturePath = Folder(path) + j["texture"].get<std::string>();
  std::string why;
  // Loaded before the sprites are read because their rectangles are checked against its width and
  // height.
  std::shared_ptr<Texture> texture = textures(texturePath, &why);
  if (!texture) {
    r.Error("/texture", "cannot load " + texturePath + (why.empty() ? "" : " (" + why + ")"));
    return nullptr;
  }

  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->texture_ = texture;
  // Needs a name of its own because `sprites` below is a reference that binds to it when the key
  // is absent. An atlas without "sprites" is valid and simply holds none.
  const json empty = json::object();
  const json& sprites = j.contains("sprites") ? j["sprites"] : empty;
  if (!sprites.is_object())
    r.Error("/sprites", "expected an object of named sprites");
  else
    for (auto& [name, s] : sprites.items()) {
      std::string where = "/sprites/" + name;
      if (!s.is_object()) {
        r.Error(where, "expected an object with a rect");
        continue;
      }
      // Optional keys overwrite these defaults, so an absent pivot means the centre and an absent
      // border means none. A sprite's ppu starts from the atlas's value.
      float rect[4] = {0, 0, 0, 0}, pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0};
      float ppu = atlasPpu;
      bool ok = true;
      for (auto& [key, value] : s.items()) {
        if (key == "rect") {
          ok = r.Numbers(value, where + "/rect", {"x", "y", "width", "height"}, rect) && ok;
        } else if (key == "pivot") {
          ok = r.Numbers(value, where + "/pivot", {"x", "y"}, pivot) && ok;
        } else if (key == "border") {
          if (!value.is_array() || value.size() != 4) {
            r.Error(where + "/border", "expected [left, bottom, right, top]");
            ok = false;
          } else {
            for (size_t i = 0; i < 4; ++i)
              ok = r.Number(value[i], where + "/border/" + std::to_string(i), border[i]) && ok;
          }
        } else if (key == "pixelsPerUnit") {
          ok = r.Number(value, where + "/pixelsPerUnit", ppu) && ok;
          if (ok && ppu <= 0) r.Error(where + "/pixelsPerUnit", "must be above 0"), ok = false;
        } else {
          r.Error(where + "/" + key, "unknown key (expected rect, pivot, border or pixelsPerUnit)");
          ok = false;
        }
      }
      if (!s.contains("rect")) r.Error(where, "missing \"rect\""), ok = false;
      if (!ok) continue;
      // Sprite::Create would clip an overhanging rectangle without a word, so it is refused here
      // first. On a texture 64 wide, x 40 with width 24 ends exactly at 64 and passes; width 25 is
      // an error.
      if (rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 ||
          rect[0] + rect[2] > float(texture->width) || rect[1] + rect[3] > float(texture->height)) {
        r.Error(where + "/rect", "must be a non-empty rectangle inside the " +
                                     std::to_string(texture->width) + " x " +
                                     std::to_string(texture->height) + " texture");
        continue;
      }
      auto sprite =
          Sprite::Create(texture, {rect[0], rect[1], rect[2], rect[3]}, {pivot[0], pivot[1]}, ppu);
      for (int i = 0; i < 4; ++i) sprite->border[i] = border[i];
      sprite->name = name;
      // Gives the sprite its sub-asset path, for example "ui/items.atlas#sword".
      sprite->SetPath(path + "#" + name);
      atlas->sprites_[name] = sprite;
    }
  // One bad sprite rejects the whole atlas, including the sprites already built.
  if (errors.size() != before) return nullptr;
  return atlas;
}

std::shared_ptr<Asset> SpriteAtlas::SubAsset(const std::string& name) const {
  return GetSprite(name);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

// The names come out sorted, since the sprites sit in a std::map, and not in the order of the
// file.
std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> out;
  for (auto& [name, s] : sprites_) out.push_back(name);
  return out;
}

}  // namespace engine
