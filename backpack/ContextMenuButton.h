// One button of the item context menu: its option's label and gold price, and what a press does.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/ContextMenuButtonAndCost.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

class GameManager;

/// Made by the menu panel (ContextMenu::CreateButtons) for one option and destroyed with the
/// panel. At its first frame it refreshes the option's costs, shows the gold price (`goldCost`)
/// when the option costs gold, and labels itself with the option's text.
class ContextMenuButton : public engine::Component {
 public:
  /// The option kinds, by the button's name for them.
  using Type = ContextMenuButtonType;
  using ContextMenuButtonAndCost = game::ContextMenuButtonAndCost;

  /// The text key of an option kind's label ("cm1" for viewCard and so on); empty for a value
  /// outside the kinds.
  static std::string LabelKey(Type type);

  void Describe(engine::FieldVisitor& v) override;

  /// The press: refused with the pop-up "gm27" when the option's gold costs together exceed the
  /// gold, paying nothing; otherwise each gold cost is taken in list order, the manager runs the
  /// option's command, and the menu closes (a card view closes it itself). Energy and mana costs
  /// of an option are not paid here.
  void Press();

  /// Shows the gold price; activated when the option has a gold cost.
  engine::Ref<engine::GameObject> goldCost;
  std::shared_ptr<ContextMenuButtonAndCost> myTypeAndCost;
  /// Not read.
  std::string name;
  engine::Ref<GameManager> gameManager;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
