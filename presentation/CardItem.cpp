// The item card: its head (shape, name, costs, types, rarity, price) and its line groups.
#include <cmath>
#include <string>
#include <vector>

#include "backpack/ItemMovement.h"
#include "dungeon/Store.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "items/Item2.h"
#include "items/SpecialItem.h"
#include "items/SpecialItemCaldeshBlade.h"
#include "items/Unset.h"
#include "presentation/Card.h"
#include "presentation/CardMatch.h"
#include "presentation/CustomDescriptions.h"
#include "presentation/LanguageManager.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextIs1{engine::ContentKind::TextKey, "is1"};
const engine::ContentName kTextIs4{engine::ContentKind::TextKey, "is4"};
const engine::ContentName kTextIs3{engine::ContentKind::TextKey, "is3"};
const engine::ContentName kTextIs6{engine::ContentKind::TextKey, "is6"};
const engine::ContentName kTextIs5{engine::ContentKind::TextKey, "is5"};
const engine::ContentName kTextIs7{engine::ContentKind::TextKey, "is7"};
const engine::ContentName kTextIs2{engine::ContentKind::TextKey, "is2"};
const engine::ContentName kTextIs8{engine::ContentKind::TextKey, "is8"};
const engine::ContentName kTextIs9{engine::ContentKind::TextKey, "is9"};
const engine::ContentName kTextIs10{engine::ContentKind::TextKey, "is10"};
const engine::ContentName kTextIs11{engine::ContentKind::TextKey, "is11"};
const engine::ContentName kTextIs12{engine::ContentKind::TextKey, "is12"};
const engine::ContentName kTextIs13{engine::ContentKind::TextKey, "is13"};
const engine::ContentName kTextTwice{engine::ContentKind::TextKey, "twice"};
const engine::ContentName kTextBase{engine::ContentKind::TextKey, "base"};
const engine::ContentName kTextMe6{engine::ContentKind::TextKey, "me6"};
const engine::ContentName kTextMe1{engine::ContentKind::TextKey, "me1"};
const engine::ContentName kTextMe2{engine::ContentKind::TextKey, "me2"};
const engine::ContentName kTextMe3{engine::ContentKind::TextKey, "me3"};
const engine::ContentName kTextUlp{engine::ContentKind::TextKey, "ulp"};
const engine::ContentName kTextUl{engine::ContentKind::TextKey, "ul"};
const engine::ContentName kTextMe4{engine::ContentKind::TextKey, "me4"};
const engine::ContentName kTextMe5{engine::ContentKind::TextKey, "me5"};

using Groups = std::vector<Card::DescriptorTotal>;
using StatusType = Item2Types::ItemStatusEffect::Type;

// The result owns its characters, so a line kept in a group does not depend on the text it was cut
// from.
std::string Trimmed(const std::string& s) { return std::string(engine::Trim(s)); }

// The first group whose trigger is the same as `trigger` (the group's trigger asked first).
Card::DescriptorTotal* GroupFor(Groups& groups, const std::shared_ptr<Item2Types::Trigger>& t) {
  // An effect without a trigger matches nothing, so each such effect ends up in a group of its
  // own, even beside others that have no trigger either.
  if (!t) return nullptr;
  // Groups without a trigger (status, use limit and flavor lines) are passed over here. The
  // pointer returned points into the vector, so it must be used before anything is added to
  // `groups`.
  for (Card::DescriptorTotal& g : groups)
    if (g.trigger && Item2::CheckIfSameTrigger(*g.trigger, *t)) return &g;
  return nullptr;
}

// Appends the line to the group of its trigger, or starts a new group; returns that group.
Card::DescriptorTotal& MergeByTrigger(Groups& groups, const std::shared_ptr<Item2Types::Trigger>& t,
                                      const std::string& line) {
  // The returned reference has the same limit as the pointer from GroupFor: the next push_back may
  // move the groups, so callers change the group at once and do not keep it.
  if (Card::DescriptorTotal* g = GroupFor(groups, t)) {
    g->texts.push_back(line);
    return *g;
  }
  Card::DescriptorTotal g;
  g.trigger = t;
  g.texts = {line};
  groups.push_back(std::move(g));
  return groups.back();
}

// The group has no trigger, so GroupFor can never pick it and no later line is merged into it.
Card::DescriptorTotal Plain(const std::string& line, bool flavor = false) {
  Card::DescriptorTotal g;
  g.texts = {line};
  g.flavor = flavor;
  return g;
}

