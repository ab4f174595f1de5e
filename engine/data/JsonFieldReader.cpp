/*
 * Reads a JSON record into the fields that a Describe call visits, keeping a stack of frames, one
 * for each open object or list. The visit methods fetch their JSON through Value, which works on
 * the top frame, records the key as claimed and builds the pointer used in messages. A value that
 * is absent or wrong leaves the field as it was, and reading goes on, so one pass gathers many
 * problems. Closing an object, or calling Finish for the outermost one, reports the keys nobody
 * claimed.
 */
#include "engine/data/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonPath.h"
#include "engine/data/RefCodec.h"
#include "engine/data/TypeLabel.h"

namespace engine {
namespace {

using nlohmann::json;

// Non-finite numbers have no JSON form; the writer spells them as these strings.
template <class T>
bool NonFiniteFromText(const std::string& s, T& out) {
  // The match is exact, so "Inf" or "+inf" is refused and `out` stays untouched.
  if (s == "inf")
    out = std::numeric_limits<T>::infinity();
  else if (s == "-inf")
    out = -std::numeric_limits<T>::infinity();
  else if (s == "nan")
    out = std::numeric_limits<T>::quiet_NaN();
  else
    return false;
  return true;
}

// A failed load can carry one line per problem; a reference to it quotes just the first. Without a
// line feed, find gives npos and the whole text is kept.
std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

// A picture or a sound ("sprites/sword.png#sprite"): the files placeholders stand in for.
bool IsMediaPath(const std::string& path) {
  // The part after "#" is cut first, as "sprites/sword.png#sprite" does not itself end in ".png".
  // The comparison is case-sensitive.
  const std::string file = path.substr(0, path.find('#'));
  for (const char* ext : {".png", ".wav", ".ogg", ".mp3"})
    if (file.ends_with(ext)) return true;
  return false;
}

}  // namespace

JsonFieldReader::JsonFieldReader(const json& record, JsonReadOptions options)
    : options_(std::move(options)) {
  Frame root;
  root.pointer = options_.pointer;
  if (record.is_object())
    root.node = &record;
  else
    Report(root.pointer, "expected an object");
  // Pushed even when the record is not an object: frames_ must never be empty, and a null node
  // makes every lookup find nothing, so fields keep their defaults.
  frames_.push_back(std::move(root));
}

JsonFieldReader::~JsonFieldReader() = default;

void JsonFieldReader::Finish() {
  // A second call would report the same unknown keys again.
  if (finished_) return;
  finished_ = true;
  ReportUnclaimed(frames_.front());
}

void JsonFieldReader::Report(const std::string& pointer, const std::string& message) {
  errors_.push_back(JsonPath::Message(options_.file, pointer, message));
}

void JsonFieldReader::ReportUnclaimed(const Frame& f) {
  // Lists have no keys to claim, and a frame without a node has nothing to check.
  if (!f.node || !f.node->is_object()) return;
  for (auto it = f.node->begin(); it != f.node->end(); ++it)
    if (std::find(f.claimed.begin(), f.claimed.end(), it.key()) == f.claimed.end())
      Report(JsonPath::Key(f.pointer, it.key()), "unknown field");
}

std::string JsonFieldReader::PointerOf(const char* name) const {
  const Frame& f = frames_.back();
  if (name) return JsonPath::Key(f.pointer, name);
  // Value has already moved nextIndex on, so the element just read is one back: after reading
  // element 2 nextIndex is 3, and the pointer names 2. Before the first read it names 0.
  return JsonPath::Index(f.pointer, f.nextIndex ? f.nextIndex - 1 : 0);
}

// A null name means the next element of the open list. The pointer is set even when null is
// returned, since BeginList needs it for its frame. The result points into the caller's JSON, not
// to a copy.
const json* JsonFieldReader::Value(const char* name, uint32_t flags, std::string& pointer) {
  Frame& f = frames_.back();
  if (name) {
    pointer = JsonPath::Key(f.pointer, name);
    if (!f.node || !f.node->is_object()) return nullptr;
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    // Claimed before the skip test, so that a refused field is not reported a second time as
    // unknown.
    f.claimed.emplace_back(name);
    if (flags & options_.skipFlags) {
      Report(pointer, options_.skippedReason);
      return nullptr;
    }
    return &*it;
  }
  // Advances even when there is nothing to read, which keeps the index in step with the caller's
  // elements.
  size_t index = f.nextIndex++;
  pointer = JsonPath::Index(f.pointer, index);
  if (!f.node || !f.node->is_array() || index >= f.node->size()) return nullptr;
  return &(*f.node)[index];
}

void JsonFieldReader::Visit(const char* name, bool& v, uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  if (!j) return;
  if (j->is_boolean())
    v = j->get<bool>();
  else
    Report(p, "expected true or false");
}

// The JSON library holds whole numbers as unsigned or signed, so each form gets its own range
// check before the cast. 3000000000 for an int32_t is above 2147483647 and is reported, with v
// unchanged; -1 for a uint32_t fails the lo == 0 test. 3.0 is stored as a floating-point number
// and is refused too.
template <class T>
void JsonFieldReader::ReadInteger(const char* name, T& v, uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  if (!j) return;
  constexpr auto lo = std::numeric_limits<T>::min();
  constexpr auto hi = std::numeric_limits<T>::max();
  bool ok = false;
  if (j->is_number_unsigned()) {
    uint64_t u = j->get<uint64_t>();
    if (u <= static_cast<uint64_t>(hi)) {
      v = static_cast<T>(u);
      ok = true;
    }
  } else if (j->is_number_integer()) {
    int64_t i = j->get<int64_t>();
    if ((lo == 0 && i >= 0) || (lo != 0 && i >= static_cast<int64_t>(lo))) {
      // Negative values skip the upper check: cast to uint64_t, -1 would become a huge number and
      // fail it.
      if (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(hi)) {
        v = static_cast<T>(i);
        ok = true;
      }
    }
  }
  if (!ok)
    Report(p, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
}

void JsonFieldReader::Visit(const char* name, int32_t& v, uint32_t flags) {
  ReadInteger(name, v, flags);
}
void JsonFieldReader::Visit(const char* name, int64_t& v, uint32_t flags) {
  ReadInteger(name, v, flags);
}
void JsonFieldReader::Visit(const char* name, uint32_t& v, uint32_t flags) {
  ReadInteger(name, v, flags);
}

template <class T>
void JsonFieldReader::ReadFloat(const char* name, T& v, uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  if (!j) return;
  // Whole numbers count as well, so 3 is accepted for a float field.
  if (j->is_number()) {
    double d = j->get<double>();
    if constexpr (std::is_same_v<T, float>) {
      // Halfway between the largest float and the next power of two: from here on a double
      // rounds to infinity, and converting it is not defined.
      const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
      if (std::fabs(d) >= limit) {
        Report(p, "number out of range for a float");
        return;
      }
    }
    v = static_cast<T>(d);
    return;
  }
  T special{};
  if (j->is_string() && NonFiniteFromText(j->get<std::string>(), special)) {
    v = special;
    return;
  }
  Report(p, "expected a number");
}

void JsonFieldReader::Visit(const char* name, float& v, uint32_t flags) {
  ReadFloat(name, v, flags);
}
void JsonFieldReader::Visit(const char* name, double& v, uint32_t flags) {
  ReadFloat(name, v, flags);
}

void JsonFieldReader::Visit(const char* name, std::string& v, uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  if (!j) return;
  if (j->is_string())
    v = j->get<std::string>();
  else
    Report(p, "expected a string");
}

void JsonFieldReader::VisitEnum(const char* name, int& v, const EnumInfo& info, uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  if (!j) return;
  // Enums are read by member name only; a number is refused even if a member has that value.
  if (j->is_string() && info.ValueOf(j->get<std::string>(), v)) return;
  std::string names;
  for (auto& m : info.members) names += (names.empty() ? "" : ", ") + m.first;
  Report(p, "expected one of " + names);
}

void JsonFieldReader::VisitRef(const char* name, Object*& target, const std::type_info& expected,
                               uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  if (!j) return;
  // Noted before the value is decoded, so that a caller who then rejects the target through Error
  // gets the expected type added to the message.
  lastRefPointer_ = p;
  lastRefExpected_ = &expected;
  if (j->is_null()) {
    target = nullptr;
    return;
  }
  if (!options_.refs) {
    Report(p, "references to game objects can't be made here; use null");
    return;
  }
  std::string error;
  // Failure shows in `error`, not in the result: a null with no error is a valid answer, as for a
  // target that no longer exists.
  Object* found = options_.refs->Decode(*j, expected, error);
  if (!error.empty()) {
    Report(p, error);
    return;
  }
  target = found;
}

void JsonFieldReader::VisitAsset(const char* name, std::shared_ptr<Asset>& asset,
                                 const std::type_info& expected, uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  if (!j) return;
  lastRefPointer_ = p;
  lastRefExpected_ = &expected;
  if (j->is_null()) {
    asset = nullptr;
    return;
  }
  switch (options_.assets) {
    case AssetRefs::Table: {
      const auto* table = options_.assetTable;
      // Only an unsigned number below the table size is an index: with 3 assets, 0 to 2 pass,
      // while 3, -1 or a path is reported.
      if (table && j->is_number_unsigned() && j->get<uint64_t>() < table->size()) {
        asset = (*table)[j->get<size_t>()];
        return;
      }
      Report(p, "expected an asset index");
      return;
    }
    case AssetRefs::Defer:
      // The asset is not loaded or looked up, so a wrong path passes unnoticed in this mode.
      if (!j->is_string()) Report(p, "expected an asset path or null");
      return;
    case AssetRefs::Load: {
      if (!j->is_string()) {
        Report(p, "expected an asset path or null");
        return;
      }
      const std::string path = j->get<std::string>();
      AssetLoadResult r = AssetDatabase::TryLoad(path);
      if (!r.asset) {
        const std::string message = "bad asset reference (" + FirstLine(r.error) + ")";
        // With the option set, a missing "sword.png" goes to mediaFailures_ and the record still
        // counts as good; a missing ".json" asset remains an error.
        if (options_.tolerateMissingMedia && IsMediaPath(path))
          mediaFailures_.push_back(JsonPath::Message(options_.file, p, message));
        else
          Report(p, message);
        return;
      }
      asset = std::move(r.asset);
      return;
    }
  }
}

bool JsonFieldReader::BeginObject(const char* name, uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  // No frame is pushed when this returns false, so EndObject belongs only after true; otherwise it
  // would close the enclosing object.
  if (!j) return false;
  if (!j->is_object()) {
    Report(p, "expected an object");
    return false;
  }
  Frame f;
  f.node = j;
  f.pointer = std::move(p);
  frames_.push_back(std::move(f));
  return true;
}

void JsonFieldReader::EndObject() {
  // The outermost frame stays, because Finish still has to check it.
  if (frames_.size() <= 1) return;
  ReportUnclaimed(frames_.back());
  frames_.pop_back();
}

// Pushes a frame in every case, so EndList always has one to pop. The result is how many elements
// to visit: for a field holding 3, a JSON list of 5 gives 5, while a missing key or a value of the
// wrong kind gives 3, whose visits find no node and change nothing.
size_t JsonFieldReader::BeginList(const char* name, size_t size, uint32_t flags) {
  std::string p;
  const json* j = Value(name, flags, p);
  Frame f;
  f.pointer = p;
  size_t count = size;  // absent: the elements keep their defaults and visits read nothing
  if (j && !j->is_array()) {
    Report(p, "expected a list");
  } else if (j) {
    f.node = j;
    count = j->size();
  }
  frames_.push_back(std::move(f));
  return count;
}

void JsonFieldReader::EndList() {
  if (frames_.size() > 1) frames_.pop_back();
}

void JsonFieldReader::Error(const char* name, const std::string& message) {
  std::string p = PointerOf(name);
  std::string text = message;
  // The pointers must match, or an error on another field would name the type of an earlier
  // reference.
  if (lastRefExpected_ && p == lastRefPointer_)
    text += " (expected " + TypeLabel(*lastRefExpected_) + ")";
  Report(p, text);
}

}  // namespace engine
