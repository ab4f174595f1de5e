/*
 * Records the calls of a FieldVisitor as steps on a JsonTape, either the writer's own, which
 * result() builds into JSON, or one shared with the caller. Each Visit asks Takes whether the
 * value is written and then appends one step. Meanwhile frames_ mirrors the open objects and
 * lists, so that a message can name its place by JSON pointer. Frames and the tape's open
 * containers move together, so Begin and End calls have to pair. A value that can't be encoded is
 * reported through Error and written as null.
 */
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
    : options_(std::move(options)), tape_(&own_) {
  // The bottom frame stands for the outermost object, so frames_.back() is valid from the start;
  // EndObject never pops it.
  frames_.emplace_back();
}

JsonFieldWriter::JsonFieldWriter(JsonWriteOptions options, JsonTape& into)
    : options_(std::move(options)), tape_(&into) {
  frames_.emplace_back();
}

JsonFieldWriter::~JsonFieldWriter() {
  // On a tape shared with its caller, whatever the record left open is closed here, so that the
  // caller's next steps land where it expects.
  if (tape_ != &own_)
    while (frames_.size() > 1) EndObject();
}

json& JsonFieldWriter::result() {
  // Building moves values out of own_, so it happens once and the object is kept; fields visited
  // after the first call don't reach it.
  if (!result_) result_ = std::make_unique<json>(std::move(own_).Build());
  return *result_;
}

json JsonFieldWriter::FloatValue(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // The shortest float text, read as a double, nearly always narrows back to the same float;
  // where it does not, the exact double of the float is written instead (longer, still exact).
  double d = 0;
  // 0.1f has the text "0.1", which gives the double 0.1, where widening the float would print
  // 0.10000000149011612. Signs are compared separately because -0.0 == 0.0 holds.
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
  std::string pointer = options_.pointer;
  // Frame 0 is passed over: its place is options_.pointer itself.
  for (size_t i = 1; i < frames_.size(); ++i)
    pointer = frames_[i].keyed ? JsonPath::Key(pointer, frames_[i].key)
                               : JsonPath::Index(pointer, frames_[i].index);
  if (name) return JsonPath::Key(pointer, name);
  const Frame& f = frames_.back();
  // A nameless value is named by the index it is about to get: after two written elements, "/2".
  return JsonPath::Index(pointer, !f.skipped && f.list ? f.count : 0);
}

bool JsonFieldWriter::Takes(const char* name, uint32_t flags) {
  if (flags & options_.skipFlags) return false;
  Frame& f = frames_.back();
  if (f.skipped) return false;
  // This moves the index PointerOf reports, so Takes runs once per value and after any Error about
  // that value.
  if (!name && f.list) ++f.count;
  return true;
}

void JsonFieldWriter::Open(const char* name, bool list, bool skipped) {
  // The parent is read and updated before push_back, which may reallocate frames_ and leave this
  // reference dangling.
  Frame& parent = frames_.back();
  Frame f;
  f.list = list;
  f.skipped = skipped;
  if (name) {
    f.keyed = true;
    f.key = name;
  } else if (!parent.skipped && parent.list) {
    f.index = parent.count;
    // The third element of a list gets index 2 and raises the count to 3. A skipped list takes no
    // index, as it leaves nothing in the JSON.
    if (!skipped) ++parent.count;
  }
  frames_.push_back(std::move(f));
}

void JsonFieldWriter::Visit(const char* name, bool& v, uint32_t flags) {
  if (Takes(name, flags)) tape_->Bool(name, v);
}
void JsonFieldWriter::Visit(const char* name, int32_t& v, uint32_t flags) {
  if (Takes(name, flags)) tape_->Int(name, v);
}
void JsonFieldWriter::Visit(const char* name, int64_t& v, uint32_t flags) {
  if (Takes(name, flags)) tape_->Int(name, v);
}
void JsonFieldWriter::Visit(const char* name, uint32_t& v, uint32_t flags) {
  if (Takes(name, flags)) tape_->UInt(name, v);
}
void JsonFieldWriter::Visit(const char* name, float& v, uint32_t flags) {
  if (Takes(name, flags)) tape_->Float(name, v);
}
void JsonFieldWriter::Visit(const char* name, double& v, uint32_t flags) {
  if (Takes(name, flags)) tape_->Double(name, v);
}
void JsonFieldWriter::Visit(const char* name, std::string& v, uint32_t flags) {
  if (Takes(name, flags)) tape_->String(name, v);
}

