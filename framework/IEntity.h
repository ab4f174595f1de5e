// The entity store: small records kept in the embedded document database.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ShortTypeName.h"

namespace game {

/// A stored record: an id, and a way to write itself back through the store.
class IBaseEntity {
 public:
  virtual ~IBaseEntity() = default;
  virtual int32_t Id() const = 0;
  virtual void SetId(int32_t id) = 0;
  /// Writes the record back through the main core's store.
  virtual void UpdateEntity() = 0;
};

/// What the program asks of the entity store, reached through the service core. Records of a
/// class T live in the collection named after T's short class name, one document per id, as
/// the JSON of T (to_json and from_json beside it). Records are cached by class and id for the
/// life of the process: every Get of one record gives the same object. Database errors reach
/// the caller as std::runtime_error. Main thread only.
class IEntity {
 public:
  virtual ~IEntity() = default;

  /// The record of class T with `id`, made with its defaults (and stored) when there is none;
  /// null when the cache holds a record of another class under the same key.
  template <class T>
  std::shared_ptr<T> Get(int32_t id = 1) {
    const std::string collection = ShortTypeName<T>();
    const std::string key = collection + "_" + std::to_string(id);
    if (std::shared_ptr<IBaseEntity> cached = Cached(key))
      return std::dynamic_pointer_cast<T>(cached);
    auto record = std::make_shared<T>();
    if (std::optional<nlohmann::json> doc = Find(collection, id)) {
      try {
        doc->get_to(*record);
      } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("the stored " + key + " is not a " + collection + ": " + e.what());
      }
    } else {
      record->SetId(id);
      Upsert(collection, id, nlohmann::json(*record));
    }
    record->SetId(id);
    Cache(key, record);
    return record;
  }
  /// Not offered by this store: always empty.
  template <class T>
  std::vector<std::shared_ptr<T>> GetAll(int32_t) {
    return {};
  }
  /// Writes the record: updates the document with its id, or inserts it.
  template <class T>
  void Save(const T& record) {
    Upsert(ShortTypeName<T>(), record.Id(), nlohmann::json(record));
  }
  /// Does nothing: a record of unknown class can't be written.
  virtual void Save(IBaseEntity&) {}
  virtual void EntryGame() {}
  virtual void ExitGame() {}

 protected:
  virtual std::shared_ptr<IBaseEntity> Cached(const std::string& key) = 0;
  virtual void Cache(const std::string& key, std::shared_ptr<IBaseEntity> record) = 0;
  virtual std::optional<nlohmann::json> Find(const std::string& collection, int32_t id) = 0;
  virtual void Upsert(const std::string& collection, int32_t id, const nlohmann::json& doc) = 0;
};

}  // namespace game
