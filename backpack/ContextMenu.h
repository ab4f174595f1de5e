// The item context menu's panel: which options it offers for the selected item, and where it
// opens beside the pointer.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/ContextMenuButtonAndCost.h"

namespace engine {
class Canvas;
class CanvasGroup;
class FieldVisitor;
class RectTransform;
class Template;
class Transform;
}  // namespace engine

namespace game {

class CR8Manager;
class ContextMenuManager;
class GameFlowManager;
class GameManager;
class Item2;

/// The panel the context-menu manager makes from its template when the menu opens; it lives
/// until the manager closes the menu or a card view replaces it. At its first frame it offers view
/// card, use and use repeatedly followed by the item's own options, one button (a
/// ContextMenuButton from `contextMenuButtonPrefab` under `buttonTransform`) for each option that
/// the filter lets through, and shows itself once it stands beside the pointer. Without a
/// selected item it destroys itself at once.
class ContextMenu : public engine::Component {
 public:
  using OptionList = std::vector<std::shared_ptr<ContextMenuButtonAndCost>>;

  void Describe(engine::FieldVisitor& v) override;

  /// Makes a button for each option of `options` that the filter lets through, in list order.
  void CreateButtons(const OptionList& options);
  /// Whether the option shows for `item` in the scene as it is now: outside the grid only the
  /// card and the carving options; the use options only in a fight for an item with costs left
  /// (for the energy character only an item marked canBeUsedByCR8Directly, and never the
  /// repeat); no room, battle or potion options in a fight; the others by the item choice under
  /// way, the phase, the energy circuit, the carving and the store.
  bool Shows(const ContextMenuButtonAndCost& option, Item2& item);
  /// Waits for the layout (a frame end, a physics step, a frame end), turns the pivot so the
  /// panel opens away from the screen edge nearest the pointer, and shows the panel two frame
  /// ends later.
  engine::Routine FindHeight();
  /// A tap beside the buttons (on the panel's backdrop): the manager closes the menu.
  void CloseMenu();

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::shared_ptr<engine::Template> contextMenuButtonPrefab;
  engine::Ref<engine::Transform> buttonTransform;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<ContextMenuManager> contextMenuManager;
  engine::Ref<CR8Manager> cR8Manager;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
