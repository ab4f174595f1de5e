// Writes described fields out as JSON, in the form JsonFieldReader reads back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"
#include "engine/data/JsonTape.h"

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
///
/// What the record holds (references encoded, assets and enumerations named) is read while it
/// is described; the JSON is built from a JsonTape. Given a tape of its own caller, the writer
/// records the fields into the innermost object open on it instead, to be built with the rest.
class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(JsonWriteOptions options);
  JsonFieldWriter(JsonWriteOptions options, JsonTape& into);
  ~JsonFieldWriter() override;

  /// The object written; built at the first call. Only for a writer with a tape of its own.
  nlohmann::json& result();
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
  // An open object or list. Its place in the pointer is kept as the key or index it was opened
  // under, and the pointer itself is made only for a message.
  struct Frame {
    bool skipped = false;  // a skipped list, whose elements go nowhere
    bool list = false;
    size_t count = 0;  // elements written into a list so far
    bool keyed = false;
    std::string key;
    size_t index = 0;
  };
  // Whether a value with these flags is written here; counts it into an open list.
  bool Takes(const char* name, uint32_t flags);
  void Open(const char* name, bool list, bool skipped);
  std::string PointerOf(const char* name) const;

  JsonWriteOptions options_;
  JsonTape own_;
  JsonTape* tape_;
  std::unique_ptr<nlohmann::json> result_;
  std::vector<Frame> frames_;
  std::vector<std::string> errors_;
};

}  // namespace engine
