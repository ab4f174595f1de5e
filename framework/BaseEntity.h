// The base of the entity store's records.
#pragma once

#include <cstdint>

#include "engine/service/ServiceCore.h"
#include "framework/IEntity.h"

namespace game {

/// A record of class T (the class itself): its id, and UpdateEntity, which saves it as a T
/// through the main core's store (nothing when there is no store).
template <class T>
class BaseEntity : public IBaseEntity {
 public:
  int32_t Id() const override { return m_id; }
  void SetId(int32_t id) override { m_id = id; }
  void UpdateEntity() override {
    engine::ServiceCore* core = engine::ServiceCore::Main();
    if (IEntity* store = core ? core->Get<IEntity>() : nullptr)
      store->Save(static_cast<const T&>(*this));
  }

 private:
  int32_t m_id = 0;
};

}  // namespace game
