// The description card of an item, an enemy, an enemy action or a list of plain texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/TextStyle.h"
#include "items/Item2Types.h"

namespace engine {
class Canvas;
class CanvasGroup;
class FieldVisitor;
class GameObject;
class Image;
class Label;
class RectTransform;
class Sprite;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace game {

class Enemy;
class EnemyActionPreview;
class Item2;

/// A card object made from a card template by whoever shows the description (the item handle,
/// an enemy, an intent icon, a room on the map, the context menu); it dies with its object, which
/// the owner or the card itself destroys once it may be removed.
///
/// Every filler hands its rule text to SetPropertyTexts as line groups. The card stays fully
/// transparent from its first frame until the UI layout has sized its groups (FindHeight), then
/// stays visible for good; a rebuild of a visible card changes it in place.
class Card : public engine::Component {
 public:
  using Trigger = Item2Types::Trigger;
  using Area = Item2Types::Area;
  using ItemType = Item2Types::ItemType;

  /// One line group of a card.
  struct DescriptorTotal {
    /// The trigger the lines fire on; null for a group without one.
    std::shared_ptr<Trigger> trigger;
    /// A text key that replaces the trigger phrase when it is longer than one character.
    std::string triggerOverrideKey;
    /// The plural flag of the trigger phrase.
    bool stackable = false;
    /// The lines, in order, as rich text; a line starting with "/" is set in italics.
    std::vector<std::string> texts;
    /// A flavour group, set apart at the end of the card.
    bool flavor = false;
  };

  /// The item status effects of one kind, as one status line of an item card.
  struct ItemStatusEffectCounter {
    Item2Types::ItemStatusEffect::Type type = Item2Types::ItemStatusEffect::Type::disabled;
    std::vector<std::shared_ptr<Item2Types::ItemStatusEffect>> effects;
  };

  /// Fills the card for an item: shape, name, costs, types, rarity, price tag, and the rule text
  /// as line groups (status effects, use limits, movements, creations, effect totals, modifiers,
  /// added modifiers, special behaviours, flavour). `p` is the object the card belongs to; the
  /// whole content is replaced on each call.
  void GetDescriptions(Item2* item, engine::GameObject* p);
  /// Fills the card for an enemy.
  void GetDescriptions(Enemy* enemy, engine::GameObject* p);
  /// Fills the card for an intent icon: the attack's description, one line group per line.
  void GetDescriptions(EnemyActionPreview* enemyActionPreview, engine::GameObject* p, bool flavor);
  /// Fills the card with one plain line group per (already localised) text.
  void GetDescriptionsSimple(const std::vector<std::string>& descriptors, engine::GameObject* p,
                             bool flavor);

  /// Replaces every group object with one per group and starts the layout wait. Groups of the
  /// constant kinds come first (the later one higher), header-less groups go on top (the later
  /// one higher) and flavour groups at the end. Does nothing without `cardPropertiesParent`.
  void SetPropertyTexts(const std::vector<DescriptorTotal>& groups,
                        engine::TextAlignment alignment);
  /// Hides the cost rows (a store window shows the card without costs).
  void Hide();
  /// Marks the card as removable.
  void EndHover();
  void SetParent(engine::GameObject* p);

  /// Whether `types` holds every given member and no more entries than were given: one or two
  /// members ask for exactly that set, three for a list holding all of them. `undefined` stands
  /// for an absent member.
  static bool CheckTypes(const std::vector<ItemType>& types, ItemType type,
                         ItemType type2 = ItemType::undefined,
                         ItemType type3 = ItemType::undefined);
  /// The same test on areas, with `Area::undefined` as the absent member.
  static bool CheckAreas(const std::vector<Area>& areas, Area area, Area area2 = Area::undefined,
                         Area area3 = Area::undefined);
  /// The text table marks highlighted words with square brackets ("Deal [/x] damage"): each "["
  /// becomes the highlight colour tag and each "]" its closing tag. Every line and header a card
  /// shows passes through here, and so do the run director's prompts.
  static std::string HighlightMarks(std::string text);
  /// The phrase heading a group of lines for this trigger: "" or a rich text ending in ",". The
  /// areas are turned by the rotation of `parent` when the card has one.
  std::string GetTriggerDescription(const Trigger& trigger, bool plural) const;
  /// One card line for an effect total: the sentence of its kind, target, mathematical type and
  /// sign with "/x" filled by the number combat applies (damage to enemies and healing of the
  /// player rounded half to even, with the talent bonus shown apart), and a smaller breakdown of
  /// its pieces when modifiers changed it. "" when the effect has no sentence and no breakdown.
  static std::string GetEffectTotalDescription(const Item2Types::EffectTotal& effectTotal);
  /// The card line of a modifier: the text of its own description key (with "/x" filled from a
  /// value changer of the parent driving its first effect), else the sentence of the modifier
  /// text table; "/y" is filled before "/x". With `showOrigin`, a modifier handed over by
  /// another item is headed by its origin.
  std::string GetModifierDescription(const Item2Types::Modifier& modifier, bool showOrigin) const;