// Gives the text key for a status heading. The pointers come from constants that live as long as
// the program, so the caller may hold them and must not free them. The numbers in the keys do not
// follow the order of the cases, so a key cannot be worked out from a position.
const char* StatusKey(StatusType t) {
  switch (t) {
    case StatusType::disabled:
      return kTextIs1.c_str();
    case StatusType::enflamed:
      return kTextIs4.c_str();
    case StatusType::locked:
      return kTextIs3.c_str();
    case StatusType::heavy:
      return kTextIs6.c_str();
    case StatusType::conductive:
      return kTextIs5.c_str();
    case StatusType::buoyant:
      return kTextIs7.c_str();
    case StatusType::projectile:
      return kTextIs2.c_str();
    case StatusType::canBePlayedOverOtherItems:
      return kTextIs8.c_str();
    case StatusType::ductTape:
      return kTextIs9.c_str();
    case StatusType::canBeUsedByCR8Directly:
      return kTextIs10.c_str();
    case StatusType::piercing:
      return kTextIs11.c_str();
    case StatusType::allowsItemsInIllusorySpaces:
      return kTextIs12.c_str();
    case StatusType::CR8ChargesReverseWhenOffGrid:
      return kTextIs13.c_str();
    // Types without a heading give an empty key, which GetItemStatusEffects tests for before it
    // looks up a text.
    default:
      return "";
  }
}

// Lists what is hidden, not what is shown: a type added to the enumeration appears on cards by
// default, and with an empty heading until StatusKey has a case for it.
bool ShownOnCard(StatusType t) {
  return t != StatusType::runsAutomaticallyOnCoreUse && t != StatusType::strengthBasedOnDistance &&
         t != StatusType::cannotBeFoundInStores && t != StatusType::cantBeSold;
}

template <class E>
std::string NameOf(E value) {
  // The null pointer only selects the EnumInfoOf overload for E. A value without a registered name
  // gives an empty string, not a null one.
  const std::string* n = EnumInfoOf(static_cast<E*>(nullptr)).NameOf(static_cast<int>(value));
  return n ? *n : "";
}

// Marks a held line as repeated: " twice" before its first line break.
std::string MarkedTwice(const std::string& held) {
  const std::string mark = " " + LanguageManager::TextOf(kTextTwice);
  const size_t br = held.find("<br>");
  std::string out = held;
  // With the English word "twice", "Deal 2<br>now" becomes "Deal 2 twice<br>now", and a line
  // without a break gets the mark at its end.
  out.insert(br == std::string::npos ? out.size() : br, mark);
  return out;
}

}  // namespace

void Card::GetDescriptions(Item2* item, engine::GameObject* p) {
  // A null item leaves the card as it was, including its `parent`; the enemy overloads set
  // `parent` before their null check.
  if (!item) return;
  parent = p;
  FillItemHead(*item);
  SetPropertyTexts(ItemGroups(*item), engine::TextAlignment::MiddleLeft);
}

