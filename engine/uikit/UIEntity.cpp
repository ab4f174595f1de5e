/*
 * Keeps a window's root, page and mask together and shows, hides or destroys root and mask as a
 * pair. Each is looked up anew on every call, and one that is gone is skipped.
 */
#include "engine/uikit/UIEntity.h"

#include "engine/core/GameObject.h"
#include "engine/uikit/UIPage.h"

namespace engine {

UIEntity::UIEntity(std::string name, GameObject* root, UIPage* page, GameObject* mask,
                   int sortingLayerId)
    : name_(std::move(name)),
      root_(root),
      page_(page),
      mask_(mask),
      sortingLayerId_(sortingLayerId) {}

GameObject* UIEntity::root() const { return root_.Get(); }
UIPage* UIEntity::page() const { return page_.Get(); }
GameObject* UIEntity::mask() const { return mask_.Get(); }

void UIEntity::Show() {
  // The mask goes on before the root and, in Hide, off after it, so it is active while the root
  // switches.
  if (GameObject* m = mask()) m->SetActive(true);
  if (GameObject* r = root()) r->SetActive(true);
}

void UIEntity::Hide() {
  if (GameObject* r = root()) r->SetActive(false);
  if (GameObject* m = mask()) m->SetActive(false);
}

void UIEntity::DestroyObjects() {
  if (GameObject* r = root()) Destroy(r);
  if (GameObject* m = mask()) Destroy(m);
}

}  // namespace engine
