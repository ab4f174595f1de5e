/*
 * Saves JSON values under identifiers and loads them back, from a preferences store when
 * m_preferences is set and from files otherwise. A save or load first settles its options in
 * Resolve, then turns the identifier into one location, which serves as file path or preferences
 * key. With encoding on, the serialized bytes pass through Base64 and then the encoder, and
 * loading undoes these steps in reverse. Saves also note what they wrote in a list under
 * kWrittenList, and DeleteAll works from that list, so files and preferences that others put in
 * the same place stay.
 */
#include "framework/PersistManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/FileLayer.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFolder.h"
#include "framework/DataConverter.h"
#include "framework/FrameworkSettings.h"
#include "framework/IEncoder.h"
#include "framework/ISerializer.h"
#include "framework/JsonSerializer.h"
#include "framework/SimpleEncoder.h"

namespace fs = std::filesystem;

namespace game {

// A locked list of callbacks in the order they were added. Ids count up from 1 and are not given
// out again after a removal. Removing an unknown id does nothing.
struct PersistManager::Handlers {
  std::mutex lock;
  int next = 1;
  std::vector<std::pair<HandlerId, Handler>> list;

  HandlerId Add(Handler h) {
    std::lock_guard<std::mutex> g(lock);
    list.emplace_back(next, std::move(h));
    return next++;
  }
  void Remove(HandlerId id) {
    std::lock_guard<std::mutex> g(lock);
    std::erase_if(list, [id](const auto& e) { return e.first == id; });
  }
  // Returns copies so that the callbacks run with the lock released: a handler may add or remove
  // handlers, itself included, without a deadlock. Such a change counts from the next announcement
  // on.
  std::vector<Handler> Snapshot() {
    std::lock_guard<std::mutex> g(lock);
    std::vector<Handler> out;
    for (auto& e : list) out.push_back(e.second);
    return out;
  }
};

namespace {

// An empty identifier would otherwise become the base folder plus "/", which is a folder and not a
// file.
void RequireIdentifier(const std::string& identifier) {
  if (identifier.empty()) throw PersistError("identifier: an empty identifier names no file");
}

}  // namespace

// Null selects the disk. A layer passed in must outlive the manager, which keeps only the pointer.
PersistManager::PersistManager(engine::FileLayer* files)
    : m_files(files ? files : &engine::FileLayer::Disk()),
      m_OnSaved(std::make_unique<Handlers>()),
      m_OnLoaded(std::make_unique<Handlers>()) {}

// Defaulted here, where Handlers is a complete type, as the unique_ptr members need.
PersistManager::~PersistManager() = default;

IPersist::HandlerId PersistManager::AddOnSaved(Handler handler) {
  return m_OnSaved->Add(std::move(handler));
}
void PersistManager::RemoveOnSaved(HandlerId id) { m_OnSaved->Remove(id); }
IPersist::HandlerId PersistManager::AddOnLoaded(Handler handler) {
  return m_OnLoaded->Add(std::move(handler));
}
void PersistManager::RemoveOnLoaded(HandlerId id) { m_OnLoaded->Remove(id); }

// Made on first use, so setting a null serializer brings the JSON one back at the next call.
// Encoder works the same way with SimpleEncoder.
std::shared_ptr<ISerializer> PersistManager::Serializer() {
  if (!m_Serializer) m_Serializer = std::make_shared<JsonSerializer>();
  return m_Serializer;
}
void PersistManager::SetSerializer(std::shared_ptr<ISerializer> serializer) {
  m_Serializer = std::move(serializer);
}
std::shared_ptr<IEncoder> PersistManager::Encoder() {
  if (!m_Encoder) m_Encoder = std::make_shared<SimpleEncoder>();
  return m_Encoder;
}
void PersistManager::SetEncoder(std::shared_ptr<IEncoder> encoder) {
  m_Encoder = std::move(encoder);
}
// An empty encoding stands for "utf-8", so setting an empty one restores the default.
std::string PersistManager::DefaultEncoding() {
  if (m_Encoding.empty()) m_Encoding = "utf-8";
  return m_Encoding;
}
void PersistManager::SetDefaultEncoding(std::string encoding) { m_Encoding = std::move(encoding); }
void PersistManager::SetEncodePassword(std::string password) {
  m_EncodePassword = std::move(password);
}

bool PersistManager::IsFilePath(const std::string& text) const {
  std::error_code ec;
  fs::path p(text);
  if (!p.is_absolute()) return false;
  fs::path full = fs::absolute(p, ec);
  return !ec && !full.empty();
}

// DataPath gives the content folder, any other value the data folder. An empty folder is refused
// because "" + "/" + identifier would point at the root of the file system.
std::string PersistManager::BaseFolder(SavePath savePath) const {
  if (!engine::Engine::Exists()) throw PersistError("no engine runs, so there is no data folder");
  const engine::EngineOptions& o = engine::Engine::Get().options();
  const std::string& folder = savePath == SavePath::DataPath ? o.contentDir : o.dataDir;
  if (folder.empty()) throw PersistError("the engine has no folder for this save path");
  return folder;
}

// An absolute path is used unchanged, whatever savePath says. Anything else goes under the base
// folder: with base "/data", "slot/a.json" becomes "/data/slot/a.json".
std::string PersistManager::Location(const std::string& identifier, SavePath savePath) const {
  if (IsFilePath(identifier)) return identifier;
  return BaseFolder(savePath) + "/" + identifier;
}

// SaveFolder works on names inside one folder, so "/data/slot/a.json" is split into "/data/slot"
// and "a.json".
std::pair<engine::SaveFolder, std::string> PersistManager::Split(
    const std::string& location) const {
  fs::path p(location);
  return {engine::SaveFolder(p.parent_path().string(), *m_files), p.filename().string()};
}

// What the call sets wins over what the manager holds; for the password the framework settings
// come last. Without needEncoder the encoder stays null unless the call brought one, so a plain
// save does not create the default encoder.
PersistUsed PersistManager::Resolve(const PersistOptions& options, bool needEncoder) {
  PersistUsed used;
  used.encode = options.encode.value_or(m_Encode);
  used.password = options.password.value_or(
      m_EncodePassword.value_or(FrameworkSettings::Current().encodePassword));
  used.serializer = options.serializer ? options.serializer : Serializer();
  used.encoder = options.encoder ? options.encoder : (needEncoder ? Encoder() : nullptr);
  used.encoding = options.encoding.value_or(DefaultEncoding());
  // Catches an encoding that the call set, but set to empty.
  if (used.encoding.empty()) used.encoding = DefaultEncoding();
  used.savePath = options.savePath.value_or(m_SavePath);
  return used;
}

std::vector<std::string> PersistManager::ReadWritten(const engine::SaveFolder& folder) const {
  std::vector<std::string> names;
  std::optional<std::string> text = folder.ReadWhole(kWrittenList);
  if (!text) return names;
  // With exceptions off, unreadable text parses to a discarded value, which the array check below
  // then turns away.
  nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array()) {
    // Without the list nothing can be removed safely; the names written from now on are kept.
    engine::Log::Warn("PersistManager: the list of written files in '" + folder.root() +
                      "' is damaged; it starts afresh");
    return names;
  }
  for (const nlohmann::json& n : list)
    if (n.is_string()) names.push_back(n.get<std::string>());
  return names;
}