// Fills the fixed parts of the card straight from the item. Each widget is optional: a card layout
// that lacks one skips that part and still fills the others.
void Card::FillItemHead(Item2& item) {
  // Allows accepts any value for an empty list, so an item without types counts as a carving here,
  // and as a relic in the rarity step below.
  const bool carving = cardmatch::Allows(item.itemType, false, ItemType::Carving);
  if (engine::GameObject* s = summonCostsParent.Get()) s->SetActive(carving);
  if (engine::GameObject* s = standardCostsParent.Get()) s->SetActive(true);

  if (engine::Transform* shape = itemShapeParent.Get()) {
    // Squares of the item shown before go first, or the two shapes would lie over each other.
    // Counting down keeps the remaining indexes valid while children are removed, and the test
    // before the decrement ends the loop at 0 without wrapping the unsigned index.
    for (size_t i = shape->childCount(); i-- > 0;)
      engine::Destroy(shape->GetChild(i)->gameObject());
    // The shape is drawn from the item's colliders, one square for each whole cell of a box.
    // Disabled boxes add nothing, and a box whose size rounds to 0 in either direction draws no
    // square.
    for (engine::BoxCollider2D* box :
         item.gameObject()->GetComponentsInChildren<engine::BoxCollider2D>()) {
      if (!box->enabled() || !itemShapePrefab) continue;
      const int w = engine::RoundToEven(box->size().x), h = engine::RoundToEven(box->size().y);
      for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r) {
          engine::GameObject* square =
              engine::Instantiate(*itemShapePrefab, engine::Vec3{0, 0, 0}, 0.0f, shape);
          if (!square) continue;
          // Centres the grid of squares on the box and scales one cell to 100 units. With w = 2
          // and no offset the columns lie at -50 and 50; with w = 3 they lie at -100, 0 and 100.
          square->transform()->SetLocalPosition({(c - w / 2.0f + 0.5f + box->offset().x) * 100,
                                                 (r - h / 2.0f + 0.5f + box->offset().y) * 100, 0});
        }
    }
    if (engine::Image* icon = iconSprite.Get())
      if (icon->transform()->rotation() != 0) shape->SetRotation(icon->transform()->rotation());
  }

  if (engine::Label* name = displayName.Get()) {
    name->text = LanguageManager::TextOf(item.displayName);
    // Counts bytes, not characters, so a translated name with multi-byte letters is squeezed
    // sooner than its visible length suggests.
    const int length = static_cast<int>(name->text.size());
    // A card is refilled for item after item, so a short name must undo a long one's squeeze.
    name->characterSpacing = length <= 12 ? 0.0f : -0.3f * static_cast<float>(length);
    // The division is between integers and drops the fraction: 13 gives 47 and 20 gives 31. The
    // size therefore goes on smoothly from the fixed 48 used up to 12.
    name->fontSize = length <= 12 ? 48.0f : static_cast<float>(620 / length);
  }

  const std::pair<engine::GameObject*, Item2Types::Cost::Type> costRows[] = {
      {apCostText.Get(), Item2Types::Cost::Type::energy},
      {manaText.Get(), Item2Types::Cost::Type::mana},
      {goldCostText.Get(), Item2Types::Cost::Type::gold}};
  for (const auto& [object, type] : costRows) {
    if (!object) continue;
    // kUnset means that the item has no cost of this kind, so the row is hidden. A cost of 0 is a
    // real cost and keeps its row.
    const int value = Item2::GetCurrentCost(type, item.costs);
    object->SetActive(value != kUnset);
    if (value == kUnset) continue;
    // The search includes inactive children. A cost that reductions have pushed below zero is
    // shown as 0.
    if (engine::Label* text = object->GetComponentInChildren<engine::Label>(true))
      text->text = std::to_string(std::max(value, 0));
  }
  // TODO(carving cards): the summon cost row's scale, tint and amounts wait for the carving
  // component; until then the row is only shown or hidden above.

  if (engine::Label* types = itemType.Get()) {
    // The label is appended to in the loop, so it must be emptied first or the types of the
    // previous item would stay. Each type's enumeration name serves as its text key.
    types->text.clear();
    for (size_t i = 0; i < item.itemType.size(); ++i)
      types->text += (i ? "<br>" : "") + LanguageManager::TextOf(NameOf(item.itemType[i]));
  }
  if (engine::Label* rarity = itemRarity.Get()) {
    // Relics show no rarity. Only the text is emptied; the colour is left alone because the other
    // branch sets it again with the next rarity.
    if (cardmatch::Allows(item.itemType, false, ItemType::Relic)) {
      rarity->text = "";
    } else {
      rarity->text = LanguageManager::TextOf(NameOf(item.rarity));
      switch (item.rarity) {
        case Item2Types::Rarity::Common:
          rarity->color = {1, 1, 1, 1};
          break;
        case Item2Types::Rarity::Uncommon:
          rarity->color = {0, 1, 0, 1};
          break;
        case Item2Types::Rarity::Rare:
          rarity->color = {1, 0.92156863f, 0.015686275f, 1};
          break;
        case Item2Types::Rarity::Legendary:
          rarity->color = {1, 0, 1, 1};
          break;
      }
    }
  }

  Store* store = engine::World::FindObjectOfType<Store>();
  // A price appears in a carving store for carvings, in an ordinary store for everything else, and
  // in either for an item marked as for sale. The cantBeSold status overrules all of these.
  if (store && priceTag && !item.CheckForStatusEffect(StatusType::cantBeSold) &&
      (store->carvingStore == carving || item.isForSale)) {
    priceTag->SetActive(true);
    if (engine::Label* t = priceTagText.Get()) t->text = std::to_string(item.cost);
  }
}

