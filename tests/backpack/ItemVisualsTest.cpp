// What placed items show: border pieces shaped by their neighbours, highlights of the items a
// hovered item reaches, charge pips, and the whole backpack drawn by the software back end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backpack/ItemAnimationProxy.h"
#include "backpack/ItemBorderBackground.h"
#include "backpack/ItemSpriteChanger.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "items/ValueChanger.h"
#include "progression/Character.h"
#include "progression/Player.h"
#include "run/SaveManager.h"
#include "tests/backpack/PackWorld.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/InlineTemplate.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using game::GridSquare;
using game::Item2;
using game::ItemMovement;
using pack_world::PackWorld;
using pack_world::Vec2;

engine::EngineOptions ShippedContent(const std::string& backend = "null") {
  engine::EngineOptions o = engine::test::Backend(backend);
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  return o;
}

class ItemVisuals : public PackWorld {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> shapes;

  void SetUp() override {
    PackWorld::SetUp();
    // Sixteen distinct border sprites, so that a piece's sprite names its shape.
    auto* player = GameObject::Create("Player")->AddComponent<game::Player>();
    player->chosenCharacter = std::make_shared<game::Character>();
    for (int i = 0; i < 16; ++i)
      shapes.push_back(engine::test::WholeSprite(engine::test::SolidTexture(4, 4), 4));
    player->chosenCharacter->itemBorderBackgroundSprites = shapes;
  }
  void Shipped(const std::string& backend = "null") {
    shapes.clear();
    Rebuild(ShippedContent(backend));
  }

  /// An item made of boxes (size and offset in cells), its pivot at `at`, placed in the grid.
  ItemMovement* Shape(const std::string& name, Vec2 at,
                      const std::vector<std::pair<Vec2, Vec2>>& boxes) {
    ItemMovement* m = MakeItem(name, at);
    GameObject* g = m->gameObject();
    g->GetComponent<engine::BoxCollider2D>()->SetSize(boxes[0].first);
    g->GetComponent<engine::BoxCollider2D>()->SetOffset(boxes[0].second);
    for (size_t i = 1; i < boxes.size(); ++i) {
      auto* box = g->AddComponent<engine::BoxCollider2D>();
      box->SetSize(boxes[i].first);
      box->SetOffset(boxes[i].second);
    }
    m->boxCollider2Ds.clear();
    for (auto* box : g->GetComponents<engine::BoxCollider2D>()) m->boxCollider2Ds.emplace_back(box);
    m->SetSize();
    m->AddToGrid();
    return m;
  }
  /// The shape each border piece shows, by its cell in the item's space.
  int ShapeAt(ItemMovement* m, Vec2 local) const {
    for (Transform* piece : m->itemBackgroundBordersParent->children()) {
      const auto p = piece->localPosition();
      if (std::abs(p.x - local.x) > 0.01f || std::abs(p.y - local.y) > 0.01f) continue;
      const auto& sprite = piece->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
      for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i] == sprite) return static_cast<int>(i);
      return -2;
    }
    return -1;
  }
  static Color HighlightOf(ItemMovement* m) {
    Transform* holder = m->itemHighlightBordersParent.Get();
    if (!holder || holder->childCount() == 0) return Color::Clear();
    Transform* parent = holder->GetChild(0);
    if (parent->childCount() == 0) return Color::Clear();
    return parent->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
  }
};

// Neighbours (left, right, up, down) to shape, all sixteen.
TEST(ItemShapes, TheTableOfSixteen) {
  struct Row {
    bool l, r, u, d;
    int shape;
  };
  const Row rows[] = {
      {0, 0, 0, 0, 15}, {0, 0, 1, 0, 0},  {0, 0, 0, 1, 1},  {0, 1, 0, 0, 2},
      {1, 0, 0, 0, 3},  {0, 0, 1, 1, 4},  {1, 1, 0, 0, 5},  {0, 1, 1, 0, 6},
      {0, 1, 0, 1, 7},  {1, 0, 0, 1, 8},  {1, 0, 1, 0, 9},  {0, 1, 1, 1, 10},
      {1, 1, 0, 1, 11}, {1, 0, 1, 1, 12}, {1, 1, 1, 0, 13}, {1, 1, 1, 1, 14},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ItemMovement::ShapeIndex(r.l, r.r, r.u, r.d), r.shape) << r.l << r.r << r.u << r.d;
}

