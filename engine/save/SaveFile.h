// One save file: typed values under string keys, read whole and committed whole.
//
// File format (version 1). A file is a 20-byte header followed by its body:
//   offset 0   4 bytes  magic "PDSV"
//   offset 4   u16      format version (1)
//   offset 6   u16      flags (0; any other value is refused)
//   offset 8   u64      length of the body in bytes
//   offset 16  u32      CRC-32 of the body (zip/PNG polynomial)
// all little-endian. A file that is shorter or longer than its header says, whose check value does
// not match, or whose version this build does not read is refused as damaged.
//
// The body is UTF-8 JSON: one object whose members are the keys, in the order they were first
// written, each an array [kind, value]:
//   bool                          true / false
//   i8 i16 i32 i64 u8 u16 u32 u64 a whole number within the kind's range
//   f32 f64                       a number that reads back bit for bit; infinities as "inf" and
//                                 "-inf", NaN as "nan:" + its bits in hex ("nan:7fc00000")
//   str                           a string
//   vec2 vec3 color               [x, y], [x, y, z], [r, g, b, a] of f32
//   random                        the generator's state [s0, s1, s2, s3] of u32
//   list:K                        an array of values of the scalar kind K
//   map:str:K                     an object from text to values of kind K
//   map:I:K                       for a whole-number kind I: an array of [key, value] pairs,
//                                 keys rising and each once
//   json                          any JSON value (whole scene objects); the whole body nests at
//                                 most 512 levels deep
// Enumerations are stored as their underlying whole-number kind. A member that is not such an
// array, a value that does not fit its kind or a kind this build does not know is refused as
// damaged, so a file is either read whole or not at all.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/save/SaveFolder.h"
#include "engine/save/SaveValues.h"

namespace engine {

/// The library's default file, which the game's own keys live in.
inline constexpr const char* kDefaultSaveFile = "kvb.sav";

/// Which file a SaveFile is: its settings carry the path only, unless a test picks the folder.
struct SaveSettings {
  /// The file name, relative to the data folder.
  std::string path = kDefaultSaveFile;
  /// Null: the running engine's data folder (SaveFolder::Default()). The file keeps a copy; the
  /// folder's FileLayer must outlive it.
  const SaveFolder* folder = nullptr;
};

/// The values of one file in memory. Open reads the file; Get and Set work on memory only; Commit
/// writes the whole document back as one atomic step (SaveFolder::WriteWhole). Every failure is a
/// SaveError naming the file. A value owned by whoever opened it; nothing is shared between two
/// SaveFiles of the same name, so the last Commit wins. Main thread only.
class SaveFile {
 public:
  using Clock = SaveFolder::Clock;
  static constexpr const char* kDefaultFile = kDefaultSaveFile;
  /// Deeper JSON is refused by Commit and by the load, so that what commits always loads.
  static constexpr int kMaxDepth = 512;

  using Settings = SaveSettings;

  /// Reads the file. An absent file opens empty (existed() is false). Throws SaveError: BadPath
  /// for the name, Damaged for a file that is there but can't be read as a save (the file is left
  /// as it is), Io when the file system refuses.
  static SaveFile Open(const Settings& settings = {});
  /// An empty document for the file, without reading it: its Commit replaces whatever was there.
  static SaveFile Create(const Settings& settings = {});
  /// A document from a whole file's bytes, `label` naming it in errors; throws SaveError(Damaged).
  /// It belongs to no folder and can't be committed.
  static SaveFile Parse(std::string_view bytes, const std::string& label);

  /// The folder queries for one file of the settings' folder (see SaveFolder).
  static bool Exists(const Settings& settings);
  static std::optional<Clock::time_point> LastWriteTime(const Settings& settings);
  static void Delete(const Settings& settings);
  static std::string MoveAside(const Settings& settings);
  static std::string MoveAside(const Settings& settings, Clock::time_point when);

  SaveFile(SaveFile&&) noexcept;
  SaveFile& operator=(SaveFile&&) noexcept;
  ~SaveFile();

  /// The value of a key, or `fallback` when the key is absent. Throws SaveError(WrongType) when
  /// the key holds another kind. T is any SaveStored form, or one with enumerations in it.
  template <class T>
  T Get(const std::string& key, const T& fallback) const {
    static_assert(SaveStored<SaveForm<T>>, "the save library has no kind for this type");
    SaveForm<T> stored;
    if (!Read(key, stored)) return fallback;
    return save_detail::Form<T>::From(stored);
  }
  std::string Get(const std::string& key, const char* fallback) const {
    return Get<std::string>(key, fallback);
  }
  /// Stores a value under a key; a key already present keeps its place in the file.
  template <class T>
  void Set(const std::string& key, const T& value) {
    static_assert(SaveStored<SaveForm<T>>, "the save library has no kind for this type");
    Write(key, save_detail::Form<T>::To(value));
  }
  void Set(const std::string& key, const char* text) { Set(key, std::string(text)); }