// Builds the line groups in the order in which they appear on the card. The order of the passes
// matters: a later line with the same trigger joins the group an earlier pass started, so moving a
// pass changes both the position and the heading of its lines.
std::vector<Card::DescriptorTotal> Card::ItemGroups(Item2& item) const {
  Groups groups;
  std::vector<ItemStatusEffectCounter> counters;
  // Collects statuses by type, in order of first appearance, so that one heading covers all
  // sources of a type. Two heavy entries and one locked entry give two groups, the first with two
  // source lines.
  for (const auto& status : item.activeItemStatusEffects) {
    if (!status || !ShownOnCard(status->type)) continue;
    auto it = std::find_if(counters.begin(), counters.end(), [&](const ItemStatusEffectCounter& c) {
      return c.type == status->type;
    });
    // The iterator is taken again from insert, because growing the vector may invalidate the old
    // one.
    if (it == counters.end()) it = counters.insert(counters.end(), {status->type, {}});
    it->effects.push_back(status);
  }
  for (const ItemStatusEffectCounter& c : counters)
    groups.push_back(Plain(GetItemStatusEffects(c)));
  for (const auto& limit : item.usesLimits)
    if (limit) groups.push_back(Plain(Trimmed(GetUseLimits(*limit))));
  // Movement and creation lines merge by trigger but are not checked for repeats; only the effect
  // totals below get the "twice" mark.
  for (const auto& move : item.movementEffects)
    if (move) MergeByTrigger(groups, move->trigger, Trimmed(GetMovementEffects(*move)));
  for (const auto& create : item.createEffects)
    if (create) MergeByTrigger(groups, create->trigger, Trimmed(GetCreateEffects(*create)));

  for (const auto& total : item.effectTotals) {
    // Totals of type ModifierMultiplier get no line of their own.
    if (!total || !total->effect ||
        total->effect->type == Item2Types::Effect::Type::ModifierMultiplier)
      continue;
    // Hides a total made of exactly two pieces whose second is named "hidden". With one piece, or
    // with three, the total is shown whatever the names are.
    if (total->effectPieces.size() == 2 && total->effectPieces[1] &&
        total->effectPieces[1]->name == "hidden")
      continue;
    const std::string line = Trimmed(GetEffectTotalDescription(*total));
    DescriptorTotal* g = GroupFor(groups, total->trigger);
    if (!g) {
      MergeByTrigger(groups, total->trigger, line);
      continue;
    }
    // Whole lines are compared within one trigger's group, after trimming. Equal lines under
    // different triggers, or without a trigger, stay separate and unmarked.
    auto held = std::find(g->texts.begin(), g->texts.end(), line);
    if (held != g->texts.end())
      *held = MarkedTwice(*held);
    else
      g->texts.push_back(line);
  }

  for (const auto& modifier : item.modifiers) {
    if (!modifier || modifier->descriptionKey == "hidden") continue;
    const std::string line = Trimmed(GetModifierDescription(*modifier, true));
    // A modifier with its own trigger key needs its own heading, so it skips the search and starts
    // a group even when one with the same trigger exists.
    DescriptorTotal* g =
        modifier->triggerKey.empty() ? GroupFor(groups, modifier->trigger) : nullptr;
    if (g) {
      g->texts.push_back(line);
      continue;
    }
    // Built by hand, not with MergeByTrigger, because that would search for the trigger again and
    // put a modifier with its own key under another heading.
    DescriptorTotal fresh;
    fresh.trigger = modifier->trigger;
    fresh.triggerOverrideKey = modifier->triggerKey;
    fresh.stackable = modifier->stackable;
    fresh.texts = {line};
    groups.push_back(std::move(fresh));
  }

  for (const auto& add : item.addModifiers) {
    if (!add) continue;
    const std::string line = Trimmed(GetAddModifierDescription(*add));
    // Searching here first means that MergeByTrigger below can only start a new group, so its
    // stackable flag is set without overwriting the flag of a group that already has lines.
    if (DescriptorTotal* g = GroupFor(groups, add->trigger)) {
      g->texts.push_back(line);
      continue;
    }
    MergeByTrigger(groups, add->trigger, line).stackable =
        add->modifier && add->modifier->stackable;
  }

  for (SpecialItem* special : item.gameObject()->GetComponents<SpecialItem>()) {
    if (special->description.empty()) continue;
    // The key is looked up as written; only then does "/x" take the number, which for the blade
    // is the count it attacks for.
    auto* blade = dynamic_cast<SpecialItemCaldeshBlade*>(special);
    const std::string number =
        blade ? std::to_string(blade->Count()) : engine::FloatToText(special->value);
    const std::string line =
        engine::ReplaceAll(LanguageManager::TextOf(special->description), "/x", number);
    MergeByTrigger(groups, special->trigger, Trimmed(line));
  }
  if (const auto* extra = item.gameObject()->GetComponent<CustomDescriptions>()) {
    for (const CustomDescriptions::Description& d : extra->descriptions) {
      // The rotation must equal the wanted angle exactly; otherwise the line is left out. This
      // lets one item carry different texts for different orientations.
      if (d.requireCertainRotation && item.transform()->rotation() != d.zRotation) continue;
      std::string line = Trimmed(engine::ReplaceAll(LanguageManager::TextOf(d.description), "/x",
                                                    std::to_string(d.value)));
      // Brackets become colour tags after the number is in place, so "[/x]" with value 3 turns
      // into "<color=#87ffe3>3</color>".
      line = engine::ReplaceAll(engine::ReplaceAll(line, "[", "<color=#87ffe3>"), "]", "</color>");
      if (DescriptorTotal* g = GroupFor(groups, d.trigger)) {
        g->texts.push_back(line);
        continue;
      }
      // The trigger name heads only a group started here; a line that joined a group above keeps
      // that group's heading. Names of one character or none count as not given.
      MergeByTrigger(groups, d.trigger, line).triggerOverrideKey =
          d.triggerName.size() > 1 ? d.triggerName : std::string();
    }
  }

  // Flavor texts come last and are optional. Their keys are the item's display name, unchanged,
  // with "1" or "2" added, and the second text gets a leading slash.
  if (LanguageManager* texts = LanguageManager::main()) {
    if (texts->KeyExists(item.displayName + "1"))
      groups.push_back(Plain(texts->GetTextByKey(item.displayName + "1"), true));
    if (texts->KeyExists(item.displayName + "2"))
      groups.push_back(
          Plain(std::string("/").append(texts->GetTextByKey(item.displayName + "2")), true));
  }
  return groups;
}

