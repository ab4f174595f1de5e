// Fills described fields from JSON, reporting every problem with its file and JSON path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"

namespace engine {

class RefCodec;

/// How a reader treats asset paths it meets.
enum class AssetRefs {
  Load,   // load through the asset database; a failure is an error and the field stays null
  Defer,  // check only that the value is a path or null; the field stays null (load-time checks)
  Table,  // the value is an index into JsonReadOptions::assetTable (copies of live objects)
};

struct JsonReadOptions {
  /// Content path of the file, for messages ("templates/items/Sword.json").
  std::string file;
  /// JSON pointer of the record being read inside that file.
  std::string pointer;
  /// Resolves references; without one, any non-null reference is an error.
  RefCodec* refs = nullptr;
  AssetRefs assets = AssetRefs::Load;
  const std::vector<std::shared_ptr<Asset>>* assetTable = nullptr;
  /// Fields with any of these flags are not read; a key for one is an error.
  uint32_t skipFlags = 0;
  /// Why skipped fields are refused, for the message.
  std::string skippedReason = "field can't be set here";
  /// With this set, a picture or sound that fails to load is no error of the record: the field
  /// stays null and the problem goes to mediaFailures().
  bool tolerateMissingMedia = false;
};

/// One reader per record: construct it over the record's JSON object, pass it to Describe, then
/// call Finish, which reports the keys no field claimed. Missing keys leave fields at their
/// defaults. Floats take the value nearest the JSON number; anything the writer wrote reads back
/// bit for bit. The JSON must outlive the reader.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& record, JsonReadOptions options);
  ~JsonFieldReader() override;

  /// Reports unclaimed keys of the outermost record. Call once, after Describe.
  void Finish();
  const std::vector<std::string>& errors() const { return errors_; }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }
  /// The pictures and sounds that failed to load under JsonReadOptions::tolerateMissingMedia.
  const std::vector<std::string>& mediaFailures() const { return mediaFailures_; }

  bool IsReading() const override { return true; }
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

 private:
  struct Frame {
    const nlohmann::json* node = nullptr;  // object or array; null: nothing to read here
    std::string pointer;
    size_t nextIndex = 0;
    std::vector<std::string> claimed;
  };
  /// The value for a field (null when absent or skipped), with its pointer.
  const nlohmann::json* Value(const char* name, uint32_t flags, std::string& pointer);
  std::string PointerOf(const char* name) const;
  void Report(const std::string& pointer, const std::string& message);
  void ReportUnclaimed(const Frame& f);
  template <class T>
  void ReadInteger(const char* name, T& v, uint32_t flags);
  template <class T>
  void ReadFloat(const char* name, T& v, uint32_t flags);

  JsonReadOptions options_;
  std::vector<Frame> frames_;
  std::vector<std::string> errors_;
  std::vector<std::string> mediaFailures_;
  // The last reference read, so that a type mismatch found by the caller names what was expected.
  std::string lastRefPointer_;
  const std::type_info* lastRefExpected_ = nullptr;
  bool finished_ = false;
};

}  // namespace engine
