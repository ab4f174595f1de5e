// One open window of the UI kit: its name, objects, page and sorting layer.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class UIPage;

/// Made by the UI kit when a window opens and shared with whoever opened it. The entity only
/// refers to the window's objects: once they are destroyed (closed through the kit, by a tap on
/// a close-by-mask, or by anything else) root() reads null and the entity is a dead record.
class UIEntity {
 public:
  UIEntity(std::string name, GameObject* root, UIPage* page, GameObject* mask, int sortingLayerId);

  /// The template name the window was opened with ("Prefabs/UI/UIShop.prefab").
  const std::string& name() const { return name_; }
  GameObject* root() const;
  UIPage* page() const;
  /// The full-screen mask behind the window; null when it was opened without one.
  GameObject* mask() const;
  /// The index of the sorting layer the window draws on (SortingLayers::IndexOf).
  int sortingLayerId() const { return sortingLayerId_; }
  bool IsOpen() const { return root() != nullptr; }

  /// Activates (or deactivates) the window's root and its mask.
  void Show();
  void Hide();
  /// Destroys the root and the mask (at the end of the frame; root() reads null at once).
  void DestroyObjects();

 private:
  std::string name_;
  Ref<GameObject> root_;
  Ref<UIPage> page_;
  Ref<GameObject> mask_;
  int sortingLayerId_ = 0;
};

}  // namespace engine