// Writes the heading for one status type and below it a smaller line for each source. The effects
// must not be null, which ItemGroups ensures when it fills the counter.
std::string Card::GetItemStatusEffects(const ItemStatusEffectCounter& counter) {
  std::string out =
      *StatusKey(counter.type) ? LanguageManager::TextOf(StatusKey(counter.type)) : "";
  using Length = Item2Types::ItemStatusEffect::Length;
  for (const auto& e : counter.effects) {
    out += "<br><size=90%>  ";
    // Only limited lengths show a count: 2 with length turns gives the translated source, ": 2 "
    // and the text for that length. For the other lengths the source is printed as it stands,
    // without a lookup.
    if (e->length == Length::turns || e->length == Length::combats)
      out += LanguageManager::TextOf(e->source) + ": " + std::to_string(e->num) + " " +
             LanguageManager::TextOf(NameOf(e->length));
    else
      out += e->source;
    out += "</size>";
  }
  return out;
}

// Picks the sentence by period, by singular or plural, and by whether the limit is still at its
// base value. A per-turn limit with 1 of 3 left uses "ul5" with "/x" as 1, then adds a smaller
// line with the base 3.
std::string Card::GetUseLimits(const Item2Types::LimitedUses& useLimit) {
  using Type = Item2Types::LimitedUses::Type;
  const float current = useLimit.currentValue, base = useLimit.value;
  const bool same = current == base, one = current == 1;
  std::string key;
  switch (useLimit.type) {
    case Type::total:
      // A total limit has no separate sentence for a partly used state; the base line added at the
      // end shows the difference.
      key = one ? "ul1" : "ul2";
      break;
    case Type::perTurn:
      key = same ? (one ? "ul3" : "ul4") : (one ? "ul5" : "ul6");
      break;
    case Type::perCombat:
      key = same ? (one ? "ul7" : "ul8") : (one ? "ul9" : "ul10");
      break;
  }
  std::string out =
      engine::ReplaceAll(LanguageManager::TextOf(key), "/x", engine::FloatToText(current));
  // An untouched limit needs no base line, since the number in the sentence is already the base.
  if (same) return out;
  return out + "<size=90%><br>  " + LanguageManager::TextOf(kTextBase) + ": " +
         engine::FloatToText(base) + " " + LanguageManager::TextOf(base != 1 ? kTextUlp : kTextUl) +
         "</size>";
}