// This list holds full locations, where the one in a folder holds names relative to that folder.
// Text that is not an array counts as an empty list.
std::vector<std::string> PersistManager::ReadWrittenPreferences() const {
  std::vector<std::string> names;
  nlohmann::json list =
      nlohmann::json::parse(m_preferences->GetString(kWrittenList), nullptr, false);
  if (list.is_array())
    for (const nlohmann::json& n : list)
      if (n.is_string()) names.push_back(n.get<std::string>());
  return names;
}

void PersistManager::SavePreferences(const std::string& identifier, const char* what) {
  if (!m_preferences->Save())
    throw PersistError("'" + identifier + "' was not " + what +
                       ": the preferences could not be written");
}

void PersistManager::NoteWritten(const std::string& location, const std::string& identifier,
                                 SavePath path) {
  if (m_preferences) {
    std::vector<std::string> names = ReadWrittenPreferences();
    // A location already listed is not added again, so repeated saves don't lengthen the list.
    if (std::find(names.begin(), names.end(), location) != names.end()) return;
    names.push_back(location);
    m_preferences->SetString(kWrittenList, nlohmann::json(names).dump());
    return;
  }
  const std::string base = BaseFolder(path);
  std::string name = identifier;
  if (IsFilePath(identifier)) {
    // With base "/data", "/data/slot/a.json" gives "slot/a.json" and is listed. "/other/a.json"
    // gives "../other/a.json", whose first part is "..", so it is left out. The result is empty
    // when no relative path exists, as between two drives.
    fs::path rel = fs::path(location).lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return;  // outside the base folder
    // Forward slashes on every platform, to match the "/" with which DeleteAll joins the names
    // again.
    name = rel.generic_string();
  }
  engine::SaveFolder folder(base, *m_files);
  std::vector<std::string> names = ReadWritten(folder);
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  names.push_back(name);
  folder.WriteWhole(kWrittenList, nlohmann::json(names).dump());
}

