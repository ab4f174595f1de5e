/*
 * Keeps one save file in memory as a JSON object of [kind, value] entries and moves it to and from
 * disk whole. Loading runs ReadWhole, SaveFormat::Unwrap and ParseBody, which checks each entry
 * before the document is taken over; Commit runs Serialize, SaveFormat::Wrap and WriteWhole. In
 * between, reads go through Find and writes through Put, which handle the kind names, while
 * SaveCodec converts the values. Maps take the same way, by a pair of key and value columns.
 */
#include "engine/save/SaveFile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/save/SaveCodec.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFormat.h"

namespace engine {
namespace {

// Never returns, so the code after a call can count on the tested condition.
[[noreturn]] void Damaged(const std::string& label, const std::string& why) {
  throw SaveError(SaveError::Kind::Damaged, label + ": damaged save file: " + why);
}

/// Whether JSON text nests deeper than `limit` arrays and objects. Run before parsing, so that a
/// hostile file can't make the parser or a later dump recurse without bound.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Exactly `limit` levels pass: with 512, the 513th open bracket is the first to be refused.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

SaveJson ParseBody(std::string_view body, const std::string& label) {
  if (NestsDeeperThan(body, SaveFile::kMaxDepth))
    Damaged(label,
            "its content nests more than " + std::to_string(SaveFile::kMaxDepth) + " levels deep");
  // With exceptions off, a syntax error comes back as a discarded value, which the next line turns
  // into a SaveError.
  SaveJson doc = SaveJson::parse(body, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) Damaged(label, "its content is not valid JSON");
  if (!doc.is_object()) Damaged(label, "its content is not an object of keys");
  for (const auto& [key, entry] : doc.items()) {
    // Find and KindOf index entries without checking them and rely on this shape, which Put builds
    // as well.
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string())
      Damaged(label, "key '" + key + "' is not a [kind, value] pair");
    const auto& kind = entry[0].get_ref<const std::string&>();
    if (!ValidSaveValue(kind, entry[1]))
      Damaged(label, "key '" + key + "' does not hold a value of kind '" + kind + "'");
  }
  return doc;
}

}  // namespace

// The document starts as an empty object, not JSON null: Put takes it as an object_t, and
// ParseBody would refuse a body of "null".
SaveFile::SaveFile(std::optional<SaveFolder> folder, std::string name, std::string label)
    : folder_(std::move(folder)),
      name_(std::move(name)),
      label_(std::move(label)),
      doc_(std::make_unique<SaveJson>(SaveJson::object())) {}

// Defaulted here, where SaveJson is a complete type; the header only has its forward declaration.
// A moved-from file has no document, so it can only be assigned to or destroyed.
SaveFile::SaveFile(SaveFile&&) noexcept = default;
SaveFile& SaveFile::operator=(SaveFile&&) noexcept = default;
SaveFile::~SaveFile() = default;

SaveFile SaveFile::Make(const Settings& settings) {
  SaveFolder folder = settings.folder ? *settings.folder : SaveFolder::Default();
  // Taken while folder is still whole, as the next line moves it away.
  std::string label = folder.PathOf(settings.path);
  return SaveFile(std::move(folder), settings.path, std::move(label));
}

SaveFile SaveFile::Open(const Settings& settings) {
  SaveFile file = Make(settings);
  // Outside the try block: a failure of the read itself passes to the caller without the warning
  // logged below.
  std::optional<std::string> bytes = file.folder_->ReadWhole(file.name_);
  if (!bytes) return file;
  try {
    *file.doc_ = ParseBody(SaveFormat::Unwrap(*bytes, file.label_), file.label_);
  } catch (const SaveError& e) {
    Log::Warn(e.what());
    throw;
  }
  // Set only once the whole body has passed its checks.
  file.existed_ = true;
  return file;
}

SaveFile SaveFile::Create(const Settings& settings) { return Make(settings); }

SaveFile SaveFile::Parse(std::string_view bytes, const std::string& label) {
  SaveFile file(std::nullopt, label, label);
  *file.doc_ = ParseBody(SaveFormat::Unwrap(bytes, label), label);
  file.existed_ = true;
  return file;
}

bool SaveFile::Exists(const Settings& settings) {
  return (settings.folder ? *settings.folder : SaveFolder::Default()).Exists(settings.path);
}

std::optional<SaveFile::Clock::time_point> SaveFile::LastWriteTime(const Settings& settings) {
  return (settings.folder ? *settings.folder : SaveFolder::Default()).LastWriteTime(settings.path);
}