void JsonFieldWriter::VisitEnum(const char* name, int& v, const EnumInfo& info, uint32_t flags) {
  // Tested before the name lookup, so that a field left out by its flags raises no error.
  if (flags & options_.skipFlags) return;
  if (const std::string* n = info.NameOf(v)) {
    if (Takes(name, flags)) tape_->String(name, *n);
    return;
  }
  Error(name, "value " + std::to_string(v) + " has no name in its enumeration");
  if (Takes(name, flags)) tape_->Null(name);
}

void JsonFieldWriter::VisitRef(const char* name, Object*& target, const std::type_info&,
                               uint32_t flags) {
  if (flags & options_.skipFlags) return;
  if (!target) {
    if (Takes(name, flags)) tape_->Null(name);
    return;
  }
  if (!options_.refs) {
    Error(name, "references to game objects can't be written here");
    if (Takes(name, flags)) tape_->Null(name);
    return;
  }
  std::string error;
  json value = options_.refs->Encode(target, error);
  // Whatever Encode returned is dropped when it reports a problem.
  if (!error.empty()) {
    Error(name, error);
    value = nullptr;
  }
  if (Takes(name, flags)) tape_->Json(name, std::move(value));
}

void JsonFieldWriter::VisitAsset(const char* name, std::shared_ptr<Asset>& asset,
                                 const std::type_info&, uint32_t flags) {
  if (flags & options_.skipFlags) return;
  if (!asset) {
    if (Takes(name, flags)) tape_->Null(name);
    return;
  }
  if (auto* table = options_.assetTable) {
    // Assets are matched by identity, so one visited twice gets the same index: with {A, B} in the
    // table, C is appended and written as 2 both times.
    size_t i = 0;
    while (i < table->size() && (*table)[i] != asset) ++i;
    if (i == table->size()) table->push_back(asset);
    if (Takes(name, flags)) tape_->UInt(name, i);
    return;
  }
  if (asset->path().empty()) {
    Error(name, "the asset was made in code and has no content path");
    if (Takes(name, flags)) tape_->Null(name);
    return;
  }
  if (Takes(name, flags)) tape_->String(name, asset->path());
}

// Opens no frame when it returns false, so EndObject must not follow then; it would close the
// parent.
bool JsonFieldWriter::BeginObject(const char* name, uint32_t flags) {
  if (flags & options_.skipFlags) return false;
  if (frames_.back().skipped) return false;
  Open(name, false, false);
  tape_->BeginObject(name);
  return true;
}

void JsonFieldWriter::EndObject() {
  if (frames_.size() <= 1) return;
  // A skipped list put no step on the tape, so it has none to close.
  if (!frames_.back().skipped) tape_->End();
  frames_.pop_back();
}

size_t JsonFieldWriter::BeginList(const char* name, size_t size, uint32_t flags) {
  if ((flags & options_.skipFlags) || frames_.back().skipped) {
    // Unlike BeginObject, a left-out list still opens a frame, so EndList always follows. The
    // frame makes Takes and BeginObject refuse whatever is visited inside.
    Open(name, true, true);
    return 0;
  }
  Open(name, true, false);
  tape_->BeginArray(name);
  return size;
}

void JsonFieldWriter::EndList() { EndObject(); }

void JsonFieldWriter::Error(const char* name, const std::string& message) {
  errors_.push_back(JsonPath::Message(options_.label, PointerOf(name), message));
}

}  // namespace engine
