/*
 * Writes one keyed value into a component field chosen by name. SetFieldByName runs the
 * component's Describe with a visitor that assigns only where the name matches at the top level
 * and the value's kind suits the field. The outcome is left in two members: applied_ for success
 * and error_ for the reason of a refusal. A vector value spans several calls, from BeginObject
 * over the float members to EndObject.
 */
#include "engine/anim/FieldSetter.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
namespace {

using Kind = AnimatorController::Value::Kind;

/// A reading visitor that leaves every field alone except the one it is after. Lists keep their
/// size and elements, nested records are not entered, so nothing else can change.
class OneField final : public FieldVisitor {
 public:
  // Both arguments are held by reference and must outlive the visitor.
  OneField(const std::string& field, const AnimatorController::Value& value)
      : field_(field), value_(value) {}

  bool applied() const { return applied_; }
  const std::string& error() const { return error_; }

  bool IsReading() const override { return true; }
  void Visit(const char* name, bool& v, uint32_t) override {
    if (!Mine(name)) return;
    if (value_.kind == Kind::Bool)
      Take(v, value_.flag);
    else
      Mismatch("true or false");
  }
  void Visit(const char* name, int32_t& v, uint32_t) override { Integer(name, v); }
  void Visit(const char* name, int64_t& v, uint32_t) override { Integer(name, v); }
  void Visit(const char* name, uint32_t& v, uint32_t) override { Integer(name, v); }
  void Visit(const char* name, float& v, uint32_t) override { Real(name, v); }
  void Visit(const char* name, double& v, uint32_t) override { Real(name, v); }
  void Visit(const char* name, std::string& v, uint32_t) override {
    if (!Mine(name)) return;
    if (value_.kind == Kind::Text)
      Take(v, value_.text);
    else
      Mismatch("a text");
  }
  void VisitEnum(const char* name, int& v, const EnumInfo& info, uint32_t) override {
    if (!Mine(name)) return;
    // Parsed into a local, so an unknown member name leaves the field as it was.
    int parsed = 0;
    if (value_.kind == Kind::Text && info.ValueOf(value_.text, parsed))
      Take(v, parsed);
    else
      Mismatch("one of its member names");
  }
  void VisitRef(const char* name, Object*&, const std::type_info&, uint32_t) override {
    if (Mine(name)) Mismatch("nothing a curve can key (it is an object reference)");
  }
  void VisitAsset(const char* name, std::shared_ptr<Asset>& asset, const std::type_info&,
                  uint32_t) override {
    if (!Mine(name)) return;
    if (value_.kind == Kind::Asset)
      Take(asset, value_.asset);
    else
      Mismatch("an asset");
  }
  // Enters only the wanted top-level record. A refused record takes its depth back here, so
  // EndObject must follow only a true result.
  bool BeginObject(const char* name, uint32_t) override {
    ++depth_;
    if (depth_ == 1 && lists_ == 0 && name && field_ == name) {
      if (value_.kind != Kind::Vector) {
        Mismatch("a list of numbers");
        --depth_;
        return false;
      }
      inside_ = true;
      next_ = 0;
      return true;
    }
    --depth_;
    return false;
  }
  void EndObject() override {
    --depth_;
    if (inside_) {
      inside_ = false;
      // Counts as applied only if the record offered at least one float or double.
      applied_ = applied_ || next_ > 0;
    }
  }
  size_t BeginList(const char* name, size_t size, uint32_t) override {
    if (depth_ == 0 && lists_ == 0 && name && field_ == name)
      Mismatch("nothing a curve can key (it is a list)");
    // Counted for every list, so a field inside an element can't match by having the same name.
    ++lists_;
    return size;
  }
  void EndList() override { --lists_; }
  // Lets an error reported for the field after its assignment turn success back into failure.
  void Error(const char* name, const std::string& message) override {
    if (name && field_ == name) {
      error_ = message;
      applied_ = false;
    }
  }

 private:
  bool Mine(const char* name) const {
    return lists_ == 0 && !inside_ && depth_ == 0 && name && field_ == name;
  }
  template <class T, class V>
  void Take(T& target, const V& v) {
    target = v;
    applied_ = true;
  }
  void Mismatch(const std::string& expected) {
    error_ = "field '" + field_ + "' takes " + expected;
  }
  template <class T>
  void Integer(const char* name, T& v) {
    if (!Mine(name)) return;
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (value_.kind == Kind::Number)
      Take(v, T(std::lround(value_.number)));
    else
      Mismatch("a number");
  }
  template <class T>
  void Real(const char* name, T& v) {
    if (inside_ && lists_ == 0) {
      // A component of the vector field being set, in the order the field visits them.
      if (next_ < value_.vector.size()) v = T(value_.vector[next_]);
      ++next_;
      return;
    }
    if (!Mine(name)) return;
    if (value_.kind == Kind::Number)
      Take(v, T(value_.number));
    else
      Mismatch("a number");
  }

  const std::string& field_;
  const AnimatorController::Value& value_;
  int depth_ = 0;
  int lists_ = 0;
  bool inside_ = false;
  size_t next_ = 0;
  bool applied_ = false;
  std::string error_;
};

}  // namespace

bool SetFieldByName(Component& component, const std::string& field,
                    const AnimatorController::Value& value, std::string& error) {
  OneField v(field, value);
  component.Describe(v);
  if (v.applied()) return true;
  // With no error recorded, the name is taken to have matched nothing.
  error = v.error().empty() ? component.TypeName() + " has no field '" + field + "'" : v.error();
  return false;
}

}  // namespace engine
