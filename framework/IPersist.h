// The persistence service: one object per identifier, saved to a file of the data folder.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class IEncoder;
class ISerializer;

/// The base folder of an identifier that is not a full path.
enum class SavePath {
  PersistentDataPath = 0,  // the data folder (saves, logs)
  DataPath = 1,            // the app's own data: the content folder
};

/// A save or load that did not happen: a bad identifier, a file that can't be written or read,
/// bytes that are not the object asked for, or a cipher failure. Nothing was announced.
class PersistError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The values a Save or Load is made with. Each one left unset is the service's default (the
/// encoder only when encoding is on).
struct PersistOptions {
  std::optional<bool> encode;
  std::optional<std::string> password;
  std::shared_ptr<ISerializer> serializer;
  std::shared_ptr<IEncoder> encoder;
  std::optional<std::string> encoding;
  std::optional<SavePath> savePath;
};

/// What a Save or Load was made with in the end, handed to the handlers. Handlers must not log
/// it: it holds the pass phrase.
struct PersistUsed {
  bool encode = false;
  std::string password;
  std::shared_ptr<ISerializer> serializer;
  std::shared_ptr<IEncoder> encoder;
  std::string encoding;
  SavePath savePath = SavePath::PersistentDataPath;
};

/// What the program asks of persistence, reached through the service core. An object goes
/// through a serializer into bytes, optionally through the encoder into an enciphered text, and
/// lands in a file under its base folder; each file is replaced whole, so a crash or a full disk
/// leaves the old file or the new one. Objects are given as anything nlohmann::json converts
/// (to_json and from_json beside the type). Main thread only, apart from adding and removing
/// the notifications.
class IPersist {
 public:
  /// The object as saved or as loaded (the value returned to the caller), the identifier as
  /// given, and what was used.
  using Handler = std::function<void(const nlohmann::json& object, const std::string& identifier,
                                     const PersistUsed& used)>;
  using HandlerId = int;

  virtual ~IPersist() = default;

  /// The notifications after each completed save or load (after the single callbacks). Safe
  /// from any thread.
  virtual HandlerId AddOnSaved(Handler handler) = 0;
  virtual void RemoveOnSaved(HandlerId id) = 0;
  virtual HandlerId AddOnLoaded(Handler handler) = 0;
  virtual void RemoveOnLoaded(HandlerId id) = 0;

  virtual std::shared_ptr<ISerializer> Serializer() = 0;
  virtual void SetSerializer(std::shared_ptr<ISerializer> serializer) = 0;
  virtual std::shared_ptr<IEncoder> Encoder() = 0;
  virtual void SetEncoder(std::shared_ptr<IEncoder> encoder) = 0;
  virtual std::string DefaultEncoding() = 0;
  virtual void SetDefaultEncoding(std::string encoding) = 0;
  virtual bool Encode() const = 0;
  virtual void SetEncode(bool encode) = 0;
  virtual SavePath GetSavePath() const = 0;
  virtual void SetSavePath(SavePath path) = 0;
  virtual void SetEncodePassword(std::string password) = 0;
  virtual bool LogError() const = 0;
  virtual void SetLogError(bool logError) = 0;

  /// Writes `value` under `identifier`. Throws PersistError when the identifier is empty, the
  /// serializer or encoder fails or the file can't be written whole: the old file then stays
  /// and no notification is sent.
  template <class T>
  void Save(const std::string& identifier, const T& value, const PersistOptions& options = {}) {
    SaveJson(identifier, nlohmann::json(value), options);
  }

  /// The object saved under `identifier`, or `defaultValue` when nothing is there (logged as a
  /// warning) or the stored value is null. Throws PersistError when the identifier is empty or
  /// the stored bytes can't be read as a T (a damaged file, a wrong pass phrase).
  template <class T>
  T Load(const std::string& identifier, const T& defaultValue = T{},
         const PersistOptions& options = {}) {
    std::optional<nlohmann::json> stored = LoadJson(identifier, options);
    T result = defaultValue;
    if (stored && !stored->is_null()) {
      try {
        result = stored->get<T>();
      } catch (const nlohmann::json::exception& e) {
        throw PersistError("'" + identifier + "' does not hold the record asked for: " + e.what());
      }
    }
    AnnounceLoaded(nlohmann::json(result), identifier, options);
    return result;
  }

  /// A file is at the identifier's location. Throws PersistError for an empty identifier.
  virtual bool Exists(const std::string& identifier,
                      std::optional<SavePath> savePath = std::nullopt) = 0;
  /// Removes the identifier's file when it is there.
  virtual void Delete(const std::string& identifier,
                      std::optional<SavePath> savePath = std::nullopt) = 0;
  /// Moves the identifier's file out of the way, when it can't be read, to
  /// "<identifier>.damaged-<when>" beside it, so that the next save starts afresh and the bytes
  /// stay for a look. Returns the new location. Throws PersistError when the rename fails.
  virtual std::string MoveAside(const std::string& identifier,
                                std::optional<SavePath> savePath = std::nullopt) = 0;
  /// Removes every file this service wrote into the base folder, and nothing else there.
  virtual void DeleteAll(std::optional<SavePath> savePath = std::nullopt) = 0;
  /// The same as DeleteAll.
  virtual void Clear(std::optional<SavePath> savePath = std::nullopt) = 0;
  /// The files (or folders) directly in the identifier's folder; an empty identifier is the base
  /// folder itself; a missing location gives an empty list.
  virtual std::vector<std::string> GetFiles(const std::string& identifier = "",
                                            std::optional<SavePath> savePath = std::nullopt) = 0;
  virtual std::vector<std::string> GetDirectories(
      const std::string& identifier = "", std::optional<SavePath> savePath = std::nullopt) = 0;
  /// Whether files can be written on this platform.
  virtual bool IOSupported() const = 0;
  /// A rooted path that is used as the location unchanged.
  virtual bool IsFilePath(const std::string& text) const = 0;

 protected:
  virtual void SaveJson(const std::string& identifier, const nlohmann::json& value,
                        const PersistOptions& options) = 0;
  /// The stored JSON value, or nullopt when nothing is there.
  virtual std::optional<nlohmann::json> LoadJson(const std::string& identifier,
                                                 const PersistOptions& options) = 0;
  virtual void AnnounceLoaded(const nlohmann::json& result, const std::string& identifier,
                              const PersistOptions& options) = 0;
};

}  // namespace game