// Runs the single callback first, then the added handlers in order. An exception from one of them
// skips the rest and reaches the caller, although the save or load itself is already done.
void PersistManager::Announce(Handlers& list, const Handler& single, const nlohmann::json& object,
                              const std::string& identifier, const PersistUsed& used) {
  if (single) single(object, identifier, used);
  for (const Handler& h : list.Snapshot()) h(object, identifier, used);
}

// Serializes, encodes if asked, stores, then announces. The handlers get the value as passed in,
// not the stored bytes, and run only once the write has succeeded.
void PersistManager::SaveJson(const std::string& identifier, const nlohmann::json& value,
                              const PersistOptions& options) {
  RequireIdentifier(identifier);
  PersistUsed used = Resolve(options, options.encode.value_or(m_Encode));
  const std::string location = Location(identifier, used.savePath);
  std::string bytes;
  try {
    // Everything is made in memory first: a failure here leaves the old file as it was.
    bytes = used.serializer->Serialize(value, used.encoding);
    if (used.encode) {
      if (!used.encoder) throw std::runtime_error("encoding is on but there is no encoder");
      // Base64 comes first so that the encoder gets plain ASCII text whatever bytes the serializer
      // made.
      bytes = used.encoder->Encode(
          DataConverter::ToBase64(std::vector<uint8_t>(bytes.begin(), bytes.end())), used.password);
    }
  } catch (const std::exception& e) {
    throw PersistError("'" + identifier + "' was not saved: " + e.what());
  }
  if (m_preferences) {
    // Enciphered text is text already; plain bytes are kept as the text they spell.
    NoteWritten(location, identifier, used.savePath);
    m_preferences->SetString(location, bytes);
    // One Save covers both the list entry and the value set above.
    SavePreferences(identifier, "saved");
    Announce(*m_OnSaved, SaveCallback, value, identifier, used);
    return;
  }
  try {
    auto [folder, name] = Split(location);
    // An identifier may name subfolders, so the file's own folder is created before anything is
    // written.
    if (engine::FileStatus made = m_files->CreateFolders(folder.root()); !made)
      throw PersistError("'" + identifier + "' was not saved: " + made.message);
    // Listed before the file is written: a write that fails can leave a listed name without a
    // file, but not a new file under the base folder that DeleteAll would miss.
    NoteWritten(location, identifier, used.savePath);
    folder.WriteWhole(name, bytes);
  } catch (const engine::SaveError& e) {
    throw PersistError("'" + identifier + "' was not saved: " + e.what());
  }
  Announce(*m_OnSaved, SaveCallback, value, identifier, used);
}

