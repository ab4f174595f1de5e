// One description of a type's fields serves loading templates, copying objects, saving and
// debugging.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Asset;

/// Marks on a field. kNoSave: the field comes from templates and copies but is not written to save
/// files (it keeps its template default on load). kNoTemplate: runtime state that saves persist.
enum FieldFlags : uint32_t { kFieldNone = 0, kNoSave = 1u << 0, kNoTemplate = 1u << 1 };
/// Run-time state that neither templates nor saves carry (described for copies and debugging).
constexpr uint32_t kRunTimeOnly = kNoSave | kNoTemplate;

/// Walks over the fields of an object. A reading visitor writes into the fields (from JSON, a save
/// file, a copy); a writing visitor reads them out. Inside a list, elements are visited with a null
/// name, in order.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual bool IsReading() const = 0;

  virtual void Visit(const char* name, bool& v, uint32_t flags) = 0;
  virtual void Visit(const char* name, int32_t& v, uint32_t flags) = 0;
  virtual void Visit(const char* name, int64_t& v, uint32_t flags) = 0;
  virtual void Visit(const char* name, uint32_t& v, uint32_t flags) = 0;
  virtual void Visit(const char* name, float& v, uint32_t flags) = 0;
  virtual void Visit(const char* name, double& v, uint32_t flags) = 0;
  virtual void Visit(const char* name, std::string& v, uint32_t flags) = 0;
  virtual void VisitEnum(const char* name, int& v, const EnumInfo& info, uint32_t flags) = 0;
  /// A reference to a game object or component. Reading visitors may set `target` to an object that
  /// is not of `expected`; the caller checks and reports that.
  virtual void VisitRef(const char* name, Object*& target, const std::type_info& expected,
                        uint32_t flags) = 0;
  /// A reference to an asset, known by its stable path in content.
  virtual void VisitAsset(const char* name, std::shared_ptr<Asset>& asset,
                          const std::type_info& expected, uint32_t flags) = 0;

  /// Nested record. Returns false when a reading visitor has nothing for it (fields keep defaults);
  /// EndObject is then not called.
  virtual bool BeginObject(const char* name, uint32_t flags) = 0;
  virtual void EndObject() = 0;
  /// List: returns the number of elements to visit (the source's count when reading, `size` when
  /// writing). The caller resizes its container to that count before visiting the elements.
  virtual size_t BeginList(const char* name, size_t size, uint32_t flags) = 0;
  virtual void EndList() = 0;
  /// Reports a value that does not fit its field (a reference of the wrong type, say).
  virtual void Error(const char* name, const std::string& message) = 0;
};

/// An enumeration type gets names in content through a function found by lookup, which PD_ENUM and
/// PD_NESTED_ENUM (engine/core/Enum.h) declare with the enumeration:
///   const EnumInfo& EnumInfoOf(MyEnum*);
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumInfoOf(static_cast<E*>(nullptr));
};

template <class T>
concept Describable = requires(T& t, FieldVisitor& v) {
  t.Describe(v);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
void Field(FieldVisitor& v, const char* name, T& value, uint32_t flags = kFieldNone);

namespace detail {
template <class T>
void VisitElement(FieldVisitor& v, T& value, uint32_t flags) {
  Field(v, nullptr, value, flags);
}
}  // namespace detail

/// Visits one field of any supported type: numbers, strings, enumerations, math types, Refs,
/// assets (shared_ptr of an Asset type), records with a Describe method, shared records
/// (shared_ptr of a record) and vectors of all of these.
template <class T>
void Field(FieldVisitor& v, const char* name, T& value, uint32_t flags) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                std::is_same_v<T, int64_t> || std::is_same_v<T, uint32_t> ||
                std::is_same_v<T, float> || std::is_same_v<T, double> ||
                std::is_same_v<T, std::string>) {
    v.Visit(name, value, flags);
  } else if constexpr (std::is_enum_v<T>) {
    int raw = static_cast<int>(value);
    if constexpr (NamedEnum<T>) {
      v.VisitEnum(name, raw, EnumInfoOf(static_cast<T*>(nullptr)), flags);
    } else {
      int32_t r = raw;
      v.Visit(name, r, flags);
      raw = r;
    }
    if (v.IsReading()) value = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    if (v.BeginObject(name, flags)) {
      v.Visit("x", value.x, flags);
      v.Visit("y", value.y, flags);
      v.EndObject();
    }
  } else if constexpr (std::is_same_v<T, Vec3>) {
    if (v.BeginObject(name, flags)) {
      v.Visit("x", value.x, flags);
      v.Visit("y", value.y, flags);
      v.Visit("z", value.z, flags);
      v.EndObject();
    }
  } else if constexpr (std::is_same_v<T, Color>) {
    if (v.BeginObject(name, flags)) {
      v.Visit("r", value.r, flags);
      v.Visit("g", value.g, flags);
      v.Visit("b", value.b, flags);
      v.Visit("a", value.a, flags);
      v.EndObject();
    }
  } else if constexpr (std::is_same_v<T, Rect>) {
    if (v.BeginObject(name, flags)) {
      v.Visit("x", value.x, flags);
      v.Visit("y", value.y, flags);
      v.Visit("width", value.width, flags);
      v.Visit("height", value.height, flags);
      v.EndObject();
    }
  } else if constexpr (IsRef<T>::value) {
    using Target = std::remove_cvref_t<decltype(*value.Get())>;
    Object* target = value.Get();
    v.VisitRef(name, target, typeid(Target), flags);
    if (v.IsReading()) {
      Target* typed = target ? dynamic_cast<Target*>(target) : nullptr;
      if (target && !typed) v.Error(name, "reference of the wrong type");
      value = typed;
    }
  } else if constexpr (IsSharedPtr<T>::value) {
    using Pointee = typename T::element_type;
    if constexpr (std::is_base_of_v<Asset, Pointee>) {
      std::shared_ptr<Asset> a = value;
      v.VisitAsset(name, a, typeid(Pointee), flags);
      if (v.IsReading()) {
        auto typed = std::dynamic_pointer_cast<Pointee>(a);
        if (a && !typed) v.Error(name, "asset of the wrong type");
        value = typed;
      }
    } else {
      static_assert(Describable<Pointee>, "shared records need a Describe method");
      if (v.IsReading()) {
        if (v.BeginObject(name, flags)) {
          // Shared records are stored by value: reading gives this holder a record of its own
          // (starting from the one it held, so fields the source lacks keep their values) and
          // never changes a record other holders still share.
          if constexpr (std::is_copy_constructible_v<Pointee>)
            value = value ? std::make_shared<Pointee>(*value) : std::make_shared<Pointee>();
          else if (!value)
            value = std::make_shared<Pointee>();
          value->Describe(v);
          v.EndObject();
        }
      } else if (value) {
        if (v.BeginObject(name, flags)) {
          value->Describe(v);
          v.EndObject();
        }
      }
    }
  } else if constexpr (IsVector<T>::value) {
    size_t n = v.BeginList(name, value.size(), flags);
    if (v.IsReading()) value.resize(n);
    for (size_t i = 0; i < n && i < value.size(); ++i) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool b = value[i];
        Field(v, nullptr, b, flags);
        value[i] = b;
      } else {
        Field(v, nullptr, value[i], flags);
      }
    }
    v.EndList();
  } else if constexpr (Describable<T>) {
    if (v.BeginObject(name, flags)) {
      value.Describe(v);
      v.EndObject();
    }
  } else {
    static_assert(sizeof(T) == 0, "type has no field description");
  }
}

}  // namespace engine
