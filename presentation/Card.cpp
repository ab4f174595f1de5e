/*
 * Turns line groups into the objects of a description card and builds the trigger and modifier
 * phrases that go into them. SetPropertyTexts clears the old group objects, creates one per group
 * with its header and lines, orders them and starts the layout wait. The first frame makes the
 * card transparent unless `ignoreLayOut` is set, and FindHeight makes it opaque again. Areas are
 * turned by the rotation of `parent` before a text table is searched, so `parent` has to be set
 * before the phrases are built.
 */
#include "presentation/Card.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "items/Item2.h"
#include "items/ValueChanger.h"
#include "presentation/CardEffectProperty.h"
#include "presentation/CardMatch.h"
#include "presentation/LanguageManager.h"
#include "presentation/ModifierTextTable.h"
#include "presentation/TriggerTextTable.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextAmApplied{engine::ContentKind::TextKey, "amApplied"};

}  // namespace

PD_REGISTER_COMPONENT(Card) {}

namespace {

// A null trigger does not count as constant, so a group without a trigger keeps its place in the
// order.
bool IsConstantKind(const std::shared_ptr<Item2Types::Trigger>& t) {
  using K = Item2Types::Trigger::ActionTrigger;
  return t && (t->trigger == K::constant || t->trigger == K::constantEarly);
}

}  // namespace

// Neither tag contains a square bracket, so text that has been through here before passes
// unchanged. Modifier lines depend on this, as AddLines marks them a second time.
std::string Card::HighlightMarks(std::string text) {
  text = engine::ReplaceAll(std::move(text), "[", "<color=#87ffe3>");
  return engine::ReplaceAll(std::move(text), "]", "</color>");
}

bool Card::CheckTypes(const std::vector<ItemType>& types, ItemType type, ItemType type2,
                      ItemType type3) {
  return cardmatch::HoldsExactly(types, type, type2, type3, ItemType::undefined);
}

bool Card::CheckAreas(const std::vector<Area>& areas, Area area, Area area2, Area area3) {
  return cardmatch::HoldsExactly(areas, area, area2, area3, Area::undefined);
}

// `Area::self` anywhere in the list decides the phrase by the trigger kind alone; types, rotation
// and `plural` then have no influence.
std::string Card::GetTriggerDescription(const Trigger& trigger, bool plural) const {
  std::shared_ptr<TriggerTextTable> table = TriggerTextTable::Main();
  if (!table) return "";
  std::string text;
  if (std::find(trigger.areas.begin(), trigger.areas.end(), Area::self) != trigger.areas.end()) {
    const std::string key = table->SelfKey(trigger.trigger);
    if (!key.empty()) text = LanguageManager::TextOf(key);
  } else {
    bool rotated = false;
    const std::vector<Area> turned = TurnedAreas(trigger.areas, rotated);
    const TriggerTextTable::AreaRow* row = table->FindRow(trigger.trigger, turned, trigger.types);
    const std::string key = row ? row->KeyFor(rotated, plural) : "";
    if (!key.empty()) text = HighlightMarks(LanguageManager::TextOf(key));
  }
  // Trimming comes before the comma, so a blank phrase stays "" and its group counts as
  // header-less instead of being headed by a lone comma.
  text = std::string(engine::Trim(text));
  if (!text.empty()) text += ",";
  return text;
}

// Keeps order and duplicates, one result per input area. Without a parent the areas stay as they
// are and `rotated` is false; the value the caller passed in is overwritten.
std::vector<Card::Area> Card::TurnedAreas(const std::vector<Area>& areas, bool& rotated) const {
  std::vector<Area> turned;
  rotated = false;
  engine::GameObject* p = parent.Get();
  for (Area a : areas) {
    Area t = p ? Item2::TranslateArea(a, *p->transform()) : a;
    rotated = rotated || t != a;
    turned.push_back(t);
  }
  return turned;
}