  engine::Transform* CardPropertiesParent() const;

  /// Shows a world sprite in a UI image the way cards and atlas entries do: the renderer's sprite
  /// and colour, mirrored when the renderer flips along x, at the sprite's proportions with a
  /// diagonal of 170 units.
  static void ShowSpriteAsIcon(engine::Image& image, const engine::SpriteRenderer& renderer);

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> itemShapeParent;
  std::shared_ptr<engine::Template> itemShapePrefab;
  engine::Ref<engine::Transform> cardPropertiesParent;
  /// Template of one group object; it carries a CardEffectProperty.
  std::shared_ptr<engine::Template> cardPropertyPrefab;
  /// The frame of groups without a header.
  std::shared_ptr<engine::Sprite> cardTextBorderConstantSprite;
  /// The card's icon image; an enemy's card shows the enemy's sprite there.
  engine::Ref<engine::Image> iconSprite;
  engine::Ref<engine::Label> displayName;
  engine::Ref<engine::Label> itemType;
  engine::Ref<engine::Label> itemRarity;
  engine::Ref<engine::GameObject> standardCostsParent;
  engine::Ref<engine::GameObject> apCostText;
  engine::Ref<engine::GameObject> manaText;
  engine::Ref<engine::GameObject> goldCostText;
  engine::Ref<engine::GameObject> summonCostsParent;
  engine::Ref<engine::GameObject> apSummonCostText;
  engine::Ref<engine::GameObject> manaSummonText;
  engine::Ref<engine::GameObject> goldSummonCostText;
  engine::Ref<engine::GameObject> priceTag;
  engine::Ref<engine::Label> priceTagText;
  /// The object the card belongs to; its rotation turns rotation-relative areas.
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> canvasRect;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::RectTransform> fillParent;
  /// Shown at once, with no layout wait at the first frame.
  bool ignoreLayOut = false;
  /// A layout wait is running.
  bool isBuilding = false;
  /// The first layout wait has finished.
  bool isSetup = false;
  /// The pointer has left: the owner may remove the card.
  bool canBeRemoved = false;

 protected:
  void OnFirstFrame() override;

 private:
  void FillItemHead(Item2& item);
  std::vector<DescriptorTotal> ItemGroups(Item2& item) const;
  static std::string GetItemStatusEffects(const ItemStatusEffectCounter& counter);
  static std::string GetUseLimits(const Item2Types::LimitedUses& useLimit);
  std::string GetAddModifierDescription(const Item2Types::AddModifier& addModifier) const;
  static std::string GetCreateEffects(const Item2Types::CreateEffect& createEffect);
  static std::string GetMovementEffects(const Item2Types::MovementEffect& movementEffect);

  /// The layout wait: seven frame and fixed-step waits, then the card is revealed.
  engine::Routine FindHeight();
  void StartLayoutWait();
  std::string HeaderOf(const DescriptorTotal& group) const;
  /// The areas turned by the parent's rotation; `rotated` tells whether any area changed.
  std::vector<Area> TurnedAreas(const std::vector<Area>& areas, bool& rotated) const;
  void AddLines(engine::GameObject* groupObject, const std::shared_ptr<engine::Template>& line,
                const DescriptorTotal& group, engine::TextAlignment alignment);
};

}  // namespace game