void SaveFile::Delete(const Settings& settings) {
  (settings.folder ? *settings.folder : SaveFolder::Default()).Delete(settings.path);
}

std::string SaveFile::MoveAside(const Settings& settings) {
  return (settings.folder ? *settings.folder : SaveFolder::Default()).MoveAside(settings.path);
}

std::string SaveFile::MoveAside(const Settings& settings, Clock::time_point when) {
  return (settings.folder ? *settings.folder : SaveFolder::Default())
      .MoveAside(settings.path, when);
}

// A key of another kind throws instead of giving null, so it can't be mistaken for an absent one.
// Kinds must match exactly: a value stored as "i32" is not widened for a caller asking for "i64".
// The pointer leads into the document.
const SaveJson* SaveFile::Find(const std::string& key, const std::string& kind) const {
  auto it = doc_->find(key);
  if (it == doc_->end()) return nullptr;
  const auto& held = (*it)[0].get_ref<const std::string&>();
  if (held != kind)
    throw SaveError(SaveError::Kind::WrongType,
                    label_ + ": key '" + key + "' holds " + held + ", not " + kind);
  return &(*it)[1];
}

void SaveFile::Put(const std::string& key, const std::string& kind, SaveJson&& value) {
  SaveJson entry = SaveJson::array();
  entry.push_back(kind);
  entry.push_back(std::move(value));
  auto& keys = doc_->get_ref<SaveJson::object_t&>();
  if (auto it = keys.find(key); it != keys.end()) {
    // The kind is replaced along with the value, so a key may change its kind.
    it->second = std::move(entry);
    return;
  }
  // The keys sit in one vector whose elements can't be moved (their names are const), so a vector
  // growing by itself would copy every value, whole object trees and all. It grows here instead,
  // the values moved.
  if (keys.size() == keys.capacity()) {
    SaveJson::object_t grown;
    // Appending through the vector beneath skips the search for an equal name that
    // object_t::emplace makes; these names are already distinct.
    SaveJson::object_t::Container& room = grown;
    // Room goes from 0 to 16, 32, 64 and so on, so moves stay rare as keys are added.
    room.reserve(std::max<size_t>(16, 2 * keys.capacity()));
    for (auto& [name, held] : keys) room.emplace_back(name, std::move(held));
    // Each moved entry takes its heap array along, so a pointer JsonAt gave out for another key
    // still holds after the growth.
    keys.swap(grown);
  }
  keys.emplace(key, std::move(entry));
}

template <class S>
bool SaveFile::Read(const std::string& key, S& out) const {
  const SaveJson* value = Find(key, SaveCodec<S>::Kind());
  if (!value) return false;
  // Open checked every value, so this fails only for a document changed behind our back.
  if (!SaveCodec<S>::Decode(*value, out)) Damaged(label_, "key '" + key + "' is malformed");
  return true;
}

template <class S>
void SaveFile::Write(const std::string& key, const S& value) {
  // Kind and JSON come from the same codec, so what is written here passes the check on load.
  Put(key, SaveCodec<S>::Kind(), SaveCodec<S>::Encode(value));
}

void SaveFile::SetJson(const std::string& key, const SaveJson& value) {
  // The value is stored as it is; text that is not UTF-8 or too deep a nesting shows up only in
  // Serialize.
  Put(key, "json", SaveJson(value));
}
void SaveFile::SetJson(const std::string& key, SaveJson&& value) {
  Put(key, "json", std::move(value));
}

bool SaveFile::GetJson(const std::string& key, SaveJson& out) const {
  const SaveJson* value = JsonAt(key);
  if (!value) return false;
  out = *value;
  return true;
}

const SaveJson* SaveFile::JsonAt(const std::string& key) const { return Find(key, "json"); }

bool SaveFile::Has(const std::string& key) const { return doc_->contains(key); }

std::string SaveFile::KindOf(const std::string& key) const {
  auto it = doc_->find(key);
  return it == doc_->end() ? std::string() : (*it)[0].get<std::string>();
}

std::vector<std::string> SaveFile::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(doc_->size());
  for (const auto& [key, entry] : doc_->items()) keys.push_back(key);
  return keys;
}

bool SaveFile::Remove(const std::string& key) { return doc_->erase(key) != 0; }

// The folder, label and existed_ stay, so a Commit after this writes a file without keys.
void SaveFile::Clear() { *doc_ = SaveJson::object(); }