// Builds a coloured heading that says which items are affected, then the text of the modifier they
// receive. Areas are taken as TurnedAreas returns them, not as stored.
std::string Card::GetAddModifierDescription(const Item2Types::AddModifier& addModifier) const {
  bool rotated = false;
  const std::vector<Area> turned = TurnedAreas(addModifier.areasToModify, rotated);
  std::string out = "<color=#AAFFFF>";
  if (addModifier.areaDistance == Item2Types::AreaDistance::all) {
    struct Reach {
      Area area;
      ItemType type;
      const char* key;
    };
    // Ready-made phrases for common pairs of area and item type. The first pair that passes both
    // checks wins and ends the search, so the order of the table decides if several fit.
    static const Reach kReaches[] = {
        {Area::board, ItemType::Weapon, "am1"},   {Area::board, ItemType::Shield, "am2"},
        {Area::board, ItemType::Wand, "am3"},     {Area::board, ItemType::Bow, "am4"},
        {Area::board, ItemType::Arrow, "am5"},    {Area::column, ItemType::Weapon, "am7"},
        {Area::adjacent, ItemType::Weapon, "am8"}};
    for (const Reach& r : kReaches)
      if (CheckAreas(turned, r.area) && CheckTypes(addModifier.typesToModify, r.type)) {
        out += LanguageManager::TextOf(r.key);
        break;
      }
  }
  // This text follows a phrase found above and does not replace it, so both can appear. Keys of
  // two characters or fewer count as not given.
  if (addModifier.descriptionKey.size() > 2)
    out += LanguageManager::TextOf(addModifier.descriptionKey);
  out += ":</color><br><size=25%><br></size>";
  if (const Item2Types::Modifier* inner = addModifier.modifier.get()) {
    // The inner modifier's trigger is written in front of its text, since the group heading on the
    // card belongs to the outer trigger. An empty phrase adds no stray space.
    if (inner->trigger) {
      const std::string phrase = Trimmed(GetTriggerDescription(*inner->trigger, inner->stackable));
      if (!phrase.empty()) out += phrase + " ";
    }
    out += Trimmed(GetModifierDescription(*inner, false));
  }
  return Trimmed(out);
}

// The number is the count of list entries, so an item listed twice counts as two.
std::string Card::GetCreateEffects(const Item2Types::CreateEffect& createEffect) {
  return engine::ReplaceAll(LanguageManager::TextOf(createEffect.descriptor), "/x",
                            std::to_string(createEffect.itemsToCreate.size()));
}

std::string Card::GetMovementEffects(const Item2Types::MovementEffect& movementEffect) {
  using MT = Item2Types::MovementEffect::MovementType;
  // Measures how far the movement is from (0, 1), with a small tolerance for rounding. An amount
  // of (0, 1) gives 0 and is described as a move; (1, 0) gives a squared distance of 2 and falls
  // through to the rotation texts.
  const engine::Vec2 d = movementEffect.movementAmount - engine::Vec2{0, 1};
  if (d.x * d.x + d.y * d.y < 1e-10f) {
    // Global movement is tested first, so its text is used whatever the movement length is.
    if (movementEffect.movementType == MT::global) return LanguageManager::TextOf(kTextMe6);
    return LanguageManager::TextOf(movementEffect.movementLength ==
                                           Item2Types::MovementEffect::MovementLength::untilHit
                                       ? kTextMe4
                                       : kTextMe5);
  }
  // Reached only when the movement was not (0, 1), so an effect that both moves that way and
  // rotates is described by its movement alone. Angles are compared exactly: 270 is not treated as
  // -90 and gives an empty text.
  const float r = movementEffect.rotationAmount;
  if (r == -90) return LanguageManager::TextOf(kTextMe1);
  if (r == 180) return LanguageManager::TextOf(kTextMe2);
  if (r == 90) return LanguageManager::TextOf(kTextMe3);
  return "";
}

}  // namespace game
