// Materials: how a renderer's pixels are shaded (plain or outlined) and the named values they use.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

/// A material names its shader and holds named float and colour properties ("_Color",
/// "_OutlineColor"). Shared materials are assets: the built-in "materials/Standard" and
/// "materials/Outline", or material files in content. A renderer's material() call makes a
/// per-renderer copy (Clone) so a change to it touches no other renderer; the copy keeps the
/// path of its source, so a save refers to the shared original.
///
/// Shaders:
///  - Standard: the sprite tinted by the renderer colour times "_Color".
///  - Outline: the sprite tinted by the renderer colour, plus a one-texel outline around its opaque
///    texels in "_OutlineColor" times "_Color" (so either property recolours the outline).
///  - HoleRect, HoleCircle (for interface images): the image tinted like Standard, with a hole
///    where nothing is drawn, in the local units of the canvas that draws the image: around the
///    centre "_Center" (x, y of a vector), a rectangle of half width "_SliderX" and half height
///    "_SliderY", or a circle of radius "_Slider". The guide overlay darkens the screen this way
///    except over the control it points at.
class Material : public Asset {
 public:
  enum class Shader { Standard, Outline, HoleRect, HoleCircle };
  static constexpr const char* kStandardPath = "materials/Standard";
  static constexpr const char* kOutlinePath = "materials/Outline";
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kOutlineColor = "_OutlineColor";
  static constexpr const char* kCenter = "_Center";
  static constexpr const char* kSlider = "_Slider";
  static constexpr const char* kSliderX = "_SliderX";
  static constexpr const char* kSliderY = "_SliderY";

  Material() = default;
  explicit Material(Shader s) : shader(s) {}

  Shader shader = Shader::Standard;

  /// Colours and floats by property name. An unset colour reads as white, an unset float as 0.
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  Color GetColor(const std::string& name) const;
  void SetFloat(const std::string& name, float f) { floats_[name] = f; }
  float GetFloat(const std::string& name) const;
  /// Vectors by property name; an unset vector reads as zero.
  void SetVector(const std::string& name, Vec4 v) { vectors_[name] = v; }
  Vec4 GetVector(const std::string& name) const;
  bool HasProperty(const std::string& name) const {
    return colors_.count(name) != 0 || floats_.count(name) != 0 || vectors_.count(name) != 0;
  }
  /// Whether the shader cuts a hole (HoleRect or HoleCircle).
  bool CutsHole() const { return shader == Shader::HoleRect || shader == Shader::HoleCircle; }
  /// The main colour, "_Color".
  Color color() const { return GetColor(kColor); }
  void SetColor(Color c) { SetColor(kColor, c); }

  /// A copy with the same shader, properties and path, marked as an instance.
  std::shared_ptr<Material> Clone() const;
  bool isInstance() const { return isInstance_; }

  /// The shared built-in material at `path` ("materials/Standard" or "materials/Outline"), or null.
  /// Each Engine gets fresh built-ins (the render system resets them), so a test that recolours
  /// the shared outline leaves the next test untouched.
  static std::shared_ptr<Material> Builtin(const std::string& path);
  static std::shared_ptr<Material> Standard() { return Builtin(kStandardPath); }
  static std::shared_ptr<Material> Outline() { return Builtin(kOutlinePath); }
  static void ResetBuiltins();

  /// Reads a material file's JSON text:
  ///   {"shader": "Outline", "colors": {"_OutlineColor": [0, 1, 0, 1]}, "floats": {"_Width": 1}}
  /// Null (with `error` naming the JSON path) for malformed text or unknown keys.
  static std::shared_ptr<Material> Parse(const std::string& text, const std::string& path,
                                         std::string* error);

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vec4> vectors_;
  bool isInstance_ = false;
};

}  // namespace engine
