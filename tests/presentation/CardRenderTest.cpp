// Cards drawn by the software back end, compared with stored pictures: a weapon whose modifiers
// changed it and whose line repeats, a cursed item, and an enemy's card beside the card of its
// announced attack.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/Enemy.h"
#include "combat/EnemyActionPreview.h"
#include "engine/core/Transform.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/presentation/CardFixture.h"

using game::Card;
using game::Item2;
using Types = game::Item2Types;

namespace {

// Takes the software back end's options but points them at the content folder of the source tree,
// so the cards are built from the shipped template and not from a fixture.
engine::EngineOptions SoftwareOverShippedContent() {
  engine::EngineOptions o = engine::test::Backend("software");
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  return o;
}

/// The shipped card template on a screen canvas of the software back end, with the text table
/// of these cards.
struct RenderWorld {
  // The order of these members matters. They are built from top to bottom, so the engine exists
  // before the services and the canvas object, and it is destroyed after them.
  engine::Engine engine{SoftwareOverShippedContent()};
  engine::ServiceCore core;
  // Ownership passes to the service core; the pointer kept here only serves to fill the table and
  // must not be deleted.
  cardtest::KeyTexts* texts = core.Bind<game::IL12N>(std::make_unique<cardtest::KeyTexts>());
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");

  RenderWorld() {
    // The screen size is fixed before the canvas is built, because the stored pictures can only
    // match a frame of the same size.
    engine::Screen::SetDeviceSize(540, 960);
    engine::GameObject::Create("Texts")->AddComponent<game::LanguageManager>();
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->SetTag("SecondaryCanvas");
    // Keys for names are in lower case, such as "hexed idol", and the text beside each is what the
    // picture shows. Changing one of these texts changes the pictures that use it.
    texts->texts = {{"greatsword", "Greatsword"},
                    {"weapon", "Weapon"},
                    {"rare", "Rare"},
                    {"t1", "On use:"},
                    {"e1", "Deal [/x] damage"},
                    {"twice", "twice"},
                    {"hexed idol", "Hexed idol"},
                    {"curse", "Curse"},
                    {"common", "Common"},
                    {"is1", "Disabled"},
                    {"bat", "Bat"},
                    {"enemyhp", "Health /x of /y"},
                    {"enemyxp", "Experience /x"},
                    {"ea1", "Attacks for [/x]"}};
  }
  // The offset lets two cards share one frame. At -270 and 270 their positions are 540 apart, and
  // with a width of 500 each that leaves a gap of 40.
  Card* MakeCard(float x) {
    auto source = engine::AssetDatabase::Load<engine::Template>("templates/cards/Card.json");
    EXPECT_TRUE(source);
    engine::GameObject* g =
        engine::Instantiate(*source, std::nullopt, std::nullopt, canvas->transform());
    g->GetComponent<engine::RectTransform>()->SetSizeDelta({500, 900});
    g->transform()->SetLocalPosition({x, 0, 0});
    return g->GetComponent<Card>();
  }
  // Lets the cards finish their layout wait, then captures the frame.
  std::shared_ptr<engine::Texture> Capture(const std::string& name) {
    engine.Step(10);
    // The name goes into the folder, so the frames of different tests do not overwrite each other.
    const std::string path = engine::test::TempDir("cards-" + name) + "/frame.png";
    engine::ScreenCapture::CaptureScreenshot(path);
    // The screenshot is only requested above; one more frame has to run before the file is read.
    engine.Step(1);
    std::string error;
    // A failed load is reported with its message but does not end the test here. Callers must
    // check the returned pointer before using it.
    auto shot = engine::LoadPng(path, &error);
    EXPECT_TRUE(shot) << error;
    return shot;
  }
};

// Builds a damage effect on the enemy, triggered on use. With modified set it also lists the
// pieces the value is made of; otherwise that list stays empty.
std::shared_ptr<Types::EffectTotal> OnUseDamage(float value, bool modified) {
  auto total = std::make_shared<Types::EffectTotal>();
  total->trigger = std::make_shared<Types::Trigger>();
  total->trigger->trigger = Types::Trigger::ActionTrigger::onUse;
  total->effect = std::make_shared<Types::Effect>();
  total->effect->type = Types::Effect::Type::Damage;
  total->effect->target = Types::Effect::Target::enemy;
  total->effect->value = value;
  total->multiplier = 1;
  // The pieces add up to 6, base 4 plus 2 from the whetstone, which fits the value of 6 that the
  // weapon test passes in. They are fixed, so a different value with modified set would no longer
  // agree with them.
  if (modified) {
    using Piece = Types::EffectTotal::EffectPiece;
    total->effectPieces.push_back(std::make_shared<Piece>(Piece{"Base", 4, 1}));
    total->effectPieces.push_back(std::make_shared<Piece>(Piece{"Whetstone", 2, 1}));
  }
  return total;
}

TEST(CardRender, AWeaponWithModifiersAndARepeatedLine) {
  RenderWorld w;
  Card* card = w.MakeCard(0);
  Item2* item = engine::GameObject::Create("Greatsword")->AddComponent<Item2>();
  item->displayName = "greatsword";
  item->itemType = {Types::ItemType::Weapon};
  item->rarity = Types::Rarity::Rare;
  // These are two separate objects with equal content, so the repeat has to be found by comparing
  // what they say and not by pointer.
  item->effectTotals = {OnUseDamage(6, true), OnUseDamage(6, true)};
  card->GetDescriptions(item, item->gameObject());
  auto shot = w.Capture("weapon");
  ASSERT_TRUE(shot);
  // The comparison covers the whole frame, so a change to the template, the texts or the layout
  // needs a new stored picture.
  engine::test::ExpectMatchesReference(*shot, "tests/presentation/pictures/weapon-card.png");
}

TEST(CardRender, ACursedItem) {
  RenderWorld w;
  Card* card = w.MakeCard(0);
  Item2* item = engine::GameObject::Create("Hexed idol")->AddComponent<Item2>();
  item->displayName = "hexed idol";
  item->itemType = {Types::ItemType::Curse};
  // Only the type is set; length and number keep their defaults.
  auto disabled = std::make_shared<Types::ItemStatusEffect>();
  disabled->type = Types::ItemStatusEffect::Type::disabled;
  item->activeItemStatusEffects.push_back(disabled);
  // One total without pieces gives the plain counterpart to the weapon: no modifiers and no
  // repeated line.
  item->effectTotals = {OnUseDamage(3, false)};
  card->GetDescriptions(item, item->gameObject());
  auto shot = w.Capture("curse");
  ASSERT_TRUE(shot);
  engine::test::ExpectMatchesReference(*shot, "tests/presentation/pictures/cursed-card.png");
}

TEST(CardRender, AnEnemyAndItsAnnouncedAttack) {
  RenderWorld w;
  engine::GameObject* bat = engine::GameObject::Create("Bat");
  auto* enemy = bat->AddComponent<game::Enemy>();
  // The status component lives on the bat itself and has to be linked by hand before the numbers
  // are set up.
  enemy->stats = bat->AddComponent<game::Status>();
  enemy->xp = 3;
  enemy->health = 7;
  enemy->SetUpNumbers();
  // The numbers are set up before this call, since the card's lines are filled in during it.
  w.MakeCard(-270)->GetDescriptions(enemy, bat);
  // The preview sits on an object of its own and reaches the bat only through its enemy pointer.
  // The announced attack has a current power of 4.
  auto* preview = engine::GameObject::Create("Intent")->AddComponent<game::EnemyActionPreview>();
  preview->enemy = enemy;
  preview->myAttackReference = std::make_shared<game::Enemy::Attack>();
  preview->myAttackReference->currentPower = 4;
  w.MakeCard(270)->GetDescriptions(preview, preview->gameObject(), false);
  auto shot = w.Capture("enemy");
  ASSERT_TRUE(shot);
  engine::test::ExpectMatchesReference(*shot, "tests/presentation/pictures/enemy-cards.png");
}

}  // namespace