// "/x" can be filled from two sources and the first one wins, since it leaves no mark behind: a
// linked value changer's multiplier, then the effect's own value.
std::string Card::GetModifierDescription(const Item2Types::Modifier& modifier,
                                         bool showOrigin) const {
  bool rotated = false;
  // `areasToModify` and `effects` must not be null. An empty effect list is fine: `effect` stays
  // null and no number is filled in.
  const std::vector<Area> turned = TurnedAreas(*modifier.areasToModify, rotated);
  const std::shared_ptr<Item2Types::Effect> effect =
      modifier.effects->empty() ? nullptr : modifier.effects->front();
  std::string text;
  if (!modifier.descriptionKey.empty()) {
    text = LanguageManager::TextOf(modifier.descriptionKey);
    if (engine::GameObject* p = parent.Get())
      for (ValueChanger* changer : p->GetComponentsInChildren<ValueChanger>(true)) {
        // Compares pointers, not values: the changer must be linked to this very effect object, so
        // an unlinked changer never matches.
        if (!effect || changer->storedEffect != effect) continue;
        const float m = changer->multiplier;
        // With a percent sign in the text a multiplier of 0.25 is shown as 25 and gets no plus;
        // without one, a multiplier of 2 is shown as +2.
        std::string shown = engine::FloatToText(text.find('%') != std::string::npos ? m * 100 : m);
        if (m > 0 && text.find('%') == std::string::npos) shown = std::string("+").append(shown);
        text = engine::ReplaceAll(std::move(text), "/x", shown);
        break;
      }
  } else if (std::shared_ptr<ModifierTextTable> table = ModifierTextTable::Main()) {
    if (const ModifierTextTable::Row* row = table->FindRow(modifier, turned, rotated))
      text = LanguageManager::TextOf(row->key);
  }
  if (effect) {
    if (!effect->itemStatusEffect->empty() && effect->itemStatusEffect->front())
      text = engine::ReplaceAll(std::move(text), "/y",
                                std::to_string(effect->itemStatusEffect->front()->num));
    // A multiplicative 0.5 reads +50 and -0.25 reads -25; zero takes the plus sign.
    const float v = effect->value;
    std::string number =
        effect->mathematicalType == Item2Types::Effect::MathematicalType::multiplicative
            ? std::to_string(engine::RoundToEven(v * 100))
            : engine::FloatToText(v);
    text = engine::ReplaceAll(std::move(text), "/x",
                              v >= 0 ? std::string("+").append(number) : number);
  }
  if (showOrigin && modifier.origin != "self") {
    // The heading uses "/x" for the origin, so it is filled separately and joined only after the
    // line's own "/x" has its number.
    const std::string applied =
        engine::ReplaceAll(LanguageManager::TextOf(kTextAmApplied), "/x", modifier.origin);
    text = "<color=#FFAAFF>" + applied + ":</color><br><size=25%><br></size>" +
           std::string(engine::Trim(text));
  }
  return HighlightMarks(std::move(text));
}

// An override key wins even if its text turns out empty; there is no fall back to the trigger
// phrase.
std::string Card::HeaderOf(const DescriptorTotal& group) const {
  if (group.triggerOverrideKey.size() > 1)
    return HighlightMarks(LanguageManager::TextOf(group.triggerOverrideKey));
  if (group.trigger) return GetTriggerDescription(*group.trigger, group.stackable);
  return "";
}

void Card::AddLines(engine::GameObject* groupObject, const std::shared_ptr<engine::Template>& line,
                    const DescriptorTotal& group, engine::TextAlignment alignment) {
  // Each line gets an object of its own below the group object, in the order of `texts`.
  for (const std::string& source : group.texts) {
    engine::GameObject* lineObject =
        line ? engine::Instantiate(*line, std::nullopt, std::nullopt, groupObject->transform())
             : nullptr;
    engine::Label* label =
        lineObject ? lineObject->GetComponentInChildren<engine::Label>(true) : nullptr;
    if (!label) {
      engine::Log::Error("Card: the line template of a group has no text; a line is lost");
      continue;
    }
    std::string text = source;
    // Only the first slash is taken off: "/Old" is shown as Old in italics. This works on a copy
    // because the group is const.
    if (text.starts_with("/")) {
      text.erase(0, 1);
      label->fontStyle = engine::FontStyles::Italic;
      label->characterSpacing = -2;
      label->lineSpacing = -20;
    }
    // Lines from builders that leave the text table's marks in place get their highlight here.
    label->text = HighlightMarks(text);
    label->alignment = alignment;
    // An empty line, or one that was only "/", has its label object switched off.
    label->gameObject()->SetActive(!text.empty());
  }
}

