// The entity store over the embedded document database "Orlune.db".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/IEntity.h"
#include "framework/IEntityInternal.h"

struct sqlite3;

namespace engine {
class FileLayer;
}  // namespace engine

namespace game {

class IPersist;

/// Keeps small records in the SQLite database "Orlune.db" of the data folder, one table per
/// record class (an id and the JSON document), through bound parameters only. The database is
/// worked on in memory and every write replaces the file whole (engine::SaveFolder::WriteWhole),
/// so a crash or a full disk leaves the old file or the new one. A file that can't be opened or
/// fails its integrity check is logged, moved aside and replaced by a fresh database, so the
/// store (and the main-menu window that reads it) keeps working. Registered with persistence by
/// PersistProvider; owned by the service core for the life of the process.
class EntityManager final : public IEntity, public IEntityInternal {
 public:
  static constexpr const char* kFileName = "Orlune.db";

  /// `files` is where the database file goes (null: the real disk); it must outlive the store.
  explicit EntityManager(engine::FileLayer* files = nullptr);
  ~EntityManager() override;

  /// Takes persistence from the main core and opens the database (see the class comment).
  /// Reports no error unless there is no data folder at all.
  engine::Task<engine::StepResult> Start() override;
  /// Closes the database.
  void Quit() override;

 protected:
  std::shared_ptr<IBaseEntity> Cached(const std::string& key) override;
  void Cache(const std::string& key, std::shared_ptr<IBaseEntity> record) override;
  std::optional<nlohmann::json> Find(const std::string& collection, int32_t id) override;
  void Upsert(const std::string& collection, int32_t id, const nlohmann::json& doc) override;

 private:
  void Open();
  // Loads the file's bytes into a database in memory; false when they are not a sound one.
  bool LoadBytes(const std::string& bytes, std::string& why);
  void Commit();
  void RequireOpen() const;

  engine::FileLayer* m_files;
  IPersist* _persist = nullptr;
  std::map<std::string, std::shared_ptr<IBaseEntity>> _cache;
  sqlite3* _liteDatabase = nullptr;
  std::string m_folder;
};

}  // namespace game
