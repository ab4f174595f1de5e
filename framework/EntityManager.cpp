/*
 * Stores JSON documents by collection and id in an in-memory SQLite database that is saved as one
 * file. Start calls Open, which reads the file and lets LoadBytes check it, falling back to an
 * empty database when that fails. Find and Upsert need an open store, validate the collection name
 * and create its table on first use; Upsert then saves through Commit. SQL failures travel as
 * exceptions, which Start turns into a service error. The record cache is a separate map that
 * these database calls do not consult.
 */
#include "framework/EntityManager.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/FileLayer.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFolder.h"
#include "engine/service/ServiceCore.h"
#include "framework/IPersist.h"

namespace game {

namespace {

// Table names come from class names; anything else is refused rather than quoted into SQL.
std::string TableName(const std::string& collection) {
  if (collection.empty()) throw std::runtime_error("a record class without a name");
  // The cast matters because std::isalnum is undefined for negative char values.
  for (char c : collection)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      throw std::runtime_error("'" + collection + "' can't name a collection");
  // Quoted so that an SQL keyword or a name starting with a digit still works as a table name.
  return "\"" + collection + "\"";
}

// Owns one prepared statement and finalizes it on scope exit, also when an exception passes
// through. Copying is disabled because two owners would finalize the same handle. It must end
// before the database is closed, since sqlite3_close refuses while statements remain.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameter positions count from 1, whereas the columns read by Text count from 0.
  void Bind(int at, int64_t v) {
    if (sqlite3_bind_int64(stmt_, at, v) != SQLITE_OK) Fail();
  }
  void Bind(int at, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary such as the result of
    // doc.dump() may be gone before Step runs.
    if (sqlite3_bind_text(stmt_, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Fail();
  }
  /// True while there is a row.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  std::string Text(int column) {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    // The byte count is passed along so that text containing a zero byte is not cut short; an SQL
    // NULL becomes the empty string.
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }

 private:
  [[noreturn]] void Fail() {
    throw std::runtime_error(std::string("the entity database failed: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const std::string& sql) {
  Statement s(db, sql);
  while (s.Step()) {
  }
}

}  // namespace

EntityManager::EntityManager(engine::FileLayer* files)
    : m_files(files ? files : &engine::FileLayer::Disk()) {}

EntityManager::~EntityManager() { Quit(); }

// An empty result means success. Exceptions from Open end here as a ServiceError, so they do not
// escape the task.
engine::Task<engine::StepResult> EntityManager::Start() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  _persist = core ? core->Get<IPersist>() : nullptr;
  try {
    Open();
  } catch (const std::exception& e) {
    engine::Log::Warn(std::string("EntityManager: ") + e.what());
    co_return engine::ServiceError{std::string("EntityManager Error On Start: ") + e.what(), 406};
  }
  co_return std::nullopt;
}

// Expects no open database, since it overwrites the handle. Unusable bytes give false with a
// reason in `why`, and the handle stays set for the caller to close; failure to create the
// database or get memory throws instead.
bool EntityManager::LoadBytes(const std::string& bytes, std::string& why) {
  if (sqlite3_open_v2(":memory:", &_liteDatabase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK)
    throw std::runtime_error("the entity database can't be made in memory");
  if (bytes.empty()) return true;
  // The buffer must come from SQLite's allocator: FREEONCLOSE hands its ownership to SQLite, which
  // frees it even if deserializing fails, and RESIZEABLE lets SQLite reallocate it as the data
  // grows.
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy) throw std::runtime_error("no memory for the entity database");
  std::memcpy(copy, bytes.data(), bytes.size());
  if (sqlite3_deserialize(_liteDatabase, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                          static_cast<sqlite3_int64>(bytes.size()),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
      SQLITE_OK) {
    why = sqlite3_errmsg(_liteDatabase);
    return false;
  }
  // Bytes that are no database at all may surface as an SQL error rather than a verdict, so both
  // outcomes are turned into false.
  try {
    Statement check(_liteDatabase, "PRAGMA integrity_check");
    std::string verdict = check.Step() ? check.Text(0) : "no verdict";
    if (verdict != "ok") {
      why = "the integrity check says " + verdict;
      return false;
    }
  } catch (const std::runtime_error& e) {
    why = e.what();
    return false;
  }
  return true;
}

void EntityManager::Open() {
  Quit();
  if (!engine::Engine::Exists() || engine::Engine::Get().options().dataDir.empty())
    throw std::runtime_error("there is no data folder for " + std::string(kFileName));
  m_folder = engine::Engine::Get().options().dataDir;
  engine::SaveFolder folder(m_folder, *m_files);
  std::string bytes;
  std::string why;
  try {
    // An absent value becomes empty bytes, which LoadBytes takes as a request for a new database.
    bytes = folder.ReadWhole(kFileName).value_or("");
  } catch (const engine::SaveError& e) {
    why = e.what();
  }
  // An empty `why` means that the read succeeded; after a failed read LoadBytes is skipped and the
  // handle is still null, which sqlite3_close accepts as a no-op.
  if (why.empty() && LoadBytes(bytes, why)) return;
  // A damaged or unreadable file: keep it for a look and start afresh, so every read works.
  sqlite3_close(_liteDatabase);
  _liteDatabase = nullptr;
  std::string aside;
  try {
    aside = "moved to " + folder.MoveAside(kFileName, engine::SaveFolder::Clock::now());
  } catch (const engine::SaveError& e) {
    aside = std::string("and it could not be moved aside: ") + e.what();
  }
  engine::Log::Warn(std::string("EntityManager: ") + kFileName + " can't be used (" + why +
                    "); the store starts afresh, the old file " + aside);
  // With empty bytes LoadBytes either returns true or throws, so there is no reason to pick up.
  std::string ignored;
  LoadBytes("", ignored);
}

void EntityManager::Quit() {
  if (_liteDatabase) sqlite3_close(_liteDatabase);
  // Clearing the handle makes a second Quit harmless, as happens when the destructor follows an
  // explicit one, and lets RequireOpen notice a closed store.
  _liteDatabase = nullptr;
}

void EntityManager::RequireOpen() const {
  if (!_liteDatabase) throw std::runtime_error("the entity store is not open");
}

std::shared_ptr<IBaseEntity> EntityManager::Cached(const std::string& key) {
  auto it = _cache.find(key);
  return it == _cache.end() ? nullptr : it->second;
}

void EntityManager::Cache(const std::string& key, std::shared_ptr<IBaseEntity> record) {
  _cache[key] = std::move(record);
}

std::optional<nlohmann::json> EntityManager::Find(const std::string& collection, int32_t id) {
  RequireOpen();
  const std::string table = TableName(collection);
  // Creating the table first lets a read of a new collection report no record instead of failing
  // on a missing table. Nothing is written to the file until the next Upsert.
  Exec(_liteDatabase,
       "CREATE TABLE IF NOT EXISTS " + table + " (id INTEGER PRIMARY KEY, doc TEXT NOT NULL)");
  Statement find(_liteDatabase, "SELECT doc FROM " + table + " WHERE id = ?1");
  find.Bind(1, int64_t{id});
  if (!find.Step()) return std::nullopt;
  // The false argument makes the parser return a discarded value rather than throw, so the error
  // below can name the record.
  nlohmann::json doc = nlohmann::json::parse(find.Text(0), nullptr, false);
  if (doc.is_discarded())
    throw std::runtime_error("the stored " + collection + " " + std::to_string(id) +
                             " is not JSON");
  return doc;
}

void EntityManager::Upsert(const std::string& collection, int32_t id, const nlohmann::json& doc) {
  RequireOpen();
  const std::string table = TableName(collection);
  Exec(_liteDatabase,
       "CREATE TABLE IF NOT EXISTS " + table + " (id INTEGER PRIMARY KEY, doc TEXT NOT NULL)");
  // An existing id has its document replaced in place. Only the table name is joined into the SQL;
  // the id and document are bound.
  Statement upsert(_liteDatabase, "INSERT INTO " + table +
                                      " (id, doc) VALUES (?1, ?2) ON CONFLICT(id) DO UPDATE SET "
                                      "doc = excluded.doc");
  upsert.Bind(1, int64_t{id});
  upsert.Bind(2, doc.dump());
  upsert.Step();
  Commit();
}

// Writes out the whole database, so the cost of one Upsert grows with everything stored. If saving
// fails, the changed row remains in memory and goes out with the next successful write.
void EntityManager::Commit() {
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(_liteDatabase, "main", &size, 0);
  if (!bytes) throw std::runtime_error("the entity database can't be written out");
  std::string copy(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  // Freed before the write, which may throw; `copy` already holds the bytes.
  sqlite3_free(bytes);
  try {
    engine::SaveFolder(m_folder, *m_files).WriteWhole(kFileName, copy);
  } catch (const engine::SaveError& e) {
    throw std::runtime_error(std::string("the entity store was not saved: ") + e.what());
  }
}

}  // namespace game
