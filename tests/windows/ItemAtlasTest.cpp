// The collection atlas in its window: the tap path through types, searches, cards and back, the
// counts, the dormant copies behind the cards and the end of the atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "combat/EnemyCard.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "items/ContextMenuManager.h"
#include "items/Item2.h"
#include "items/ManaStone.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "progression/DebugItemManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "tests/combat/TestTemplates.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/presentation/CardFixture.h"
#include "windows/ItemAtlas.h"
#include "windows/ItemAtlasButton.h"
#include "windows/UIAtlas.h"
#include "windows/UIStoreCard.h"

namespace {

using engine::GameObject;
using game::ItemAtlas;
using game::ItemAtlasButton;
using ItemType = game::Item2::ItemType;

using combat_test::MakeTemplate;

// Pure red and the flip are there to be recognised: the tests look for the same colour and
// mirroring on the entries and cards made from these objects.
nlohmann::json Renderer(bool flipX) {
  return {{"type", "SpriteRenderer"},
          {"fields", {{"color", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}}, {"flipX", flipX}}}};
}

std::shared_ptr<engine::Template> ItemTemplate(const std::string& name,
                                               std::vector<std::string> types,
                                               nlohmann::json extra = nlohmann::json::object()) {
  // The types are written over the extra fields, so an itemType passed in extra would be replaced.
  nlohmann::json fields = extra;
  fields["itemType"] = types;
  nlohmann::json components = {{{"type", "Item2"}, {"fields", fields}}, Renderer(true)};
  // Only the item with exactly this name gets the component; the battle test uses it to see that a
  // shown card adds no mana stone to the world.
  if (name == "Mana stone") components.push_back({{"type", "ManaStone"}});
  return MakeTemplate(name, {{"components", components}});
}

// The renderer isn't flipped, unlike that of the items. The health given here is what the enemy's
// card must show as its HP line.
std::shared_ptr<engine::Template> EnemyTemplate(const std::string& name, int health) {
  return MakeTemplate(
      name,
      {{"components",
        {{{"type", "Enemy"},
          {"fields", {{"health", health}, {"stats", {{"ref", ""}, {"component", "Status"}}}}}},
         {{"type", "Status"}},
         Renderer(false)}}});
}