void Card::SetPropertyTexts(const std::vector<DescriptorTotal>& groups,
                            engine::TextAlignment alignment) {
  engine::Transform* area = cardPropertiesParent.Get();
  if (!area) return;
  // Counting down keeps the remaining indices valid whether or not a destroyed child leaves the
  // list at once.
  for (size_t i = area->childCount(); i-- > 0;) engine::Destroy(area->GetChild(i)->gameObject());
  std::vector<const DescriptorTotal*> ordered;
  for (const DescriptorTotal& g : groups) {
    // Groups A, B and C, of which B and C are constant, end up as C, B, A. The list holds pointers
    // into `groups`, which must stay unchanged during the call.
    if (IsConstantKind(g.trigger))
      ordered.insert(ordered.begin(), &g);
    else
      ordered.push_back(&g);
  }
  std::vector<engine::GameObject*> flavourGroups;
  for (const DescriptorTotal* group : ordered) {
    engine::GameObject* groupObject =
        cardPropertyPrefab
            ? engine::Instantiate(*cardPropertyPrefab, transform()->position(), 0.0f, area)
            : nullptr;
    CardEffectProperty* property =
        groupObject ? groupObject->GetComponent<CardEffectProperty>() : nullptr;
    if (!property) {
      engine::Log::Error("Card: the group template has no CardEffectProperty; a group is lost");
      // The unusable object is removed so that no empty frame is left on the card.
      if (groupObject) engine::Destroy(groupObject);
      continue;
    }
    const std::string header = HeaderOf(*group);
    if (engine::Label* t = property->triggerText.Get()) t->text = header;
    AddLines(groupObject, property->cardPropertyPrefab, *group, alignment);
    if (group->flavor) {
      // Flavour groups are remembered here and moved last after the loop, in the order they were
      // met. They lose their images, so they show no frame.
      flavourGroups.push_back(groupObject);
      for (engine::Image* image : groupObject->GetComponentsInChildren<engine::Image>(true))
        image->SetEnabled(false);
      for (auto* layout : groupObject->GetComponentsInChildren<engine::VerticalLayoutGroup>(true)) {
        layout->padding.left = 0;
        layout->padding.bottom = 6;
      }
    } else if (header.empty()) {
      // Each header-less group is moved in front of those placed before it. A trigger whose phrase
      // came out empty lands here too.
      groupObject->transform()->SetAsFirstSibling();
      for (engine::Image* image : groupObject->GetComponentsInChildren<engine::Image>(true))
        image->sprite = cardTextBorderConstantSprite;
    }
  }
  // Flavour stays at the end even when a rule group is processed after it.
  for (engine::GameObject* g : flavourGroups) g->transform()->SetAsLastSibling();
  StartLayoutWait();
}

// A card filled while inactive starts no wait here; its first frame starts one later, unless
// `ignoreLayOut` is set.
void Card::StartLayoutWait() {
  if (gameObject()->activeSelf() && isActiveAndEnabled()) StartRoutine(FindHeight());
}

engine::Routine Card::FindHeight() {
  // A call during a running wait ends at once, and the running one reveals the card. Several
  // rebuilds in a row therefore neither stack up waits nor restart the count.
  if (isBuilding) co_return;
  isBuilding = true;
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame{};
  isSetup = true;
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 1;
  isBuilding = false;
}