// A missing identifier gives nullopt and a warning, while data that can't be read throws, so
// callers can tell the two apart. The options must match those of the save: encoding, password and
// text encoding are taken from them and not detected from the data. The load handlers are not
// called here; AnnounceLoaded does that.
std::optional<nlohmann::json> PersistManager::LoadJson(const std::string& identifier,
                                                       const PersistOptions& options) {
  RequireIdentifier(identifier);
  PersistUsed used = Resolve(options, options.encode.value_or(m_Encode));
  const std::string location = Location(identifier, used.savePath);
  if (!(m_preferences ? m_preferences->HasKey(location) : m_files->Exists(location))) {
    engine::Log::Warn("The specified identifier (" + identifier +
                      ") does not exists. please use Exists () to check for existent before "
                      "calling Load.\nreturning the default(T) instance.");
    return std::nullopt;
  }
  try {
    std::optional<std::string> bytes;
    if (m_preferences) {
      bytes = m_preferences->GetString(location);
    } else {
      auto [folder, name] = Split(location);
      bytes = folder.ReadWhole(name);
    }
    // Covers a read that finds nothing although the check above did, for example when the file was
    // removed in between.
    if (!bytes) return std::nullopt;
    if (used.encode) {
      if (!used.encoder) throw std::runtime_error("encoding is on but there is no encoder");
      std::vector<uint8_t> plain;
      // Deciphers first, then undoes Base64. A wrong password can give text that is not Base64,
      // which is reported as an error instead of reaching the serializer.
      if (!DataConverter::FromBase64(used.encoder->Decode(*bytes, used.password), plain))
        throw std::runtime_error("the deciphered text is not Base64");
      bytes = std::string(plain.begin(), plain.end());
    }
    return used.serializer->Deserialize(*bytes, used.encoding);
  } catch (const std::exception& e) {
    throw PersistError("'" + identifier + "' can't be read: " + e.what());
  }
}

// Resolves the options afresh, so pass the same ones as to LoadJson if the handlers are to see
// what the load used.
void PersistManager::AnnounceLoaded(const nlohmann::json& result, const std::string& identifier,
                                    const PersistOptions& options) {
  PersistUsed used = Resolve(options, options.encode.value_or(m_Encode));
  Announce(*m_OnLoaded, LoadCallback, result, identifier, used);
}

bool PersistManager::Exists(const std::string& identifier, std::optional<SavePath> savePath) {
  RequireIdentifier(identifier);
  const std::string location = Location(identifier, savePath.value_or(m_SavePath));
  return m_preferences ? m_preferences->HasKey(location) : m_files->Exists(location);
}

// Deleting something that does not exist is no error. The entry in the written list stays, so that
// list may name files that are gone.
void PersistManager::Delete(const std::string& identifier, std::optional<SavePath> savePath) {
  RequireIdentifier(identifier);
  const std::string location = Location(identifier, savePath.value_or(m_SavePath));
  if (m_preferences) {
    if (!m_preferences->HasKey(location)) return;
    m_preferences->DeleteKey(location);
    SavePreferences(identifier, "deleted");
    return;
  }
  if (!m_files->Exists(location)) return;
  try {
    auto [folder, name] = Split(location);
    folder.Delete(name);
  } catch (const engine::SaveError& e) {
    throw PersistError("'" + identifier + "' was not deleted: " + e.what());
  }
}