// A card whose groups are the fixture's group and line templates.
std::shared_ptr<engine::Template> CardTemplate(const std::string& name) {
  // The fields find their objects by child name, so "Name", "Icon" and "Properties" must match the
  // children listed below. One template serves both as information card and as enemy card, which
  // is why it carries an EnemyCard as well.
  return MakeTemplate(
      name,
      {{"components",
        {{{"type", "RectTransform"}},
         {{"type", "Card"},
          {"fields",
           {{"displayName", {{"ref", "Name"}, {"component", "Label"}}},
            {"iconSprite", {{"ref", "Icon"}, {"component", "Image"}}},
            {"cardPropertiesParent", {{"ref", "Properties"}, {"component", "Transform"}}},
            {"cardPropertyPrefab", "templates/cards/CardGroup.json"}}}},
         {{"type", "EnemyCard"}}}},
       {"children",
        {{{"name", "Name"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Label"}}}}},
         {{"name", "Icon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
         {{"name", "Properties"}, {"components", {{{"type", "RectTransform"}}}}}}}});
}

// No field points to the "Text" child; Labels() and Button() find it as the first label below the
// entry, so a button template needs one.
std::shared_ptr<engine::Template> ButtonTemplate(const std::string& name) {
  return MakeTemplate(
      name,
      {{"components",
        {{{"type", "RectTransform"}},
         {{"type", "Image"}},
         {{"type", "ItemAtlasButton"},
          {"fields",
           {{"itemImage", {{"ref", "Icon"}, {"component", "Image"}}},
            {"backImage", {{"ref", ""}, {"component", "Image"}}}}}}}},
       {"children",
        {{{"name", "Text"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Label"}}}}},
         {{"name", "Icon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}});
}

engine::EngineOptions FixtureOptions() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/tests/windows/content";
  o.generatedContentDir = "";
  return o;
}

std::vector<std::string> Labels(engine::Transform* parent) {
  std::vector<std::string> out;
  // A destroyed child can still be in the child list, so it is skipped; otherwise entries of the
  // previous listing would show up in the result. The search includes inactive labels, and each
  // remaining child must have one.
  for (engine::Transform* t : parent->children())
    if (!t->gameObject()->IsDestroyed())
      out.push_back(t->gameObject()->GetComponentInChildren<engine::Label>(true)->text);
  return out;
}

/// The atlas window opened by its name over a catalogue of five items (one of them gold, one
/// undiscovered) and two enemies, with a text table naming each of them.
class Atlas : public ::testing::Test {
 protected:
  Atlas() : Atlas(FixtureOptions()) {}
  // Lets a derived fixture run the same setup over other content or another renderer.
  explicit Atlas(engine::EngineOptions options) : e(std::move(options)) {}

  // The order of these members matters: the core is built after the engine and destroyed before
  // it, and the initializer of texts already binds into the core.
  engine::Engine e;
  engine::ServiceCore core;
  cardtest::KeyTexts* texts = core.Bind<game::IL12N>(std::make_unique<cardtest::KeyTexts>());
  game::IUI* ui = nullptr;
  game::DebugItemManager* catalogue = nullptr;
  game::MetaProgressSaveManager* meta = nullptr;
  ItemAtlas* atlas = nullptr;
  GameObject* window = nullptr;

  void SetUp() override {
    game::GameManager::ClearBlocks();
    // The keys are lower case, and compound names are split: the item fields say CR8 and deepCave,
    // the keys "cr-8" and "deep cave". "shield" names both an item and a type. In "HP /x" the
    // number takes the place of /x, so a health of 7 reads "HP 7".
    texts->texts = {{"sword", "Sword"},      {"shield", "Shield"},
                    {"hex", "Hex"},          {"mana stone", "Mana stone"},
                    {"gold", "Gold"},        {"bat", "Bat"},
                    {"slime", "Slime"},      {"weapon", "Weapons"},
                    {"armor", "Armour"},     {"mana", "Mana"},
                    {"gm46", "Search..."},   {"ia1", "Characters"},
                    {"ia2", "Zones"},        {"purse", "Purse"},
                    {"cr-8", "CR-8"},        {"deep cave", "Deep cave"},
                    {"atlasitems", "Items"}, {"atlasenemies", "Enemies"},
                    {"enemyhp", "HP /x"}};
    GameObject::Create("Texts")->AddComponent<game::LanguageManager>();
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core.Run();
    e.Step(1);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    ui = core.Get<game::IUI>();

    GameObject* director = GameObject::Create("Director");
    catalogue = director->AddComponent<game::DebugItemManager>();
    // Each item covers a case: Sword has characters and a zone, Hex stays undiscovered, Gold is a
    // weapon as well, and the mana stone lists Any beside a named character.
    catalogue->items = {
        ItemTemplate("Sword", {"Weapon"},
                     {{"validForCharacters", {"Purse", "CR8"}}, {"validForZones", {"deepCave"}}}),
        ItemTemplate("Hex", {"Weapon"}), ItemTemplate("Shield", {"Armor"}),
        ItemTemplate("Gold", {"Gold", "Weapon"}),
        ItemTemplate("Mana stone", {"ManaStone"}, {{"validForCharacters", {"Any", "Purse"}}})};
    catalogue->enemies = {EnemyTemplate("Bat", 7), EnemyTemplate("Slime", 4)};
    meta = director->AddComponent<game::MetaProgressSaveManager>();
    // Written in upper case while the templates are "Sword" or "Bat", so discoveries must be
    // matched without regard to case. Hex and Slime are left out to tell what is counted from what
    // is listed.
    meta->itemsDiscovered = {"SWORD", "SHIELD", "GOLD", "MANA STONE", "BAT"};
  }

  void Open() {
    // OpenAsShipped() doesn't step, so the templates below are swapped before the atlas runs its
    // first frame and its selectors are already built from the fixture's buttons.
    OpenAsShipped();
    atlas->itemButton = ButtonTemplate("Entry");
    atlas->itemTypeButton = ButtonTemplate("Selector");
    atlas->additionalInfoPrefab = CardTemplate("Information");
    atlas->enemyCardPrefab = CardTemplate("EnemyCard");
    e.Step(1);
  }
  // Opens the window by its name, as the run director does, without stepping.
  void OpenAsShipped() {
    engine::UIOpenParams params;
    params.name = "UIAtlas.prefab";
    const uint64_t id = ui->OpenWindow(std::move(params), {});
    // An id of 0 would mean that no window was opened. An ASSERT in a helper leaves only the
    // helper, so the calling test goes on.
    ASSERT_NE(id, 0u);
    window = ui->GetBehaviour(id) ? ui->GetBehaviour(id)->gameObject() : nullptr;
    // If no behaviour is found under the id, the window is taken to be the parent of the object
    // that carries the ItemAtlas.
    if (!window)
      for (game::ItemAtlas* a : engine::World::FindObjectsOfType<ItemAtlas>())
        window = a->gameObject()->transform()->parent()->gameObject();
    ASSERT_TRUE(window);
    atlas = window->GetComponentInChildren<ItemAtlas>();
    ASSERT_TRUE(atlas);
  }

  engine::Transform* Entries() const { return atlas->itemButtonParent.Get(); }
  std::string Count() const { return atlas->itemCountNumber->text; }
  // The list and card views are found by position, two levels above the parent of their contents.
  // A window template with another nesting would break these two helpers.
  GameObject* ListView() const { return Entries()->parent()->parent()->gameObject(); }
  GameObject* CardView() const { return atlas->cardButtonParent->parent()->parent()->gameObject(); }
  void Search(const std::string& text) {
    // Setting the text and reacting to it are separate steps: OnInput() is what runs the search on
    // the new text.
    atlas->inputField->SetText(text);
    atlas->OnInput();
  }
  // Returns the first live child with this label. When there is none it records a failure and
  // returns null, so a caller has to check the result or accept a crash after the message.
  ItemAtlasButton* Button(engine::Transform* parent, const std::string& label) {
    for (engine::Transform* t : parent->children())
      if (!t->gameObject()->IsDestroyed() &&
          t->gameObject()->GetComponentInChildren<engine::Label>(true)->text == label)
        return t->gameObject()->GetComponent<ItemAtlasButton>();
    ADD_FAILURE() << "no button " << label;
    return nullptr;
  }
  // Presses an entry and waits until its card has been filled.
  void Tap(const std::string& label) {
    ItemAtlasButton* button = Button(Entries(), label);
    ASSERT_TRUE(button);
    button->DisplayMyItem();
    // The card is filled over several frames; checks made right after the press would see it
    // incomplete.
    for (int i = 0; i < 6; ++i) e.Step(1);
  }
};

TEST_F(Atlas, OpenedByNameItBlocksItemsAndShowsTheTypeSelectorsOnly) {
  Open();
  EXPECT_TRUE(ui->GetUI<game::UIAtlas>()) << "the window got its host behaviour";
  EXPECT_TRUE(game::GameManager::BlockItemClicked);
  // Gold and Mana have text keys but never get a selector; types without a key get none (the
  // shield's item name is also the key of the Shield type).
  EXPECT_EQ(Labels(atlas->selectorButtonParent.Get()),
            (std::vector<std::string>{"Weapons", "Armour", "Shield"}));
  EXPECT_TRUE(Labels(Entries()).empty());
  // The counter stays empty until something is listed; "0/0" would mean a listing that found
  // nothing.
  EXPECT_EQ(Count(), "");
  EXPECT_EQ(atlas->inputField->text(), "Search...");
  EXPECT_TRUE(atlas->disableButton->activeSelf());
}

TEST_F(Atlas, TapPathThroughTypesSearchesACardBackEnemiesAndTheEnd) {
  Open();
  ItemAtlasButton* weapons = Button(atlas->selectorButtonParent.Get(), "Weapons");
  ItemAtlasButton* armour = Button(atlas->selectorButtonParent.Get(), "Armour");
  // The fixture's button template sets no images. A sprite made here tells a chosen selector from
  // the others; with both images null the comparison below would prove nothing.
  weapons->SelectImage =
      engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2), {0, 0, 2, 2});
  weapons->DisplayMyItem();
  // Gold is a weapon too but is neither listed nor counted; Hex is counted but not discovered.
  EXPECT_EQ(Labels(Entries()), (std::vector<std::string>{"Sword"}));
  // Discovered over matching: Sword and Hex are the weapons that count, and only Sword is
  // discovered.
  EXPECT_EQ(Count(), "1/2");
  EXPECT_EQ(weapons->backImage->sprite, weapons->SelectImage);
  EXPECT_EQ(armour->backImage->sprite, armour->UnselectImage);
  EXPECT_FALSE(weapons->_clickSelf);
  ItemAtlasButton* sword = Button(Entries(), "Sword");
  EXPECT_EQ(sword->itemImage->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(sword->itemImage->transform()->localScale().x, -1.0f) << "a flipped sprite mirrors";

  Search("s");  // one character: nothing happens
  EXPECT_EQ(Labels(Entries()), (std::vector<std::string>{"Sword"}));
  EXPECT_EQ(Count(), "1/2");
  // Two characters are enough to search, and case doesn't matter: "SH" finds Shield although
  // Weapons is still the chosen type.
  Search("SH");  // any type, whatever selector was chosen
  EXPECT_EQ(Labels(Entries()), (std::vector<std::string>{"Shield"}));
  EXPECT_EQ(Count(), "1/1");
  // Among the item names only Gold contains "ol", so the empty result shows that gold is kept out
  // of searches as well as type listings.
  Search("ol");
  EXPECT_TRUE(Labels(Entries()).empty());
  EXPECT_EQ(Count(), "0/0");

  Search("sw");
  Tap("Sword");
  EXPECT_FALSE(ListView()->activeSelf());
  EXPECT_TRUE(CardView()->activeSelf());
  auto* storeCard = ui->GetUI<game::UIStoreCard>();
  ASSERT_TRUE(storeCard);
  game::Card* card = storeCard->m_StoreCardVariant.Get();
  // The card describes a real copy of the item rather than its template. The copy is kept inactive
  // and far off at x = -999, so it plays no part in the scene, and the atlas holds it for as long
  // as the card is shown.
  ASSERT_EQ(atlas->spawnedObjects.size(), 1u);
  GameObject* copy = atlas->spawnedObjects[0].Get();
  EXPECT_EQ(card->parent.Get(), copy);
  EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform()->position().x, -999.0f);
  std::vector<std::vector<std::string>> information;
  for (engine::Transform* t : atlas->cardButtonParent->children())
    information.push_back(cardtest::FirstLines(t->gameObject()->GetComponent<game::Card>()));
  // One card per kind of restriction: a title line, then a line for each character or zone the
  // item is valid for.
  EXPECT_EQ(information, (std::vector<std::vector<std::string>>{{"Characters", "Purse", "CR-8"},
                                                                {"Zones", "Deep cave"}}));

  storeCard->m_Button->onClick.Invoke();  // back, through the store card's callback
  e.Step(1);
  EXPECT_TRUE(ListView()->activeSelf());
  EXPECT_FALSE(CardView()->activeSelf());
  // Going back drops the copy but not the search: the entry and the count are those of "sw",
  // without a new listing.
  EXPECT_TRUE(atlas->spawnedObjects.empty());
  EXPECT_EQ(Labels(Entries()), (std::vector<std::string>{"Sword"}));
  EXPECT_EQ(Count(), "1/1");

  atlas->SetupAtlasType("enemies");
  // The enemy view has no types to choose from, so its list is filled at once. Bat is discovered
  // and Slime is only counted, which makes "1/2".
  EXPECT_TRUE(Labels(atlas->selectorButtonParent.Get()).empty());
  EXPECT_EQ(Labels(Entries()), (std::vector<std::string>{"Bat"}));
  EXPECT_EQ(Count(), "1/2");
  Tap("Bat");
  // The enemy's card goes into the atlas's own card view, not into a store card as the item's did.
  ASSERT_EQ(atlas->cardButtonParent->childCount(), 1u);
  game::Card* enemyCard =
      atlas->cardButtonParent->GetChild(0)->gameObject()->GetComponent<game::Card>();
  EXPECT_EQ(enemyCard->displayName->text, "Bat");
  EXPECT_EQ(enemyCard->iconSprite->color, (engine::Color{1, 0, 0, 1}));
  const auto lines = cardtest::FirstLines(enemyCard);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "HP 7"), lines.end())
      << "the dormant copy's health was set up as its first frame would";

  atlas->SetupAtlasType("lore");  // not a view a control asks for: nothing changes
  EXPECT_EQ(atlas->viewType, ItemAtlas::ViewType::enemies);
  // The second call shows that ending an atlas that has already ended does no harm.
  atlas->EndEvent();
  atlas->EndEvent();
  EXPECT_TRUE(atlas->spawnedObjects.empty());
  // The window closes over the next frames, and the block on items is lifted with it.
  for (int i = 0; i < 3; ++i) e.Step(1);
  EXPECT_FALSE(ui->IsExistUI("UIAtlas"));
  EXPECT_FALSE(game::GameManager::BlockItemClicked);
}

// The run director's atlas button opens the atlas and, pressed again, closes it.
TEST_F(Atlas, TheAtlasButtonClosesTheAtlasItOpened) {
  auto* director = GameObject::Create("RunDirector")->AddComponent<game::GameManager>();
  e.Step(1);
  director->ShowItemAtlas();
  EXPECT_TRUE(director->viewingEvent);
  e.Step(3);
  // This test doesn't go through Open(), so the atlas is looked up in the world.
  atlas = engine::World::FindObjectOfType<ItemAtlas>();
  ASSERT_TRUE(atlas) << "the first press opens the atlas";
  director->ShowItemAtlas();
  // The flag changes within the press itself, while the window takes a few more frames to go.
  EXPECT_TRUE(atlas->finished);
  EXPECT_FALSE(director->viewingEvent);
  for (int i = 0; i < 3; ++i) e.Step(1);
  EXPECT_FALSE(ui->IsExistUI("UIAtlas"));
  // Opening again depends on viewingEvent having been reset by the press that closed the atlas.
  director->ShowItemAtlas();
  e.Step(3);
  EXPECT_TRUE(engine::World::FindObjectOfType<ItemAtlas>()) << "a third press opens it again";
}

TEST_F(Atlas, WhileTheContextMenuShowsACardTheAtlasLoadsNoCardAndHidesItsDisableButton) {
  using State = game::ContextMenuManager::CurrentState;
  auto* menu = GameObject::Create("Menu")->AddComponent<game::ContextMenuManager>();
  // Set before the atlas opens, so the state is already in force during its first frames.
  menu->currentState = State::viewingCard;
  Open();
  Search("sw");
  Tap("Sword");
  EXPECT_FALSE(ui->GetUI<game::UIStoreCard>());
  // The press is refused without changing anything: the list stays, which is why the same entry
  // can be tapped again below.
  EXPECT_TRUE(ListView()->activeSelf());
  EXPECT_FALSE(atlas->disableButton->activeSelf());

  menu->currentState = State::menuOpen;  // only a shown card holds the atlas back
  Tap("Sword");
  EXPECT_TRUE(ui->GetUI<game::UIStoreCard>());
  EXPECT_TRUE(atlas->disableButton->activeSelf());
}

TEST_F(Atlas, ItemsOfTheAnyCharacterGetNoCharacterCard) {
  Open();
  Search("ma");
  Tap("Mana stone");
  // The stone lists Any and Purse, and Any outweighs the named character. It has no zones either,
  // so the card view stays empty.
  EXPECT_EQ(atlas->cardButtonParent->childCount(), 0u);
}

TEST_F(Atlas, AnItemNamedLikeAnEnemyEndsWithTheEnemyCardWhileTheStoreCardStaysOpen) {
  // Added before the atlas opens. The item shares its name with the enemy, so the one "BAT" in the
  // discoveries covers both and one press finds both.
  catalogue->items.push_back(ItemTemplate("Bat", {"Weapon"}, {{"validForCharacters", {"Purse"}}}));
  Open();
  Search("ba");
  Tap("Bat");
  EXPECT_TRUE(ui->GetUI<game::UIStoreCard>());
  ASSERT_EQ(atlas->cardButtonParent->childCount(), 1u) << "the item's information card is gone";
  EXPECT_TRUE(atlas->cardButtonParent->GetChild(0)->gameObject()->GetComponent<game::EnemyCard>());
  // One dormant copy for the item and one for the enemy. The item's copy stays because its store
  // card is still open.
  EXPECT_EQ(atlas->spawnedObjects.size(), 2u);
}

TEST_F(Atlas, TheTestingPlayTypeWithEverythingUnlockedShowsEveryEntryButGold) {
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  tutorial->playType = game::TutorialManager::PlayType::testing;
  tutorial->unlockAllAtlas = true;
  // With no discoveries left, whatever is listed can only come from the unlock. Hex now appears
  // too, and gold stays out of both the list and the count.
  meta->itemsDiscovered.clear();
  Open();
  Button(atlas->selectorButtonParent.Get(), "Weapons")->DisplayMyItem();
  EXPECT_EQ(Labels(Entries()), (std::vector<std::string>{"Sword", "Hex"}));
  EXPECT_EQ(Count(), "2/2");
}

TEST_F(Atlas, WithoutACatalogueListingsCountNothingAndSearchesLeaveTheCounterEmpty) {
  // Only the catalogue component is destroyed; the saved progress on the same object stays. The
  // step completes the removal before the atlas opens.
  engine::Destroy(catalogue);
  e.Step(1);
  Open();
  Button(atlas->selectorButtonParent.Get(), "Weapons")->DisplayMyItem();
  EXPECT_EQ(Count(), "0/0");
  Search("sw");
  // The "0/0" of the listing before must be cleared: a search without a catalogue empties the
  // counter instead of writing zeros.
  EXPECT_EQ(Count(), "");
}

TEST_F(Atlas, CardsShownInABattleLeaveEnemiesManaStonesAndDiscoveriesAsTheyWere) {
  // Stands for a battle in progress. It is the one enemy the world may contain once the cards have
  // been shown.
  GameObject::Create("Living")->AddComponent<game::Enemy>();
  Open();
  // A copy by value, so a discovery added while a card is filled would show as a difference at the
  // end.
  const auto seen = meta->itemsDiscovered;
  Search("ma");
  Tap("Mana stone");
  atlas->SetupAtlasType("enemies");
  Tap("Bat");
  // Changing to the enemies removed the mana stone's copy, so only Bat's is left.
  EXPECT_EQ(atlas->spawnedObjects.size(), 1u);
  // The copy behind the card has an Enemy component too, but being inactive it is not found here
  // and doesn't add to the stats list. Code that counts living enemies therefore isn't misled by
  // an open card.
  EXPECT_EQ(engine::World::FindObjectsOfType<game::Enemy>().size(), 1u);
  EXPECT_TRUE(game::Enemy::GetAllEnemyStats().empty());
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::ManaStone>().empty());
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::Item2>().empty());
  EXPECT_EQ(meta->itemsDiscovered, seen);
}

class ShippedAtlas : public Atlas {
 protected:
  // The options come from a static function because the base, and the engine in it, is built
  // before any member of this class exists.
  ShippedAtlas() : Atlas(Shipped()) {}
  static engine::EngineOptions Shipped() {
    engine::EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    return o;
  }
};

TEST_F(ShippedAtlas, TheWindowTemplateBindsEveryFieldAndListsWithItsOwnButtons) {
  // Unlike Open(), this leaves the window's own button and card templates in place, so the test
  // covers the template as it ships.
  OpenAsShipped();
  e.Step(1);
  EXPECT_TRUE(atlas->itemButton && atlas->itemTypeButton && atlas->additionalInfoPrefab &&
              atlas->enemyCardPrefab && atlas->itemButtonParent && atlas->selectorButtonParent &&
              atlas->cardButtonParent && atlas->disableButton && atlas->inputField &&
              atlas->itemCountNumber && atlas->eventBoxAnimator);
  EXPECT_TRUE(ListView()->activeSelf());
  EXPECT_FALSE(CardView()->activeSelf());
  atlas->SetupAtlasType("enemies");
  // The same result as with the fixture's templates: Slime is undiscovered and stays out.
  EXPECT_EQ(Labels(Entries()), (std::vector<std::string>{"Bat"}));
  Tap("Bat");
  ASSERT_EQ(atlas->cardButtonParent->childCount(), 1u);
  EXPECT_TRUE(atlas->cardButtonParent->GetChild(0)->gameObject()->GetComponent<game::EnemyCard>());
  atlas->EndEvent();
  for (int i = 0; i < 3; ++i) e.Step(1);
  EXPECT_FALSE(ui->IsExistUI("UIAtlas")) << "without an Out animation the box closes at once";
}

class RenderedAtlas : public Atlas {
 protected:
  RenderedAtlas() : Atlas(Software()) {}
  static engine::EngineOptions Software() {
    // The picture has to be drawn for the comparison, so this fixture takes its options from the
    // software backend and changes only the content folder.
    engine::EngineOptions o = engine::test::Backend("software");
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    return o;
  }
};

TEST_F(RenderedAtlas, TheListOfATypeMatchesItsPicture) {
  // Set before the window opens, so that it is laid out for this size; the size has to agree with
  // the reference picture.
  engine::Screen::SetDeviceSize(540, 960);
  OpenAsShipped();
  e.Step(1);
  Button(atlas->selectorButtonParent.Get(), "Weapons")->DisplayMyItem();
  // Gives the new entries a few frames to be laid out and drawn before the capture.
  e.Step(3);
  const std::string path = engine::test::TempDir("atlas-list") + "/frame.png";
  engine::ScreenCapture::CaptureScreenshot(path);
  // The capture is only requested above; the picture is written during this frame, and loading it
  // earlier would find no file.
  e.Step(1);
  std::string error;
  auto shot = engine::LoadPng(path, &error);
  // A missing or unreadable picture stops the test here with the loader's message, before shot is
  // dereferenced.
  ASSERT_TRUE(shot) << error;
  engine::test::ExpectMatchesReference(*shot, "tests/windows/pictures/atlas-weapons.png");
}

}  // namespace
