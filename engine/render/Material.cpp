/*
 * Keeps named properties in maps with a default for unset names, and makes materials in three
 * ways: shared built-ins, copies through Clone, and JSON text through Parse. The built-ins sit in
 * one function-local static that the first Builtin call fills. ResetBuiltins swaps in new objects,
 * so a material handed out earlier lives on with its holder but is no longer the one Builtin
 * returns. Parse returns its material only once every key has been accepted.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
struct Builtins {
  std::shared_ptr<Material> standard, outline;
};
Builtins& B() {
  static Builtins b;
  return b;
}
std::shared_ptr<Material> Make(Material::Shader s, const char* path) {
  auto m = std::make_shared<Material>(s);
  m->SetPath(path);
  return m;
}

bool Fail(std::string* error, const std::string& path, const std::string& where,
          const std::string& what) {
  if (error) *error = path + ": " + where + ": " + what;
  return false;
}

// `out` is written only after all the elements have passed, so a refused value leaves it
// untouched. Alpha starts at 1 for the three-number form: [0, 1, 0] gives (0, 1, 0, 1).
bool ReadColor(const nlohmann::json& j, Color& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    c[i] = j[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}
}  // namespace

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::White() : it->second;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Vec4 Material::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4{} : it->second;
}

std::shared_ptr<Material> Material::Clone() const {
  // The maps are copied by value, so setting a property on the copy does not reach the source.
  auto m = std::make_shared<Material>(*this);
  m->isInstance_ = true;
  return m;
}

std::shared_ptr<Material> Material::Builtin(const std::string& path) {
  Builtins& b = B();
  // Testing `standard` alone is enough because ResetBuiltins sets both pointers together.
  if (!b.standard) ResetBuiltins();
  if (path == kStandardPath) return b.standard;
  if (path == kOutlinePath) return b.outline;
  return nullptr;
}

void Material::ResetBuiltins() {
  B().standard = Make(Shader::Standard, kStandardPath);
  B().outline = Make(Shader::Outline, kOutlinePath);
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& path,
                                          std::string* error) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next test catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Fail(error, path, "/", "expected a JSON object");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->SetPath(path);
  for (auto& [key, value] : j.items()) {
    if (key == "shader") {
      // A value that is not a string becomes "", which matches no shader name and so ends in the
      // same error.
      std::string s = value.is_string() ? value.get<std::string>() : "";
      if (s == "Standard")
        m->shader = Shader::Standard;
      else if (s == "Outline")
        m->shader = Shader::Outline;
      else if (s == "HoleRect")
        m->shader = Shader::HoleRect;
      else if (s == "HoleCircle")
        m->shader = Shader::HoleCircle;
      else {
        Fail(error, path, "/shader", "expected one of Standard, Outline, HoleRect, HoleCircle");
        return nullptr;
      }
    } else if (key == "colors" || key == "floats") {
      if (!value.is_object()) {
        Fail(error, path, "/" + key, "expected an object of named values");
        return nullptr;
      }
      for (auto& [name, v] : value.items()) {
        if (key == "colors") {
          Color c;
          if (!ReadColor(v, c)) {
            Fail(error, path, "/colors/" + name, "expected [r, g, b] or [r, g, b, a]");
            return nullptr;
          }
          m->SetColor(name, c);
        } else {
          if (!v.is_number()) {
            Fail(error, path, "/floats/" + name, "expected a number");
            return nullptr;
          }
          m->SetFloat(name, v.get<float>());
        }
      }
    } else {
      Fail(error, path, "/" + key, "unknown key (expected shader, colors or floats)");
      return nullptr;
    }
  }
  return m;
}

}  // namespace engine
