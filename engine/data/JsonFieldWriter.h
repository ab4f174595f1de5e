// Writes described fields out as JSON, in the form JsonFieldReader reads back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"

namespace engine {

class RefCodec;

struct JsonWriteOptions {
  /// Names what is being written, for messages ("Sword(Clone)").
  std::string label;
  std::string pointer;
  /// Encodes references; without one, a non-null reference is an error and is written as null.
  RefCodec* refs = nullptr;
  /// When set, assets are written as indices into this table (appending as needed) instead of
  /// by path, so that assets made in code survive a copy.
  std::vector<std::shared_ptr<Asset>>* assetTable = nullptr;
  /// Fields with any of these flags are left out.
  uint32_t skipFlags = 0;
};

/// One writer per record: construct it, pass it to Describe, then take the JSON object. Every
/// field is written, defaults included. Floats are written in the shortest decimal form that
/// reads back bit for bit; infinities and NaN as the strings "inf", "-inf" and "nan".
class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(JsonWriteOptions options);
  ~JsonFieldWriter() override;

  nlohmann::json& result() { return *root_; }
  const std::vector<std::string>& errors() const { return errors_; }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }

  bool IsReading() const override { return false; }
  void Visit(const char* name, bool& v, uint32_t flags) override;
  void Visit(const char* name, int32_t& v, uint32_t flags) override;
  void Visit(const char* name, int64_t& v, uint32_t flags) override;
  void Visit(const char* name, uint32_t& v, uint32_t flags) override;
  void Visit(const char* name, float& v, uint32_t flags) override;
  void Visit(const char* name, double& v, uint32_t flags) override;
  void Visit(const char* name, std::string& v, uint32_t flags) override;
  void VisitEnum(const char* name, int& v, const EnumInfo& info, uint32_t flags) override;
  void VisitRef(const char* name, Object*& target, const std::type_info& expected,
                uint32_t flags) override;
  void VisitAsset(const char* name, std::shared_ptr<Asset>& asset, const std::type_info& expected,
                  uint32_t flags) override;
  bool BeginObject(const char* name, uint32_t flags) override;
  void EndObject() override;
  size_t BeginList(const char* name, size_t size, uint32_t flags) override;
  void EndList() override;
  void Error(const char* name, const std::string& message) override;

  /// The JSON number (or string, for non-finite values) a float is written as.
  static nlohmann::json FloatValue(float v);
  static nlohmann::json DoubleValue(double v);

 private:
  struct Frame {
    nlohmann::json* node = nullptr;  // null: a skipped list, whose elements go nowhere
    std::string pointer;
  };
  void Put(const char* name, nlohmann::json value, uint32_t flags);
  std::string PointerOf(const char* name) const;

  JsonWriteOptions options_;
  std::unique_ptr<nlohmann::json> root_;
  std::vector<Frame> frames_;
  std::vector<std::string> errors_;
};

}  // namespace engine