void Card::OnFirstFrame() {
  rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  if (engine::GameObject* secondary = engine::World::FindWithTag("SecondaryCanvas")) {
    canvas = secondary->GetComponent<engine::Canvas>();
    canvasRect = secondary->GetComponent<engine::RectTransform>();
  }
  canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
  if (engine::Image* f = fill.Get())
    if (engine::Transform* up = f->transform()->parent())
      fillParent = up->gameObject()->GetComponent<engine::RectTransform>();
  // `canvasGroup` must be looked up before this point, since both the hiding here and the reveal
  // in FindHeight go through it. If a wait is already running from an earlier fill, that one does
  // the reveal.
  if (!ignoreLayOut) {
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0;
    StartLayoutWait();
  }
  transform()->SetAsLastSibling();
}

// Switches off the two cost parents only; the price tag keeps its state.
void Card::Hide() {
  if (engine::GameObject* s = summonCostsParent.Get()) s->SetActive(false);
  if (engine::GameObject* s = standardCostsParent.Get()) s->SetActive(false);
}

void Card::EndHover() { canBeRemoved = true; }

// Refreshes nothing: phrases already built keep the areas as turned by the former parent.
void Card::SetParent(engine::GameObject* p) { parent = p; }

engine::Transform* Card::CardPropertiesParent() const { return cardPropertiesParent.Get(); }

void Card::ShowSpriteAsIcon(engine::Image& image, const engine::SpriteRenderer& renderer) {
  constexpr float kDiagonal = 170;
  image.sprite = renderer.sprite;
  image.color = renderer.color;
  // Sets the whole scale, so an image used before for a mirrored sprite is turned back.
  image.transform()->SetLocalScale({renderer.flipX ? -1.0f : 1.0f, 1, 1});
  // The sprite must be assigned first, because the native size comes from it and the scaling below
  // starts from that size.
  image.SetNativeSize();
  engine::RectTransform* rect = image.rectTransform();
  if (!rect) return;
  const engine::Vec2 size = rect->sizeDelta();
  const float diagonal = std::sqrt(size.x * size.x + size.y * size.y);
  // A sprite of 300 by 400 has a diagonal of 500 and becomes 102 by 136. A size of zero is left
  // alone, which avoids dividing by zero.
  if (diagonal > 0)
    rect->SetSizeDelta({size.x * kDiagonal / diagonal, size.y * kDiagonal / diagonal});
}

// The references that OnFirstFrame looks up, such as `canvas` and `canvasGroup`, are not listed,
// as they are found again in the scene.
void Card::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "itemShapeParent", itemShapeParent);
  engine::Field(v, "itemShapePrefab", itemShapePrefab);
  engine::Field(v, "cardPropertiesParent", cardPropertiesParent);
  engine::Field(v, "cardPropertyPrefab", cardPropertyPrefab);
  engine::Field(v, "cardTextBorderConstantSprite", cardTextBorderConstantSprite);
  engine::Field(v, "iconSprite", iconSprite);
  engine::Field(v, "displayName", displayName);
  engine::Field(v, "itemType", itemType);
  engine::Field(v, "itemRarity", itemRarity);
  engine::Field(v, "standardCostsParent", standardCostsParent);
  engine::Field(v, "apCostText", apCostText);
  engine::Field(v, "manaText", manaText);
  engine::Field(v, "goldCostText", goldCostText);
  engine::Field(v, "summonCostsParent", summonCostsParent);
  engine::Field(v, "apSummonCostText", apSummonCostText);
  engine::Field(v, "manaSummonText", manaSummonText);
  engine::Field(v, "goldSummonCostText", goldSummonCostText);
  engine::Field(v, "priceTag", priceTag);
  engine::Field(v, "priceTagText", priceTagText);
  engine::Field(v, "fill", fill);
  engine::Field(v, "ignoreLayOut", ignoreLayOut);
  engine::Field(v, "parent", parent, engine::kNoTemplate);
  // Were `isBuilding` restored as true, FindHeight would return at once and a transparent card
  // would never be revealed.
  engine::Field(v, "isBuilding", isBuilding, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "isSetup", isSetup, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "canBeRemoved", canBeRemoved, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
