/*
 * Builds one inactive copy per item template on first request and answers later requests from a
 * map, which ObjectOf fills and ItemOf reads through it.
 */
#include "run/TemplatePeek.h"

#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "items/Item2.h"

namespace game {

TemplatePeek::TemplatePeek() = default;

TemplatePeek::~TemplatePeek() {
  if (shelf_) engine::Destroy(shelf_.Get());
}

engine::GameObject* TemplatePeek::ObjectOf(const std::shared_ptr<engine::Template>& itemTemplate) {
  if (!itemTemplate) return nullptr;
  // The second test catches a copy that is already destroyed: its entry is still in the map, so a
  // new copy is built below and replaces it.
  if (auto it = copies_.find(itemTemplate); it != copies_.end() && it->second)
    return it->second.Get();
  if (!shelf_) {
    // Inactive before anything goes under it, so no copy is ever created or started.
    shelf_ = engine::GameObject::Create("TemplatePeeks");
    shelf_->SetActive(false);
  }
  engine::GameObject* copy =
      engine::Instantiate(*itemTemplate, std::nullopt, std::nullopt, shelf_->transform());
  copies_[itemTemplate] = copy;
  return copy;
}

const Item2* TemplatePeek::ItemOf(const std::shared_ptr<engine::Template>& itemTemplate) {
  engine::GameObject* copy = ObjectOf(itemTemplate);
  return copy ? copy->GetComponent<Item2>() : nullptr;
}

}  // namespace game