// Every placed cell's piece takes the shape its neighbours give, across colliders too.
TEST_F(ItemVisuals, BorderPiecesTakeTheShapeOfTheirNeighbours) {
  struct Cell {
    Vec2 local;
    int shape;
  };
  struct Case {
    const char* name;
    Vec2 at;
    std::vector<std::pair<Vec2, Vec2>> boxes;
    std::vector<Cell> cells;
  };
  const std::vector<Case> cases = {
      {"one cell", {1, 1}, {{{1, 1}, {0, 0}}}, {{{0, 0}, 15}}},
      {"three across", {1, 1}, {{{3, 1}, {0, 0}}}, {{{-1, 0}, 2}, {{0, 0}, 5}, {{1, 0}, 3}}},
      {"three up", {1, 1}, {{{1, 3}, {0, 0}}}, {{{0, -1}, 0}, {{0, 0}, 4}, {{0, 1}, 1}}},
      {"three by three",
       {1, 1},
       {{{3, 3}, {0, 0}}},
       {{{-1, -1}, 6},
        {{0, -1}, 13},
        {{1, -1}, 9},
        {{-1, 0}, 10},
        {{0, 0}, 14},
        {{1, 0}, 12},
        {{-1, 1}, 7},
        {{0, 1}, 11},
        {{1, 1}, 8}}},
      // The L of the item templates: a 2 x 1 below and a 1 x 1 above its left cell.
      {"L of two colliders",
       {0.5f, 0.5f},
       {{{2, 1}, {0, -0.5f}}, {{1, 1}, {-0.5f, 0.5f}}},
       {{{-0.5f, -0.5f}, 6}, {{0.5f, -0.5f}, 3}, {{-0.5f, 0.5f}, 1}}},
      // Half over the grid: one piece, with no neighbour.
      {"half over the grid", {2.5f, 0}, {{{2, 1}, {0, 0}}}, {{{-0.5f, 0}, 15}, {{0.5f, 0}, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shipped();
    ItemMovement* m = Shape("Item", c.at, c.boxes);
    for (const Cell& cell : c.cells)
      EXPECT_EQ(ShapeAt(m, cell.local), cell.shape) << cell.local.x << " " << cell.local.y;
  }
}

// Locked items get red pieces, others white; the pieces go when the item leaves the grid, and
// a re-placement in the same frame builds one piece per cell.
TEST_F(ItemVisuals, BorderColoursAndLife) {
  Shipped();
  ItemMovement* plain = MakeItem("Plain", {0, 0}, 1, true);
  ItemMovement* locked = MakeItem("Locked", {1, 0});
  Mark(locked, Item2::ItemStatusEffect::Type::locked);
  locked->AddToGrid();
  auto colourOf = [](ItemMovement* m) {
    return m->itemBackgroundBordersParent->GetChild(0)
        ->gameObject()
        ->GetComponent<engine::SpriteRenderer>()
        ->color;
  };
  // The item's tint keeps a locked item's pieces red.
  EXPECT_EQ(colourOf(plain), Color::White());
  EXPECT_GT(colourOf(locked).r, 0.5f);
  EXPECT_EQ(colourOf(locked).g, 0);
  EXPECT_EQ(colourOf(locked).b, 0);
  plain->RemoveFromGrid();
  plain->AddToGrid();
  EXPECT_EQ(plain->itemBackgroundBordersParent->childCount(), 1u);
  plain->RemoveFromGrid();
  EXPECT_EQ(plain->itemBackgroundBordersParent->childCount(), 0u);
}

// A hovered item's trigger areas give yellow, its modifiers' targets white, and the last call
// wins for an item reached twice; the hovered item itself is never highlighted.
TEST_F(ItemVisuals, HighlightColourPrecedence) {
  Shipped();
  ItemMovement* hovered = MakeItem("Hovered", {1, 1}, 1, true);
  ItemMovement* left = MakeItem("Left", {0, 1}, 1, true);
  ItemMovement* right = MakeItem("Right", {2, 1}, 1, true);
  ItemMovement* top = MakeItem("Top", {1, 2}, 1, true);
  ItemMovement* bottom = MakeItem("Bottom", {1, 0}, 1, true);
  Item2* h = hovered->gameObject()->GetComponent<Item2>();
  auto trigger = [](std::vector<Item2::Area> areas) {
    auto t = std::make_shared<Item2::Trigger>();
    t->areas = std::move(areas);
    t->types = {Item2::ItemType::Any};
    return t;
  };
  auto base = std::make_shared<Item2::CombattEffect>();
  base->trigger = trigger({Item2::Area::left});
  base->effect = std::make_shared<Item2::Effect>();
  h->combatEffects.push_back(base);
  auto modifier = [&](Item2::Area target, std::vector<Item2::Area> triggerAreas) {
    auto m = std::make_shared<Item2::Modifier>();
    *m->areasToModify = {target};
    *m->typesToModify = {Item2::ItemType::Any};
    m->trigger = trigger(std::move(triggerAreas));
    h->modifiers.push_back(m);
  };
  modifier(Item2::Area::right, {Item2::Area::self});  // targets only: white
  modifier(Item2::Area::top, {Item2::Area::top});     // targets and triggers: yellow wins
  hovered->AddHighlights();
  EXPECT_EQ(HighlightOf(left), ItemMovement::kTriggerHighlight);
  EXPECT_EQ(HighlightOf(right), ItemMovement::kModifierHighlight);
  EXPECT_EQ(HighlightOf(top), ItemMovement::kTriggerHighlight);
  EXPECT_EQ(HighlightOf(bottom), Color::Clear());
  EXPECT_EQ(HighlightOf(hovered), Color::Clear());
  ItemMovement::RemoveAllHighlights();
  EXPECT_EQ(HighlightOf(left), Color::Clear());
}

// A value changer shows what it counts, searched over its areas at distance `all` while it
// counts at its own distance (here the closest item of the row): the items its kind counts turn
// yellow; its own item, other items and the kinds that count no items show nothing.
TEST_F(ItemVisuals, ValueChangerShowsWhatItCounts) {
  Shipped();
  using Kind = game::ValueChanger::ReplaceWithValue;
  struct Row {
    const char* name;
    Kind kind;
    bool byName;  // counts copies of the template named "Near"
    bool nearLit, farLit, armourLit;
    float counted;
  };
  const Row rows[] = {
      {"weapons along the row", Kind::numOfItemType, false, true, true, false, 1},
      {"copies of one item", Kind::numOfItem, true, true, false, false, 1},
      {"armour counts no items", Kind::block, false, false, false, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild(ShippedContent());
    ItemMovement* hovered = MakeItem("Hovered", {0, 0}, 1, true);
    ItemMovement* nearWeapon = MakeItem("Near", {1, 0}, 1, true);
    ItemMovement* farWeapon = MakeItem("Far", {2, 0}, 1, true);
    ItemMovement* armour = MakeItem("Armour", {0, 1}, 1, true);
    armour->gameObject()->GetComponent<Item2>()->itemType = {Item2::ItemType::Armor};
    auto* changer = hovered->gameObject()->AddComponent<game::ValueChanger>();
    changer->replaceWithValue = r.kind;
    changer->areas = {Item2::Area::row, Item2::Area::top};
    changer->types = {Item2::ItemType::Weapon};
    changer->areaDistance = Item2::AreaDistance::closest;
    if (r.byName)
      changer->itemPrefab = testing_support::MakeTemplate("near.json", {{"name", "Near"}});
    engine->Step(1);
    EXPECT_EQ(changer->Quantity(), r.counted);
    hovered->AddHighlights();
    const Color lit = ItemMovement::kTriggerHighlight, none = Color::Clear();
    EXPECT_EQ(HighlightOf(nearWeapon), r.nearLit ? lit : none);
    EXPECT_EQ(HighlightOf(farWeapon), r.farLit ? lit : none);
    EXPECT_EQ(HighlightOf(armour), r.armourLit ? lit : none);
    EXPECT_EQ(HighlightOf(hovered), none);
  }
}

// While an item is held, the items its trigger reaches from the ghost's cell are highlighted
// where the ghost would fit, and nothing where it would be refused.
TEST_F(ItemVisuals, AHeldItemShowsItsReachOnlyWhereItFits) {
  struct Row {
    const char* name;
    Vec2 to;
    bool lit;
  };
  for (const Row& r :
       {Row{"on free cells", {1, 1}, true}, Row{"over another item", {2, 1}, false}}) {
    SCOPED_TRACE(r.name);
    Rebuild(ShippedContent());
    ItemMovement* held = MakeItem("Held", {-2, -1});
    ItemMovement* neighbour = MakeItem("Neighbour", {2, 1}, 1, true);
    auto base = std::make_shared<Item2::CombattEffect>();
    base->trigger = std::make_shared<Item2::Trigger>();
    base->trigger->areas = {Item2::Area::adjacent};
    base->effect = std::make_shared<Item2::Effect>();
    held->gameObject()->GetComponent<Item2>()->combatEffects.push_back(base);
    engine->Step(1);
    Color whileHeld = Color::Clear();
    Drag({-2, -1}, r.to, [&] { whileHeld = HighlightOf(neighbour); });
    EXPECT_EQ(whileHeld, r.lit ? ItemMovement::kTriggerHighlight : Color::Clear());
  }
}

// The shipped item animations, on the controller and preview model the save manager hands
// every item: each shows the preview copy and ends by its own event, which stops the animator
// and hides the copy again while the item keeps its sprite.
TEST_F(ItemVisuals, TheShippedAnimationsShowThePreviewAndEndThemselves) {
  struct Row {
    const char* name;
    std::function<void(ItemMovement*)> play;
  };
  const Row rows[] = {
      {"use", [](ItemMovement* m) { m->StartRoutine(m->PlayAnimation()); }},
      {"modify", [](ItemMovement* m) { m->StartRoutine(m->ModifiedAnimation()); }},
      {"select", [](ItemMovement* m) { engine::TypeRegistry::Call(*m, "PlaySelectedAnimation"); }},
      {"shake", [](ItemMovement* m) { m->StartRoutine(m->Shake()); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild(ShippedContent());
    auto* saves = GameObject::Create("Saves")->AddComponent<game::SaveManager>();
    saves->itemController =
        engine::AssetDatabase::Load<engine::AnimatorController>("animations/Item.controller");
    ASSERT_TRUE(saves->itemController);
    GameObject* model = GameObject::Create("Model");
    model->AddComponent<engine::SpriteRenderer>();
    model->SetActive(false);
    saves->mousePreviewToCopy = model->transform();
    ItemMovement* m = MakeItem("Animated", {1, 1}, 1, true);
    m->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite =
        shapes.empty() ? nullptr : shapes[0];
    engine->Step(40);  // set-up and pop-in
    ASSERT_TRUE(m->animator);
    r.play(m);
    engine->Step(3);
    EXPECT_TRUE(m->mousePreview->gameObject()->activeSelf());
    engine->Step(50);  // the longest state, 0.4 s, and the fade of 0.25 s
    EXPECT_FALSE(m->mousePreview->gameObject()->activeSelf());
    EXPECT_FALSE(m->animator->enabled());
    EXPECT_TRUE(m->spriteRenderer->enabled());
  }
}

// Pips count from 1: the first `amount` are full.
TEST_F(ItemVisuals, ChargePips) {
  ItemMovement* m = MakeItem("Charged", {0, 0});
  GameObject* pips = GameObject::Create("Pips", m->transform());
  m->chargesParent = pips->transform();
  auto empty = engine::test::WholeSprite(engine::test::SolidTexture(2, 2), 2);
  auto full = engine::test::WholeSprite(engine::test::SolidTexture(2, 2), 2);
  m->chargesSprites = {empty, full};
  std::vector<engine::SpriteRenderer*> r;
  for (int i = 0; i < 3; ++i)
    r.push_back(
        GameObject::Create("Pip", pips->transform())->AddComponent<engine::SpriteRenderer>());
  const std::vector<std::pair<int, std::vector<bool>>> rows = {
      {0, {false, false, false}}, {2, {true, true, false}}, {5, {true, true, true}}};
  for (const auto& [amount, expected] : rows) {
    m->SetCharges(amount);
    for (size_t i = 0; i < r.size(); ++i)
      EXPECT_EQ(r[i]->sprite == full, expected[i]) << amount << " pip " << i;
  }
}

// A backpack with an L, a locked item, a hovered item's highlights and an item's pips, drawn by
// the software back end.
TEST_F(ItemVisuals, SoftwareRenderOfABackpack) {
  Shipped("software");
  engine::Screen::SetDeviceSize(540, 960);
  auto cellSprite =
      engine::test::WholeSprite(engine::test::SolidTexture(8, 8, Color(0.35f, 0.25f, 0.18f, 1)), 8);
  for (GridSquare* cell : cells)
    cell->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite = cellSprite;
  auto itemSprite = [](Color c) {
    return engine::test::WholeSprite(engine::test::SolidTexture(8, 8, c), 8);
  };
  // The shipped border sprites of a character.
  auto* player = engine::World::FindObjectOfType<game::Player>();
  player->chosenCharacter->itemBorderBackgroundSprites.clear();
  for (int i = 0; i < 16; ++i)
    player->chosenCharacter->itemBorderBackgroundSprites.push_back(
        engine::AssetDatabase::Load<engine::Sprite>("sprites/item_border.atlas#" +
                                                    std::to_string(i)));
  ItemMovement* l = Shape("L", {0.5f, 0.5f}, {{{2, 1}, {0, -0.5f}}, {{1, 1}, {-0.5f, 0.5f}}});
  ItemMovement* locked = MakeItem("Locked", {2, 0});
  Mark(locked, Item2::ItemStatusEffect::Type::locked);
  locked->AddToGrid();
  ItemMovement* hovered = MakeItem("Hovered", {1, 2}, 2, true);
  hovered->transform()->SetPosition({1.5f, 2, 0});
  hovered->RemoveFromGrid();
  hovered->AddToGrid();
  for (ItemMovement* m : {l, locked, hovered})
    m->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite =
        itemSprite(m == locked ? Color(0.5f, 0.5f, 0.55f, 0.6f) : Color(0.3f, 0.5f, 0.8f, 0.6f));
  // The L and the hovered item show their borders alone, the locked item a faint body.
  l->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite = nullptr;
  hovered->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite = nullptr;
  engine::World::FindWithTag("MainCamera")->transform()->SetPosition({1, 1, -10});
  // Pips on the hovered item, two of three full.
  GameObject* pips = GameObject::Create("Pips", hovered->transform());
  hovered->chargesParent = pips->transform();
  hovered->chargesSprites = {itemSprite(Color(0.2f, 0.2f, 0.2f, 1)),
                             itemSprite(Color(1, 0.9f, 0.2f, 1))};
  for (int i = 0; i < 3; ++i) {
    GameObject* pip = GameObject::Create("Pip", pips->transform());
    pip->transform()->SetLocalPosition({-0.6f + 0.3f * i, -0.35f, -2});
    pip->transform()->SetLocalScale({0.2f, 0.2f, 1});
    // Above the items, which their set-up draws at order 14.
    pip->AddComponent<engine::SpriteRenderer>()->sortingOrder = 20;
  }
  hovered->SetCharges(2);
  // The hovered item reaches everything below it.
  Item2* h = hovered->gameObject()->GetComponent<Item2>();
  auto base = std::make_shared<Item2::CombattEffect>();
  base->trigger = std::make_shared<Item2::Trigger>();
  base->trigger->areas = {Item2::Area::board};
  base->effect = std::make_shared<Item2::Effect>();
  h->combatEffects.push_back(base);
  // The items set themselves up at their first frame; the pointer comes later.
  engine->Step(1);
  hovered->AddHighlights();
  engine->Step(2);
  const std::string path = engine::test::TempDir("item-visuals") + "/frame.png";
  engine::ScreenCapture::CaptureScreenshot(path);
  engine->Step(1);
  std::string error;
  auto shot = engine::LoadPng(path, &error);
  ASSERT_TRUE(shot) << error;
  engine::test::ExpectMatchesReference(*shot, "tests/backpack/pictures/backpack-visuals.png");
}

}  // namespace

namespace {

// The sprite follows the uses left: (sprites, current uses, plusOne) -> shown index.
TEST_F(ItemVisuals, SpriteChangerFollowsTheUsesLeft) {
  struct Row {
    float uses;
    bool plusOne;
    int shown;
  };
  const Row rows[] = {{5, false, 2}, {2, false, 1}, {1, false, 0}, {0, false, 0}, {1, true, 1}};
  for (const Row& r : rows) {
    ItemMovement* m = MakeItem("Charged", {0, 0});
    Item2* item = m->gameObject()->GetComponent<Item2>();
    auto limit = std::make_shared<Item2::LimitedUses>();
    limit->value = 5;
    limit->currentValue = r.uses;
    item->usesLimits.push_back(limit);
    auto* changer = m->gameObject()->AddComponent<game::ItemSpriteChanger>();
    changer->sprites = {shapes[0], shapes[1], shapes[2]};
    changer->plusOne = r.plusOne;
    engine->Step(1);
    EXPECT_EQ(m->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, shapes[r.shown])
        << r.uses << " uses, plusOne " << r.plusOne;
  }
  // With neither a use limit nor a mana stone the item is taken away.
  ItemMovement* bare = MakeItem("Bare", {1, 0});
  bare->gameObject()->AddComponent<game::ItemSpriteChanger>()->sprites = {shapes[0]};
  engine::Ref<GameObject> gone(bare->gameObject());
  engine->Step(2);
  EXPECT_FALSE(gone);
}

// A proxy flies once from its start to its destination, shrinking, and goes at the end.
TEST_F(ItemVisuals, ProxyFliesOnce) {
  GameObject* g = GameObject::Create("Proxy");
  g->AddComponent<engine::SpriteRenderer>();
  auto* proxy = g->AddComponent<game::ItemAnimationProxy>();
  proxy->ChangeSettings({1, 1, 1}, {0, 0, 0}, 0, 0.4f);
  proxy->FlyTo({0, 0}, {4, 0});
  proxy->FlyTo({9, 9}, {-4, 0});  // ignored
  engine::Ref<GameObject> flying(g);
  engine->Step(10);
  ASSERT_TRUE(flying);
  EXPECT_NEAR(g->transform()->position().x, 2, 0.25f);
  EXPECT_NEAR(g->transform()->localScale().x, 0.5f, 0.1f);
  EXPECT_NEAR(proxy->RotationAt(0.5f), 90, 0.01f);
  engine->Step(15);
  EXPECT_FALSE(flying);
}

// An animation's end hides the preview; a destroyed item's sprite stays off.
TEST_F(ItemVisuals, AnimationEndOnADestroyedItem) {
  ItemMovement* m = MakeItem("Used", {0, 0});
  m->spriteRenderer = m->gameObject()->GetComponent<engine::SpriteRenderer>();
  m->mousePreview->gameObject()->SetActive(true);
  m->spriteRenderer->SetEnabled(false);
  m->gameObject()->GetComponent<Item2>()->destroyed = true;
  m->StartRoutine(m->EndItemAnimation(0.1f));
  engine->Step(30);
  EXPECT_FALSE(m->mousePreview->gameObject()->activeSelf());
  EXPECT_FALSE(m->spriteRenderer->enabled());
}

}  // namespace

namespace {

// The set-up's pop-in grows the preview from nothing to full size in half a second, after its
// waits; the particle set-up leaves the preview hidden and a destroyed item's sparkles still.
TEST_F(ItemVisuals, PopInAndParticleSetUp) {
  ItemMovement* m = MakeItem("New", {0, 0});
  engine->Step(1);  // the first frame's set-up
  EXPECT_EQ(m->mousePreview->localScale().x, 0);
  engine->Step(3 + 12);  // the waits, then about a quarter of a second
  EXPECT_NEAR(m->mousePreview->localScale().x, 0.5f, 0.1f);
  engine->Step(20);
  EXPECT_EQ(m->mousePreview->localScale().x, 1);

  GameObject* sparkles = GameObject::Create("Sparkles", m->transform());
  auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
  m->myParticles = sparkles;
  m->spriteRenderer = m->gameObject()->GetComponent<engine::SpriteRenderer>();
  m->spriteRenderer->sprite = shapes[0];
  m->SetupParticles();
  EXPECT_EQ(particles->shape.sprite, shapes[0]);
  EXPECT_FALSE(m->mousePreview->gameObject()->activeSelf());
  m->gameObject()->GetComponent<Item2>()->destroyed = true;
  m->SetupParticles();
  EXPECT_NE(particles->shape.shapeType, engine::ParticleShapeType::Sprite);
}

}  // namespace
