// The cards of intent icons and enemies: the attack descriptions, the hold that shows an icon's
// card, an icon's end with its enemy, and the enemy's own card on a tap of the target.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/EnemyActionPreview.h"
#include "combat/EnemyCard.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "items/StatusEffect.h"
#include "tests/combat/TestTemplates.h"
#include "tests/presentation/CardFixture.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using AttackType = Enemy::Attack::Type;
using Target = Item2::Effect::Target;
using game::EnemyActionPreview;

// A card whose groups are the shipped group and line templates, with a closing mask.
std::shared_ptr<engine::Template> CardTemplate() {
  // Each ref names a child object below and the component to take from it, so a renamed child
  // needs its ref renamed too. The group prefab is a path into the shipped content, which is why
  // CardWorld points the engine there.
  return MakeTemplate(
      "Card",
      {{"components",
        {{{"type", "RectTransform"}},
         {{"type", "Card"},
          {"fields",
           {{"displayName", {{"ref", "Name"}, {"component", "Label"}}},
            {"cardPropertiesParent", {{"ref", "Properties"}, {"component", "Transform"}}},
            {"cardPropertyPrefab", "templates/cards/CardGroup.json"}}}},
         {{"type", "EnemyCard"},
          {"fields", {{"mask", {{"ref", "Mask"}, {"component", "Button"}}}}}}}},
       {"children",
        {{{"name", "Name"}, {"components", {{{"type", "Label"}}}}},
         {{"name", "Mask"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Button"}}}}},
         {{"name", "Properties"}, {"components", {{{"type", "RectTransform"}}}}}}}});
}

/// A fight over the shipped content with a text table, the two canvases and an enemy whose icons
/// carry a preview with a card template.
struct CardWorld : CombatWorld {
  // Members are initialised in this order after the CombatWorld base: the core must exist before
  // texts binds into it, and the canvases and the card need the engine the base has started.
  engine::ServiceCore core;
  // Bind receives the unique_ptr, so texts is a borrowed pointer through which a test edits the
  // table.
  cardtest::KeyTexts* texts = core.Bind<game::IL12N>(std::make_unique<cardtest::KeyTexts>());
  engine::GameObject* primary = Canvas("PrimaryCanvas");
  engine::GameObject* secondary = Canvas("SecondaryCanvas");
  std::shared_ptr<engine::Template> card = CardTemplate();

  CardWorld() : CombatWorld(ShippedContent()) {
    engine::GameObject::Create("Texts")->AddComponent<game::LanguageManager>();
    AddPlayer(20);
  }
  // Static because its result goes to the base constructor, when no member of CardWorld exists
  // yet.
  static engine::EngineOptions ShippedContent() {
    engine::EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    o.generatedContentDir = "";
    return o;
  }
  static engine::GameObject* Canvas(const std::string& tag) {
    engine::GameObject* g = engine::GameObject::Create(tag);
    g->SetTag(tag);
    g->AddComponent<engine::Canvas>();
    return g;
  }
  Enemy* Announcer(std::vector<AttackType> attacks, int power) {
    Enemy* e = AddEnemy("Announcer", 1, 10, std::move(attacks), power);
    e->cardPrefab = card;
    e->enemyIntentPrefab = MakeTemplate(
        "Intent", {{"components", {{{"type", "EnemyActionPreview"}}}},
                   {"children", {{{"name", "Number"}, {"components", {{{"type", "Label"}}}}}}}});
    e->enemyIntentParent = engine::GameObject::Create("Intents");
    // The icon template and its parent are set by now because announcing the intention creates the
    // icons. Their cardPrefab can be filled in only after that, in the loop below, as the Intent
    // template does not carry one.
    engine.Step(1);
    e->StartRoutine(e->SetIntention());
    for (const Enemy::IntentIcon& icon : e->IntentIcons())
      icon.object->GetComponent<EnemyActionPreview>()->cardPrefab = card;
    return e;
  }
  static EnemyActionPreview* Preview(const Enemy& e, size_t i = 0) {
    return e.IntentIcons().at(i).object->GetComponent<EnemyActionPreview>();
  }
  std::vector<std::string> CardsUnder(engine::GameObject* canvas) const {
    std::vector<std::string> lines;
    // A destroyed card may still be listed as a child for the rest of the step, so destroyed
    // children are left out.
    for (engine::Transform* t : canvas->transform()->children())
      if (!t->gameObject()->IsDestroyed())
        for (const std::string& l :
             cardtest::FirstLines(t->gameObject()->GetComponent<game::Card>()))
          lines.push_back(l);
    return lines;
  }
};

TEST(IntentCard, DescriptionsUseTheKindsKeyTheEveryEnemyKeyAndTheShownNumber) {
  using S = game::StatusEffect::Type;
  struct Row {
    AttackType type;
    Target target;
    int power;
    std::vector<std::pair<S, int>> stacks;
    std::string text;
  };
  // Rage and weakness change attacks and self-destruction: 4 + 3 = 7, and 4 + 3 - 10 stops at 0.
  // Haste and slow change block, 3 + 2 - 4 = 1, while poison stays at 3 despite rage 2. Aiming at
  // all enemies selects the key ending in a for attack and haste, but self-destruction keeps its
  // one key. Keys with no text of their own come back in angle brackets.
  const Row rows[] = {
      {AttackType::attack, Target::player, 4, {{S::rage, 3}}, "<ea1> 7"},
      {AttackType::attack, Target::player, 4, {{S::rage, 3}, {S::weak, 10}}, "<ea1> 0"},
      {AttackType::attack, Target::allEnemies, 2, {}, "<ea1a> 2"},
      {AttackType::selfDestruct, Target::player, 5, {{S::rage, 2}}, "<ea15> 7"},
      {AttackType::selfDestruct, Target::allEnemies, 5, {}, "<ea15> 5"},
      {AttackType::block, Target::enemy, 3, {{S::haste, 2}, {S::slow, 4}}, "<ea2> 1"},
      {AttackType::poison, Target::player, 3, {{S::rage, 2}}, "<ea5> 3"},
      {AttackType::haste, Target::allEnemies, 2, {}, "<ea16a> 2"},
      {AttackType::poisonSickness, Target::enemy, 0, {}, "<ea18> <ea4>"},
      {AttackType::runAway, Target::enemy, 0, {}, "<ea19>"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    CardWorld w;
    for (const char* key : {"ea1", "ea1a", "ea15", "ea2", "ea5", "ea16a"})
      w.texts->texts[key] = std::string("<") + key + "> /x";
    Enemy* e = w.Announcer({r.type}, r.power);
    // Stacks and target change after the announcement, so the description has to work from their
    // present values and not from what was announced.
    for (auto [kind, amount] : r.stacks)
      e->stats->AddStatusEffect(kind, static_cast<float>(amount),
                                Item2::Effect::MathematicalType::summative);
    ASSERT_EQ(e->IntentIcons().size(), 1u);
    e->IntentIcons()[0].attack->target = r.target;
    EXPECT_EQ(CardWorld::Preview(*e)->GetAttackDescription(), r.text);
  }
}

TEST(IntentCard, ACurseListsEveryCurseItCanLay) {
  CardWorld w;
  Enemy* e = w.AddEnemy("Witch", 1, 10, {AttackType::curse});
  // The names carry a copy number and a Variant ending; the expected keys hex and rot show both
  // removed and the rest in lower case.
  e->possibleAttacks[0]->attacks[0]->prefabs->push_back(MakeTemplate("Hex (1)", {}));
  e->possibleAttacks[0]->attacks[0]->prefabs->push_back(MakeTemplate("Rot Variant", {}));
  EnemyActionPreview* preview =
      engine::GameObject::Create("Icon")->AddComponent<EnemyActionPreview>();
  preview->enemy = e;
  preview->myAttackReference = e->possibleAttacks[0]->attacks[0];
  EXPECT_EQ(preview->GetAttackDescription(), "<ea14> <hex> <rot>");
}

TEST(IntentCard, AHeldIconShowsItsCardAQuickTapDoesNotAndTheIconGoesWithItsEnemy) {
  CardWorld w;
  w.texts->texts["ea1"] = "Attacks for /x";
  Enemy* e = w.Announcer({AttackType::attack}, 4);
  EnemyActionPreview* preview = CardWorld::Preview(*e);
  engine::PointerEventData pointer;

  preview->OnPointerDown(pointer);
  w.engine.Step(5);  // 0.1 s
  preview->OnPointerUp(pointer);
  // Longer than the hold needs, so a timer still running after the release would show a card here.
  w.engine.Step(20);
  EXPECT_FALSE(preview->previewCard) << "a quick tap shows nothing";

  preview->OnPointerDown(pointer);
  // At 0.02 s a step, 14 steps make 0.28 s, just short of the limit; two more make 0.32 s.
  w.engine.Step(14);
  EXPECT_FALSE(preview->previewCard);
  w.engine.Step(2);  // past 0.3 s
  ASSERT_TRUE(preview->previewCard);
  EXPECT_EQ(preview->previewCard->transform()->parent(), w.primary->transform());
  EXPECT_EQ(w.CardsUnder(w.primary), (std::vector<std::string>{"Attacks for 4"}));
  preview->OnPointerExit(pointer);
  w.engine.Step(1);
  EXPECT_TRUE(w.CardsUnder(w.primary).empty());
  EXPECT_EQ(preview->timeToDisplayCard, 0.0f);

  preview->OnPointerDown(pointer);
  w.engine.Step(20);
  ASSERT_TRUE(preview->previewCard);
  engine::Ref<engine::GameObject> icon = preview->gameObject();
  // The enemy is destroyed while the card is held, with no pointer event to close it, so the
  // icon's own end has to remove the card.
  engine::Destroy(e->gameObject());
  w.engine.Step(2);
  EXPECT_FALSE(icon);
  EXPECT_TRUE(w.CardsUnder(w.primary).empty()) << "the held card goes with the icon";
}

TEST(IntentCard, TappingANewEnemyTargetsItAgainOpensItsCardAndTheMaskClosesIt) {
  CardWorld w;
  w.texts->texts["enemyhp"] = "HP /x";
  Enemy* first = w.Announcer({AttackType::pass}, 0);
  Enemy* second = w.AddEnemy("Second", 3, 6);
  second->cardPrefab = w.card;
  w.engine.Step(1);
  // Another enemy is the target, so the first accepted tap on the second one only moves the target
  // and the next tap opens the card.
  w.director->targetedEnemy = first;
  engine::PointerEventData tap;

  w.flow->battlePhase = GameFlowManager::BattlePhase::enemyTurn;
  second->OnPointerClick(tap);
  EXPECT_EQ(w.director->targetedEnemy.Get(), first) << "only in the player's turn";
  w.flow->battlePhase = GameFlowManager::BattlePhase::playerTurn;
  second->OnPointerClick(tap);
  EXPECT_EQ(w.director->targetedEnemy.Get(), second);
  EXPECT_FALSE(second->previewCard);
  second->OnPointerClick(tap);
  ASSERT_TRUE(second->previewCard);
  // Enemy cards go to the secondary canvas, while the cards of icons go to the primary one.
  EXPECT_EQ(second->previewCard->transform()->parent(), w.secondary->transform());
  auto card = w.CardsUnder(w.secondary);
  EXPECT_NE(std::find(card.begin(), card.end(), "HP 6"), card.end());

  // Invoking the mask's click closes the card; the step that follows lets the destruction finish
  // before the canvas is read.
  second->previewCard->GetComponent<game::EnemyCard>()->mask->onClick.Invoke();
  w.engine.Step(1);
  EXPECT_FALSE(second->previewCard);
  EXPECT_TRUE(w.CardsUnder(w.secondary).empty());
}

}  // namespace
