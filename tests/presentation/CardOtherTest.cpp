// The enemy card and the plain card: their groups in order on the card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "items/Status.h"
#include "tests/presentation/CardFixture.h"

using game::Card;

namespace {

// The card follows a fixed order of groups: summoned, health, traits, experience, attacks, then
// flavour. Texts missing from the table show up as their key in angle brackets, which is how the
// flavour key becomes visible.
TEST(CardOther, EnemyCardListsTraitsHealthAndFlavourInOrder) {
  cardtest::CardWorld w;
  w.texts->texts = {{"enemyxp", "XP /x"},
                    {"enemyc", "Cowardly"},
                    {"enemyb", "Blocking"},
                    {"enemyhp", "HP /x of /y"},
                    {"enemys", "Summoned"},
                    {"e1", "hits /x"},
                    {"grumbleweedss", "Grumbleweedss"}};
  Card* card = w.MakeCard();
  engine::GameObject* o = engine::GameObject::Create("Imp");
  auto* stats = o->AddComponent<game::Status>();
  auto* enemy = o->AddComponent<game::Enemy>();
  enemy->stats = stats;
  stats->health = 4;
  stats->maxHealth = 9;
  enemy->xp = 5;
  enemy->isSummon = true;
  // The name is trimmed and lowered before it serves as a key, and the flavour text is looked up
  // under that key plus "1", giving "grumbleweedss1".
  enemy->displayName = " GrumbleWeedSS ";
  // Cowardly is added first but listed after blocking, so the card does not follow the order in
  // which properties were added.
  enemy->AddProperty(game::Enemy::EnemyProperty::Type::cowardly);
  enemy->AddProperty(game::Enemy::EnemyProperty::Type::blocking);
  auto attack = std::make_shared<game::Item2Types::CombattEffect>();
  attack->trigger = std::make_shared<game::Item2Types::Trigger>();
  attack->effect = std::make_shared<game::Item2Types::Effect>();
  attack->effect->target = game::Item2Types::Effect::Target::enemy;
  attack->effect->value = 4.5f;
  // The same attack stands in the list twice, yet the card shows a single group for it. Its value
  // of 4.5 is written as 4.
  enemy->combattEffects = {attack, attack};
  card->GetDescriptions(enemy, o);
  EXPECT_EQ(cardtest::FirstLines(card),
            (std::vector<std::string>{"Summoned", "HP 4 of 9", "Blocking", "Cowardly", "XP 5",
                                      "hits 4(+0)", "<grumbleweedss1>"}));
  // Flavour is the last group, so the last child's last label must be the italic one.
  auto lines = card->cardPropertiesParent->children()
                   .back()
                   ->gameObject()
                   ->GetComponentsInChildren<engine::Label>(true);
  EXPECT_EQ(lines.back()->fontStyle, engine::FontStyles::Italic);
  // The size is 620 divided by the 13 letters of the trimmed name, about 47.7.
  EXPECT_FLOAT_EQ(card->displayName->fontSize, 620.0f / 13) << "not truncated for an enemy";
}

// With false as the last argument the list appears from last to first; with true it keeps its
// order.
TEST(CardOther, PlainCardStacksInReverseUnlessFlavour) {
  cardtest::CardWorld w;
  Card* card = w.MakeCard();
  card->GetDescriptionsSimple({"A", "B", "C"}, nullptr, false);
  EXPECT_EQ(cardtest::FirstLines(card), (std::vector<std::string>{"C", "B", "A"}));
  w.engine.Step(1);
  // Filling the same card again replaces its lines: three are expected, not six.
  card->GetDescriptionsSimple({"A", "B", "C"}, nullptr, true);
  EXPECT_EQ(cardtest::FirstLines(card), (std::vector<std::string>{"A", "B", "C"}));
  // An empty list clears the card at once, without a frame in between.
  card->GetDescriptionsSimple({}, nullptr, true);
  EXPECT_TRUE(cardtest::FirstLines(card).empty());
}

}  // namespace