  /// The raw JSON slot: any JSON value under a key (kind "json").
  void SetJson(const std::string& key, const nlohmann::ordered_json& value);
  void SetJson(const std::string& key, nlohmann::ordered_json&& value);
  /// False when the key is absent; throws SaveError(WrongType) when it holds another kind.
  bool GetJson(const std::string& key, nlohmann::ordered_json& out) const;
  /// The JSON value of a key without a copy (large object trees), null when absent; valid until
  /// the key is next set or removed. Throws SaveError(WrongType) when it holds another kind.
  const nlohmann::ordered_json* JsonAt(const std::string& key) const;

  bool Has(const std::string& key) const;
  /// The kind a key holds ("i32", "list:str", "json", ...), empty when absent.
  std::string KindOf(const std::string& key) const;
  /// Every key, in file order.
  std::vector<std::string> Keys() const;
  /// Removes a key; false when it was absent.
  bool Remove(const std::string& key);
  void Clear();

  /// Whether the file was there when it was opened (or has been committed since).
  bool existed() const { return existed_; }
  /// The file's full path, as errors name it.
  const std::string& label() const { return label_; }

  /// Writes the document as the file's whole new content. Throws SaveError(Io) when the file
  /// system fails (the old file is then kept, see SaveFolder::WriteWhole), or SaveError(WrongType)
  /// when a text is not valid UTF-8 or a JSON value nests too deep; nothing is written then.
  void Commit();
  /// The bytes Commit writes.
  std::string Serialize() const;

 private:
  SaveFile(std::optional<SaveFolder> folder, std::string name, std::string label);
  static SaveFile Make(const Settings& settings);

  // Scalars and lists are built into SaveFile.cpp, one form each. A map goes through its key
  // and value columns, so that only lists are built and not every pairing of key and value.
  template <class S>
  bool Read(const std::string& key, S& out) const;
  template <class S>
  void Write(const std::string& key, const S& value);
  template <class K, class V>
  bool Read(const std::string& key, std::map<K, V>& out) const {
    ColumnsPtr columns = FindMap(key, KindName<K>(), KindName<V>());
    if (!columns) return false;
    std::vector<K> keys;
    std::vector<V> values;
    ReadColumn(*columns, true, keys);
    ReadColumn(*columns, false, values);
    out.clear();
    for (size_t i = 0; i < keys.size(); ++i)
      out.emplace_hint(out.end(), std::move(keys[i]), std::move(values[i]));
    return true;
  }
  template <class K, class V>
  void Write(const std::string& key, const std::map<K, V>& map) {
    std::vector<K> keys;
    std::vector<V> values;
    keys.reserve(map.size());
    values.reserve(map.size());
    for (const auto& [k, v] : map) {
      keys.push_back(k);
      values.push_back(v);
    }
    ColumnsPtr columns = NewColumns();
    WriteColumn(*columns, true, keys);
    WriteColumn(*columns, false, values);
    PutMap(key, KindName<K>(), KindName<V>(), *columns);
  }

  struct Columns;
  struct ColumnsDeleter {
    void operator()(Columns* columns) const;
  };
  using ColumnsPtr = std::unique_ptr<Columns, ColumnsDeleter>;
  template <class S>
  static std::string KindName();
  static ColumnsPtr NewColumns();
  /// The columns of a map key; null when absent. Throws SaveError(WrongType) for another kind.
  ColumnsPtr FindMap(const std::string& key, const std::string& keyKind,
                     const std::string& valueKind) const;
  void PutMap(const std::string& key, const std::string& keyKind, const std::string& valueKind,
              Columns& columns);
  template <class S>
  void ReadColumn(const Columns& columns, bool keys, std::vector<S>& out) const;
  template <class S>
  static void WriteColumn(Columns& columns, bool keys, const std::vector<S>& in);
  /// The value of a key that must hold `kind`; null when absent.
  const nlohmann::ordered_json* Find(const std::string& key, const std::string& kind) const;
  void Put(const std::string& key, const std::string& kind, nlohmann::ordered_json&& value);

  std::optional<SaveFolder> folder_;
  std::string name_;
  std::string label_;
  std::unique_ptr<nlohmann::ordered_json> doc_;
  bool existed_ = false;
};

}  // namespace engine
