// The collection atlas: the catalogue of item and enemy templates, what was discovered of it, and
// the cards of the discovered entries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/Item2Types.h"
#include "run/TemplatePeek.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
class InputField;
class Label;
class Template;
class Transform;
}  // namespace engine

namespace game {

class Card;
class DebugItemManager;
class TutorialManager;

/// The panel inside the atlas window `UIAtlas`, made with the window from its template and ended
/// by the run director's atlas button (EndEvent); it destroys itself once its box's "Out"
/// animation has deactivated the box, and the window closes after it.
///
/// Entries come from the scene's catalogue (DebugItemManager): items by type or by a name search,
/// enemies all at once. An entry is shown only when discovered (the scene's
/// MetaProgressSaveManager list, read from the cross-run progress file) but every entry but gold
/// counts towards the total.
///
/// A card is filled from a copy of the template. The copies are dormant: they are built under an
/// inactive object, so no hook of theirs runs and no scene search finds them (a copy made during
/// a battle is no living enemy, no mana stone and no item seen); what their first frame would
/// have set up for the card is set up by hand. They die on the next clear, back or end.
class ItemAtlas : public engine::Component {
 public:
  PD_NESTED_ENUM(ViewType, int32_t, items = 0, enemies = 1, lore = 2);

  ItemAtlas();
  ~ItemAtlas() override;
  void Describe(engine::FieldVisitor& v) override;

  // Bound to controls of the template.

  /// "enemies" or "items" switch the view; any other text does nothing.
  void SetupAtlasType(const std::string& view);
  /// The name search on the field's text (two characters or more).
  void OnInput();
  /// From the card view back to the list, which stays as it was.
  void BackButtonPressed();

  // Called in code.

  /// Ends the atlas once: removes the copies, plays "Out" on the box, clears the run settings'
  /// options flag and the run director's event flag and lets items take the pointer again.
  void EndEvent();
  /// Shows the card of the entry with that localised name, unless a card is already shown by the
  /// item context menu.
  void LoadCardPublic(const std::string& name);
  void SetupAtlasType(ViewType view);
  void SetupItemTypes();
  void FindItemsOfType(Item2Types::ItemType type);
  void FindEnemies();
  /// Counts the template and, when it is discovered, gives it an entry button from `source`.
  void CreateButton(const std::shared_ptr<engine::Template>& entry,
                    const std::shared_ptr<engine::Template>& source);
  void SetItemCount();
  void ClearItemCount();
  void ClearItemList();
  void DestroyAllProxies();
  /// Gives every selector its chosen or plain background and clears its press mark.
  void ChangeTypeButton();

  /// The localised name an entry of this template shows (the text of its item key).
  static std::string EntryName(const engine::Template& entry);

  ViewType viewType = ViewType::items;
  std::shared_ptr<engine::Template> itemButton;
  std::shared_ptr<engine::Template> itemTypeButton;
  std::shared_ptr<engine::Template> additionalInfoPrefab;
  engine::Ref<engine::Transform> itemButtonParent;
  engine::Ref<engine::Transform> selectorButtonParent;
  engine::Ref<engine::Transform> cardButtonParent;
  engine::Ref<engine::GameObject> disableButton;
  engine::Ref<engine::InputField> inputField;
  std::shared_ptr<engine::Template> enemyCardPrefab;
  engine::Ref<engine::Label> itemCountNumber;
  bool finished = false;
  engine::Ref<engine::Animator> eventBoxAnimator;
  engine::Ref<TutorialManager> tutorialManager;
  int32_t foundItems = 0;
  int32_t totalItems = 0;
  std::vector<engine::Ref<engine::GameObject>> spawnedObjects;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine LoadCard(std::string name);
  engine::Routine ShowItemCard(std::shared_ptr<engine::Template> entry);
  engine::Routine ShowEnemyCard(std::shared_ptr<engine::Template> entry);
  /// Adds the information card of the copy's characters and that of its zones.
  void AddInformationCards(const class Item2& item);
  void AddInformationCard(const std::string& titleKey, const std::vector<std::string>& lines);
  /// A dormant copy of the template at (-999, -999, -999), kept in `spawnedObjects`.
  engine::GameObject* MakeCopy(const engine::Template& entry);
  void ResetSearchField();
  void ShowCardView(bool cardView);
  bool Discovered(const std::string& key) const;
  bool ShowsEverything() const;
  /// Whether the item context menu shows a card (false without a context-menu manager).
  static bool ContextMenuShowsCard();
  DebugItemManager* Catalogue() const;

  engine::Ref<engine::GameObject> shelf_;
  TemplatePeek peek_;
};

}  // namespace game
