// The framework's key/value persistence service.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/IPersist.h"
#include "framework/IPersistInternal.h"

namespace engine {
class FileLayer;
class Preferences;
class SaveFolder;
}  // namespace engine

namespace game {

/// Stores one object per identifier ("ExtraEntity" for the framework settings record) in a file
/// of the data folder (or, for DataPath, the content folder), or at the identifier itself when
/// it is a full path. The object is serialized (and enciphered) in memory and the file replaced
/// whole (engine::SaveFolder::WriteWhole), so a crash or a full disk never leaves half a file.
/// Every name it writes is listed in the base folder's ".persist-written", which DeleteAll and
/// Clear go by: the data folder also holds the run saves, settings and the database, which are
/// not this service's to remove. On a platform without file access (see UsePreferencesOnly) each
/// object is a text preference named by its location instead, and the service's own list of
/// what it wrote is the preference ".persist-written". Created and owned by the service core
/// through PersistProvider, for the life of the process. Main thread only.
class PersistManager final : public IPersist, public IPersistInternal {
 public:
  /// The list of what this service wrote, in each base folder.
  static constexpr const char* kWrittenList = ".persist-written";

  /// `files` is where the files go (null: the real disk); it must outlive the service.
  explicit PersistManager(engine::FileLayer* files = nullptr);
  ~PersistManager() override;

  HandlerId AddOnSaved(Handler handler) override;
  void RemoveOnSaved(HandlerId id) override;
  HandlerId AddOnLoaded(Handler handler) override;
  void RemoveOnLoaded(HandlerId id) override;
  /// Called before the notifications.
  Handler SaveCallback;
  Handler LoadCallback;

  std::shared_ptr<ISerializer> Serializer() override;
  void SetSerializer(std::shared_ptr<ISerializer> serializer) override;
  std::shared_ptr<IEncoder> Encoder() override;
  void SetEncoder(std::shared_ptr<IEncoder> encoder) override;
  std::string DefaultEncoding() override;
  void SetDefaultEncoding(std::string encoding) override;
  bool Encode() const override { return m_Encode; }
  void SetEncode(bool encode) override { m_Encode = encode; }
  SavePath GetSavePath() const override { return m_SavePath; }
  void SetSavePath(SavePath path) override { m_SavePath = path; }
  /// Until set, the pass phrase is the framework setting's (FrameworkSettings::encodePassword).
  void SetEncodePassword(std::string password) override;
  bool LogError() const override { return m_LogError; }
  void SetLogError(bool logError) override { m_LogError = logError; }

  bool Exists(const std::string& identifier,
              std::optional<SavePath> savePath = std::nullopt) override;
  void Delete(const std::string& identifier,
              std::optional<SavePath> savePath = std::nullopt) override;
  std::string MoveAside(const std::string& identifier,
                        std::optional<SavePath> savePath = std::nullopt) override;
  void DeleteAll(std::optional<SavePath> savePath = std::nullopt) override;
  void Clear(std::optional<SavePath> savePath = std::nullopt) override;
  std::vector<std::string> GetFiles(const std::string& identifier = "",
                                    std::optional<SavePath> savePath = std::nullopt) override;
  std::vector<std::string> GetDirectories(const std::string& identifier = "",
                                          std::optional<SavePath> savePath = std::nullopt) override;
  /// True: every platform this game builds for writes files, unless UsePreferencesOnly was called.
  bool IOSupported() const override { return m_preferences == nullptr; }
  /// Behaves from now on as on a platform without file access: objects are stored as
  /// preferences of `store` (which must outlive the service), and the store is saved after each
  /// change. The game never needs it; it keeps that path working.
  void UsePreferencesOnly(engine::Preferences& store) { m_preferences = &store; }
  bool IsFilePath(const std::string& text) const override;

  /// Where an identifier is stored: a full path, unchanged, or base folder + "/" + identifier.
  std::string Location(const std::string& identifier, SavePath savePath) const;
  /// The base folder of a save path. Throws PersistError when no engine runs.
  std::string BaseFolder(SavePath savePath) const;

  engine::Task<engine::StepResult> Start() override;
  void Quit() override;

 protected:
  void SaveJson(const std::string& identifier, const nlohmann::json& value,
                const PersistOptions& options) override;
  std::optional<nlohmann::json> LoadJson(const std::string& identifier,
                                         const PersistOptions& options) override;
  void AnnounceLoaded(const nlohmann::json& result, const std::string& identifier,
                      const PersistOptions& options) override;

 private:
  struct Handlers;
  PersistUsed Resolve(const PersistOptions& options, bool needEncoder);
  // The folder and file name of a location.
  std::pair<engine::SaveFolder, std::string> Split(const std::string& location) const;
  std::vector<std::string> ReadWritten(const engine::SaveFolder& folder) const;
  // Adds `name` to the folder's list when the location lies in a base folder.
  void NoteWritten(const std::string& location, const std::string& identifier, SavePath path);
  // The preference path of NoteWritten, DeleteAll and saving the store.
  std::vector<std::string> ReadWrittenPreferences() const;
  void SavePreferences(const std::string& identifier, const char* what);
  void Announce(Handlers& list, const Handler& single, const nlohmann::json& object,
                const std::string& identifier, const PersistUsed& used);

  engine::FileLayer* m_files;
  engine::Preferences* m_preferences = nullptr;
  std::unique_ptr<Handlers> m_OnSaved;
  std::unique_ptr<Handlers> m_OnLoaded;
  std::shared_ptr<ISerializer> m_Serializer;
  std::shared_ptr<IEncoder> m_Encoder;
  std::string m_Encoding = "utf-8";
  bool m_Encode = false;
  SavePath m_SavePath = SavePath::PersistentDataPath;
  std::optional<std::string> m_EncodePassword;
  bool m_LogError = false;
};

}  // namespace game
