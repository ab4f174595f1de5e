#include "engine/data/JsonFieldWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Numbers.h"
#include "engine/data/JsonPath.h"
#include "engine/data/RefCodec.h"

namespace engine {

using nlohmann::json;

JsonFieldWriter::JsonFieldWriter(JsonWriteOptions options)
    : options_(std::move(options)), root_(std::make_unique<json>(json::object())) {
  frames_.push_back({root_.get(), options_.pointer});
}

JsonFieldWriter::~JsonFieldWriter() = default;

json JsonFieldWriter::FloatValue(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // The shortest float text, read as a double, nearly always narrows back to the same float;
  // where it does not, the exact double of the float is written instead (longer, still exact).
  double d = 0;
  if (ParseFloat(FloatToText(v), d) && static_cast<float>(d) == v &&
      std::signbit(d) == std::signbit(v))
    return d;
  return static_cast<double>(v);
}

json JsonFieldWriter::DoubleValue(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return v;
}

std::string JsonFieldWriter::PointerOf(const char* name) const {
  const Frame& f = frames_.back();
  if (name) return JsonPath::Key(f.pointer, name);
  size_t n = f.node && f.node->is_array() ? f.node->size() : 0;
  return JsonPath::Index(f.pointer, n);
}

void JsonFieldWriter::Put(const char* name, json value, uint32_t flags) {
  if (flags & options_.skipFlags) return;
  Frame& f = frames_.back();
  if (!f.node) return;
  if (name)
    (*f.node)[name] = std::move(value);
  else
    f.node->push_back(std::move(value));
}

void JsonFieldWriter::Visit(const char* name, bool& v, uint32_t flags) { Put(name, v, flags); }
void JsonFieldWriter::Visit(const char* name, int32_t& v, uint32_t flags) { Put(name, v, flags); }
void JsonFieldWriter::Visit(const char* name, int64_t& v, uint32_t flags) { Put(name, v, flags); }
void JsonFieldWriter::Visit(const char* name, uint32_t& v, uint32_t flags) { Put(name, v, flags); }
void JsonFieldWriter::Visit(const char* name, float& v, uint32_t flags) {
  Put(name, FloatValue(v), flags);
}
void JsonFieldWriter::Visit(const char* name, double& v, uint32_t flags) {
  Put(name, DoubleValue(v), flags);
}
void JsonFieldWriter::Visit(const char* name, std::string& v, uint32_t flags) {
  Put(name, v, flags);
}

void JsonFieldWriter::VisitEnum(const char* name, int& v, const EnumInfo& info, uint32_t flags) {
  if (flags & options_.skipFlags) return;
  if (const std::string* n = info.NameOf(v)) {
    Put(name, *n, flags);
    return;
  }
  Error(name, "value " + std::to_string(v) + " has no name in its enumeration");
  Put(name, nullptr, flags);
}

void JsonFieldWriter::VisitRef(const char* name, Object*& target, const std::type_info&,
                               uint32_t flags) {
  if (flags & options_.skipFlags) return;
  if (!target) {
    Put(name, nullptr, flags);
    return;
  }
  if (!options_.refs) {
    Error(name, "references to game objects can't be written here");
    Put(name, nullptr, flags);
    return;
  }
  std::string error;
  json value = options_.refs->Encode(target, error);
  if (!error.empty()) {
    Error(name, error);
    value = nullptr;
  }
  Put(name, std::move(value), flags);
}

void JsonFieldWriter::VisitAsset(const char* name, std::shared_ptr<Asset>& asset,
                                 const std::type_info&, uint32_t flags) {
  if (flags & options_.skipFlags) return;
  if (!asset) {
    Put(name, nullptr, flags);
    return;
  }
  if (auto* table = options_.assetTable) {
    size_t i = 0;
    while (i < table->size() && (*table)[i] != asset) ++i;
    if (i == table->size()) table->push_back(asset);
    Put(name, i, flags);
    return;
  }
  if (asset->path().empty()) {
    Error(name, "the asset was made in code and has no content path");
    Put(name, nullptr, flags);
    return;
  }
  Put(name, asset->path(), flags);
}

bool JsonFieldWriter::BeginObject(const char* name, uint32_t flags) {
  if (flags & options_.skipFlags) return false;
  Frame& f = frames_.back();
  if (!f.node) return false;
  std::string p = PointerOf(name);
  json* child;
  if (name) {
    child = &((*f.node)[name] = json::object());
  } else {
    f.node->push_back(json::object());
    child = &f.node->back();
  }
  frames_.push_back({child, std::move(p)});
  return true;
}

void JsonFieldWriter::EndObject() {
  if (frames_.size() > 1) frames_.pop_back();
}

size_t JsonFieldWriter::BeginList(const char* name, size_t size, uint32_t flags) {
  Frame& f = frames_.back();
  if ((flags & options_.skipFlags) || !f.node) {
    frames_.push_back({nullptr, PointerOf(name)});
    return 0;
  }
  std::string p = PointerOf(name);
  json* child;
  if (name) {
    child = &((*f.node)[name] = json::array());
  } else {
    f.node->push_back(json::array());
    child = &f.node->back();
  }
  frames_.push_back({child, std::move(p)});
  return size;
}

void JsonFieldWriter::EndList() {
  if (frames_.size() > 1) frames_.pop_back();
}

void JsonFieldWriter::Error(const char* name, const std::string& message) {
  errors_.push_back(JsonPath::Message(options_.label, PointerOf(name), message));
}

}  // namespace engine