std::string SaveFile::Serialize() const {
  std::string body;
  try {
    // dump throws a type_error on text that is not valid UTF-8.
    body = doc_->dump();
  } catch (const SaveJson::type_error&) {
    // Name the key that holds the bad text, for the message.
    for (const auto& [key, entry] : doc_->items()) {
      try {
        (void)entry.dump();
      } catch (const SaveJson::type_error&) {
        throw SaveError(SaveError::Kind::WrongType,
                        label_ + ": key '" + key + "' holds text that is not valid UTF-8");
      }
    }
    // Each entry dumped well by itself, so the bad text must be in a key's name.
    throw SaveError(SaveError::Kind::WrongType, label_ + ": a key is not valid UTF-8");
  }
  // The same test as on load. The outer object and the [kind, value] array count too, so a raw
  // JSON value has 510 of the 512 levels for itself.
  if (NestsDeeperThan(body, kMaxDepth))
    throw SaveError(SaveError::Kind::WrongType, label_ + ": a value nests more than " +
                                                    std::to_string(kMaxDepth) + " levels deep");
  return SaveFormat::Wrap(body);
}

void SaveFile::Commit() {
  if (!folder_)
    throw SaveError(SaveError::Kind::Io,
                    label_ + ": was read from bytes and has no folder to go to");
  // Serialize runs before WriteWhole is entered, so a document that can't be written leaves the
  // file on disk alone.
  folder_->WriteWhole(name_, Serialize());
  existed_ = true;
}

// Defined here so that the header needs no full JSON type; the deleter and NewColumns are out of
// line for the same reason.
struct SaveFile::Columns {
  SaveJson keys;
  SaveJson values;
};

void SaveFile::ColumnsDeleter::operator()(Columns* columns) const { delete columns; }

SaveFile::ColumnsPtr SaveFile::NewColumns() { return ColumnsPtr(new Columns); }

template <class S>
std::string SaveFile::KindName() {
  return SaveCodec<S>::Kind();
}

SaveFile::ColumnsPtr SaveFile::FindMap(const std::string& key, const std::string& keyKind,
                                       const std::string& valueKind) const {
  // The kinds of both columns are in the name: a map stored as "map:str:i32" throws when asked for
  // as "map:str:f32".
  const SaveJson* value = Find(key, "map:" + keyKind + ":" + valueKind);
  if (!value) return nullptr;
  ColumnsPtr columns = NewColumns();
  if (!SplitMapColumns(*value, keyKind == "str", columns->keys, columns->values))
    Damaged(label_, "key '" + key + "' is malformed");
  return columns;
}

// Moves the columns' contents out, so the caller must not use them afterwards.
void SaveFile::PutMap(const std::string& key, const std::string& keyKind,
                      const std::string& valueKind, Columns& columns) {
  Put(key, "map:" + keyKind + ":" + valueKind,
      JoinMapColumns(std::move(columns.keys), std::move(columns.values), keyKind == "str"));
}

// Decodes one column as an ordinary list. The map form of Read then pairs the two lists by index,
// which works because SplitMapColumns fills both in step.
template <class S>
void SaveFile::ReadColumn(const Columns& columns, bool keys, std::vector<S>& out) const {
  if (!SaveCodec<std::vector<S>>::Decode(keys ? columns.keys : columns.values, out))
    Damaged(label_, "a map is malformed");
}

template <class S>
void SaveFile::WriteColumn(Columns& columns, bool keys, const std::vector<S>& in) {
  (keys ? columns.keys : columns.values) = SaveCodec<std::vector<S>>::Encode(in);
}

// Every stored form is built here once; SaveFile.h's templates reach them through these.
#define PD_SAVE_FORM(S)                                          \
  template bool SaveFile::Read<S>(const std::string&, S&) const; \
  template void SaveFile::Write<S>(const std::string&, const S&);
// Each scalar is built alone and as a list, plus the column functions that maps of it need. A type
// missing from PD_SAVE_SCALARS has no Read or Write here to link to.
#define PD_SAVE_SCALAR(S)                                                             \
  PD_SAVE_FORM(S)                                                                     \
  PD_SAVE_FORM(std::vector<S>)                                                        \
  template std::string SaveFile::KindName<S>();                                       \
  template void SaveFile::ReadColumn<S>(const Columns&, bool, std::vector<S>&) const; \
  template void SaveFile::WriteColumn<S>(Columns&, bool, const std::vector<S>&);
PD_SAVE_SCALARS(PD_SAVE_SCALAR)

}  // namespace engine