// Returns the full location of the copy set aside: a path for files, a key for preferences.
std::string PersistManager::MoveAside(const std::string& identifier,
                                      std::optional<SavePath> savePath) {
  RequireIdentifier(identifier);
  const std::string location = Location(identifier, savePath.value_or(m_SavePath));
  if (m_preferences) {
    // The damaged text stays under "<location>.damaged" (over an older copy) for a look.
    const std::string aside = location + ".damaged";
    m_preferences->SetString(aside, m_preferences->GetString(location));
    m_preferences->DeleteKey(location);
    SavePreferences(identifier, "moved aside");
    return aside;
  }
  try {
    auto [folder, name] = Split(location);
    return folder.root() + "/" + folder.MoveAside(name, engine::SaveFolder::Clock::now());
  } catch (const engine::SaveError& e) {
    throw PersistError("'" + identifier + "' was not moved aside: " + e.what());
  }
}

void PersistManager::DeleteAll(std::optional<SavePath> savePath) {
  if (m_preferences) {
    // The store also holds the game's own preferences: only what this service wrote goes, in
    // the base folder of the save path asked for.
    const std::string base = BaseFolder(savePath.value_or(m_SavePath)) + "/";
    std::vector<std::string> kept;
    for (const std::string& location : ReadWrittenPreferences()) {
      // The "/" at the end of `base` matters: without it "/data" would also match "/data2/a.json".
      // Locations under another base folder stay listed for a later call.
      if (location.starts_with(base))
        m_preferences->DeleteKey(location);
      else
        kept.push_back(location);
    }
    if (kept.empty())
      m_preferences->DeleteKey(kWrittenList);
    else
      m_preferences->SetString(kWrittenList, nlohmann::json(kept).dump());
    SavePreferences("every identifier", "deleted");
    return;
  }
  engine::SaveFolder folder(BaseFolder(savePath.value_or(m_SavePath)), *m_files);
  try {
    for (const std::string& name : ReadWritten(folder)) {
      const std::string location = folder.root() + "/" + name;
      // A listed name may hold subfolders, as "slot/a.json" does, so each one is split again to
      // reach its own folder.
      auto [inner, file] = Split(location);
      inner.Delete(file);
    }
    // The list goes last: if a deletion above throws, it is still there and a second call can
    // carry on from it.
    folder.Delete(kWrittenList);
  } catch (const engine::SaveError& e) {
    throw PersistError(std::string("not everything was deleted: ") + e.what());
  }
}

void PersistManager::Clear(std::optional<SavePath> savePath) { DeleteAll(savePath); }

std::vector<std::string> PersistManager::GetFiles(const std::string& identifier,
                                                  std::optional<SavePath> savePath) {
  if (m_preferences) return {};  // preferences have no folders
  SavePath path = savePath.value_or(m_SavePath);
  // Here an empty identifier is allowed and means the base folder itself. A folder that can't be
  // listed gives an empty result, not an error.
  const std::string location = identifier.empty() ? BaseFolder(path) : Location(identifier, path);
  std::vector<std::string> names;
  if (!m_files->List(location, names)) return {};
  // The list of written files is the service's own record, so callers don't see it.
  std::erase(names, std::string(kWrittenList));
  return names;
}

std::vector<std::string> PersistManager::GetDirectories(const std::string& identifier,
                                                        std::optional<SavePath> savePath) {
  // The file layer knows files only; folders are read from the disk itself.
  if (m_preferences) return {};
  SavePath path = savePath.value_or(m_SavePath);
  const std::string location = identifier.empty() ? BaseFolder(path) : Location(identifier, path);
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that is missing or can't be opened gives no entries instead of
  // an exception.
  for (const fs::directory_entry& e : fs::directory_iterator(location, ec))
    if (e.is_directory(ec)) names.push_back(e.path().filename().string());
  // The order in which a directory is read is unspecified, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

engine::Task<engine::StepResult> PersistManager::Start() { co_return std::nullopt; }

// Nothing is left to flush, since each save is written before its call returns.
void PersistManager::Quit() {}

}  // namespace game
