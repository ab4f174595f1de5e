// The backpack grid growing by levels: the starting backpack, the frame fitted around any set of
// cells, and a level table walked over several battles with the picks made by pointer taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/IAnalysis.h"
#include "backpack/GridBlock.h"
#include "backpack/GridExtension.h"
#include "backpack/GridSquare.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/ModularBackpack.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "tests/support/NullAnalysis.h"

namespace {

using game::Character;
using game::GridExtension;
using game::GridSquare;
using game::LevelUpManager;
using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;
using RewardType = Character::LevelUp::Reward::RewardType;

// The root is taken by value so that a caller can pass a literal and have the name written into
// it. Problems found while building are non-fatal failures: the caller still gets what Create
// returned, and the test goes on.
std::shared_ptr<engine::Template> MakeTemplate(const std::string& name, nlohmann::json root) {
  std::vector<std::string> errors;
  root["name"] = name;
  auto made = engine::Template::Create("test/" + name + ".json", std::move(root), errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  return made;
}

// One cell as template data, used both as the prefab of whole cells and as a child inside block
// templates. The 0.9 collider on a grid of step 1 leaves a gap of 0.1 between neighbours, so a tap
// at a whole-number point falls on one cell position.
nlohmann::json CellObject() {
  return {{"tag", "GridSquare"},
          {"components",
           {{{"type", "GridSquare"}},
            {{"type", "SpriteRenderer"}},
            {{"type", "BoxCollider2D"}, {"fields", {{"size", {{"x", 0.9}, {"y", 0.9}}}}}}}}};
}

// One entry of a level table. The experience is the price of this level alone, not a running
// total: with 7 points a level of 5 leaves 2. Each pair becomes a reward object of its own, in the
// order given.
Character::LevelUp Level(int xp, std::vector<std::pair<RewardType, int>> rewards) {
  Character::LevelUp level;
  level.xpRequired = xp;
  for (auto [type, value] : rewards) {
    auto r = std::make_shared<Character::LevelUp::Reward>();
    r->rewardType = type;
    r->rewardValue = value;
    level.rewards.push_back(r);
  }
  return level;
}

// A game scene's backpack: a camera 192 px per unit wide enough to show the blocks, the grid
// parent at the origin, the frame with its five pieces, a player and the level-up manager.
class LevelUps : public ::testing::Test {
 protected:
  // The engine is a member, so it is already constructed when this body creates objects. The
  // character is set on the player directly, which is why no test here has to go through the
  // choice of a character.
  LevelUps() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 10;
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    grid = engine::GameObject::Create("Grid");
    grid->SetTag("GridParent");
    auto* frameObject = engine::GameObject::Create("Frame");
    frame = frameObject->AddComponent<game::ModularBackpack>();
    // The order of these names fixes the indices that Pos and Size take: 0 top, 1 left, 2 right, 3
    // bottom, 4 background. Reordering them would silently point the frame checks at other pieces.
    for (const char* piece : {"Top", "Left", "Right", "Bottom", "Background"})
      pieces.push_back(engine::GameObject::Create(piece, frameObject->transform())
                           ->AddComponent<engine::SpriteRenderer>());
    frame->topRenderer = pieces[0];
    frame->leftRenderer = pieces[1];

    character = std::make_shared<Character>();
    character->characterName = game::CharacterName::Purse;
    character->defaultBagSize = {3, 3};
    // This sets how far cells may reach, one past the number on each side: 4 and 3 allow x up to 5
    // and y up to 4. The frame test's cells at (9, 7) and (-6, 5) are chosen to lie past both.
    character->endingBagSize = {4, 3};
    character->standardGridSprite = nullptr;
    player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
    player->characterName = game::CharacterName::Purse;
    player->characterProperties = {character};
    player->chosenCharacter = character;
    player->gridPrefab = MakeTemplate("Cell", CellObject());

    levelUp = engine::GameObject::Create("LevelUp")->AddComponent<LevelUpManager>();
    levelUp->gridSquarePrefab = player->gridPrefab;
    levelUp->gridExtensionPrefab = MakeTemplate(
        "Marker",
        {{"components",
          {{{"type", "GridExtension"}},
           {{"type", "SpriteRenderer"}, {"fields", {{"sortingOrder", 2}}}},
           {{"type", "BoxCollider2D"}, {"fields", {{"size", {{"x", 0.9}, {"y", 0.9}}}}}}}}});
    engine_.Step(1);  // the run director is the instance from its first frame
  }

  // Cells (and, when asked, candidates) by their whole-number local position under the grid.
  template <class T>
  Cells At(bool selectedOnly = false) const {
    // Being a set, the result merges two cells at one position. A test that must rule out
    // duplicates therefore also compares the number of objects with the size of the set.
    Cells cells;
    for (T* c : engine::World::FindObjectsOfType<T>()) {
      // Only direct children of the grid count, so cells still hanging under an offered block are
      // not taken for backpack cells.
      if (c->transform()->parent() != grid->transform()) continue;
      if constexpr (std::is_same_v<T, GridExtension>)
        if (selectedOnly && !c->selected) continue;
      const engine::Vec3 p = c->transform()->localPosition();
      // The cast cuts toward zero, so the result means something only for cells sitting at
      // whole-number positions; 1.9 would be read as 1 and -0.4 as 0.
      cells.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
    }
    return cells;
  }

  // Builds bare cells without going through the player or the level-up manager, so a test can lay
  // out shapes that play would not give, such as a ring with a hole. They have no collider and
  // can't be tapped.
  void PlaceCells(const Cells& cells) {
    for (auto [x, y] : cells) {
      auto* cell = engine::GameObject::Create("Cell", grid->transform());
      cell->SetTag("GridSquare");
      cell->AddComponent<GridSquare>();
      cell->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    }
  }

  // Plays a script of pointer input at world points and runs it to its end.
  void Play(const std::string& lines) {
    // The ASSERT macros leave only this function, not the test that called it, so after a script
    // that can't be parsed the test carries on and its later checks fail as well.
    std::string error;
    auto script = engine::ScriptedInput::Parse(lines, error);
    ASSERT_TRUE(script) << error;
    auto* input = engine_.GetSystem<engine::InputSystem>();
    input->SetScript(std::move(script));
    // The limit of 200 frames turns a script that never finishes into a failed assertion instead
    // of an endless loop. A longer script needs a higher limit.
    for (int i = 0; i < 200 && !input->script()->finished(); ++i) engine_.Step(1);
    ASSERT_TRUE(input->script()->finished());
    EXPECT_EQ(input->script()->failures(), std::vector<std::string>{});
  }

  // Scripts take screen pixels while the tests think in grid cells, so each point goes through the
  // main camera. Moving or resizing the camera needs no change in the tests as long as the points
  // stay in view.
  static std::string Screen(float x, float y) {
    const engine::Vec2 s = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
    return std::to_string(s.x) + " " + std::to_string(s.y);
  }
  // The extra frame of waiting lets the game react to the tap before the test reads its state.
  void Tap(int x, int y) {
    Play("tap " + Screen(static_cast<float>(x), static_cast<float>(y)) + "\nwait 1\n");
  }

  engine::Vec3 Pos(int piece) const { return pieces[piece]->transform()->localPosition(); }
  engine::Vec2 Size(int piece) const { return pieces[piece]->size; }

  // Declared first, so it is constructed before the other members and destroyed after them. The
  // raw pointers below only refer to objects in its world and own nothing.
  engine::Engine engine_;
  game::GameManager* gm = nullptr;
  engine::GameObject* grid = nullptr;
  game::ModularBackpack* frame = nullptr;
  std::vector<engine::SpriteRenderer*> pieces;
  std::shared_ptr<Character> character;
  game::Player* player = nullptr;
  LevelUpManager* levelUp = nullptr;
};

// Both ends are included: Block(-1, 1, -1, 1) is the nine cells of a 3 x 3 backpack. A start
// greater than its end gives an empty set.
Cells Block(int x0, int x1, int y0, int y1) {
  Cells cells;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) cells.insert({x, y});
  return cells;
}

TEST_F(LevelUps, TheStartingBackpackIsBuiltOnceByTheCharactersSize) {
  struct Case {
    engine::Vec2 size;
    int variantWidth;  // 0: no startingBackpackSize modifier
    Cells cells;
  };
  // The two sources of the width round differently. A character's own even side goes up, 4 giving
  // the five columns -2 to 2, while an even variant width goes down, 6 giving five columns and 4
  // giving three. Odd widths are kept in both: 3 gives -1 to 1 and 7 gives -3 to 3.
  const Case cases[] = {
      {{3, 3}, 0, Block(-1, 1, -1, 1)}, {{5, 3}, 0, Block(-2, 2, -1, 1)},
      {{4, 1}, 0, Block(-2, 2, 0, 0)},  // even sides give the next odd size
      {{5, 3}, 6, Block(-2, 2, -1, 1)}, {{3, 3}, 7, Block(-3, 3, -1, 1)},
      {{5, 3}, 4, Block(-1, 1, -1, 1)},  // the variant changes the width only
  };
  for (const Case& c : cases) {
    for (auto* cell : engine::World::FindObjectsOfType<GridSquare>()) {
      // Each case starts from an empty grid: the old cells are detached and destroyed, and a frame
      // runs before the next backpack is built. Cells left over would be kept by SetBagSize and
      // spoil the comparison.
      cell->transform()->SetParent(nullptr);
      engine::Destroy(cell->gameObject());
    }
    engine_.Step(1);
    engine::GameObject* variant = nullptr;
    if (c.variantWidth) {
      auto* runs =
          (variant = engine::GameObject::Create("Runs"))->AddComponent<game::RunTypeManager>();
      runs->runType = std::make_shared<game::RunType>();
      auto p = std::make_shared<game::RunType::RunProperty>();
      p->type = game::RunType::RunProperty::Type::startingBackpackSize;
      p->value = c.variantWidth;
      runs->runProperties = {p};
    }
    character->defaultBagSize = c.size;
    player->SetBagSize();
    player->SetBagSize();  // cells that exist stay, no duplicates
    EXPECT_EQ(At<GridSquare>(), c.cells);
    // The set comparison above can't see two cells on one spot. If the second SetBagSize call
    // built again, a 3 x 3 backpack would still read as nine positions but hold 18 objects.
    EXPECT_EQ(engine::World::FindObjectsOfType<GridSquare>().size(), c.cells.size());
    // Cases without a modifier rely on there being no variant manager at all, so this one must be
    // gone before the next round.
    if (variant) engine::Destroy(variant);
    engine_.Step(1);
  }
}

TEST_F(LevelUps, TheFrameFitsAnySetOfCells) {
  // Where the pieces go: top (x, y, width), bottom (y, width; x as the top's), left and right x,
  // the sides' y and height, and the background's x, y, width and height.
  struct Frame {
    // With the bounds of the cells as minX to maxX and minY to maxY, the top is at maxY + 1.25 and
    // the bottom at minY - 1, the sides at minX - 1.5 and maxX + 1.5. The bottom is 0.25 wider
    // than the columns, the sides are two units taller than the rows and sit 0.5 above the middle,
    // and the background covers the bounds exactly.
    float topX, topY, topW, bottomY, bottomW, leftX, rightX, sideY, sideH, bgX, bgY, bgW, bgH;
  };
  struct Case {
    const char* what;
    Cells cells;
    Cells selectedMarkers;
    Cells otherMarkers;
    Frame f;
  };
  // For cells from -1 to 1 both ways: top at 1 + 1.25 = 2.25, bottom at -2 and 3.25 wide, sides at
  // -2.5 and 2.5 and 3 + 2 = 5 tall. All the numbers are multiples of a quarter, which a float
  // holds exactly, so the checks can compare with plain equality.
  const Frame threeByThree{0, 2.25f, 3, -2, 3.25f, -2.5f, 2.5f, 0.5f, 5, 0, 0, 3, 3};
  const Frame oneCell{0, 1.25f, 1, -1, 1.25f, -1.5f, 1.5f, 0.5f, 3, 0, 0, 1, 1};
  // clang-format off
  const Case cases[] = {
      {"3 x 3", Block(-1, 1, -1, 1), {}, {}, threeByThree},
      {"one cell", {{0, 0}}, {}, {}, oneCell},
      {"a ring with a hole",
       Cells{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}, {}, {},
       threeByThree},
      {"lopsided", Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}}, {}, {},
       {1, 2.25f, 3, -1, 3.25f, -1.5f, 3.5f, 1, 4, 1, 0.5f, 3, 2}},
      {"cells past both bounds are left out", Cells{{0, 0}, {9, 7}, {-6, 5}}, {}, {}, oneCell},
      {"a selected candidate widens it, an unselected one doesn't", {{0, 0}}, {{1, 0}}, {{-1, 0}},
       {0.5f, 1.25f, 2, -1, 2.25f, -1.5f, 2.5f, 0.5f, 3, 0.5f, 0, 2, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The child list is copied because detaching a child changes the very list the loop would be
    // walking.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(grid->transform()->children())) {
      child->SetParent(nullptr);
      engine::Destroy(child->gameObject());
    }
    engine_.Step(1);
    PlaceCells(c.cells);
    for (const Cells* markers : {&c.selectedMarkers, &c.otherMarkers})
      for (auto [x, y] : *markers) {
        auto* m = engine::GameObject::Create("Marker", grid->transform());
        // The address of the list being walked tells the two kinds apart: markers from the first
        // list are selected, those from the second are not.
        m->AddComponent<GridExtension>()->selected = markers == &c.selectedMarkers;
        m->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
      }
    // The fit is called directly, with no level-up running, so it depends on nothing but the cells
    // and markers just placed.
    levelUp->ResizeBackpack();
    const Frame& f = c.f;
    EXPECT_EQ(Pos(0).x, f.topX);
    EXPECT_EQ(Pos(0).y, f.topY);
    EXPECT_EQ(Size(0).x, f.topW);
    EXPECT_EQ(Pos(3).x, f.topX);
    EXPECT_EQ(Pos(3).y, f.bottomY);
    // The camera stands at z -10, so the bottom piece at -1 is nearer to it than the cells at 0,
    // and the background at 1 lies behind them.
    EXPECT_EQ(Pos(3).z, -1);
    EXPECT_EQ(Size(3).x, f.bottomW);
    EXPECT_EQ(Pos(1).x, f.leftX);
    EXPECT_EQ(Pos(2).x, f.rightX);
    EXPECT_EQ(Pos(1).y, f.sideY);
    EXPECT_EQ(Pos(2).y, f.sideY);
    EXPECT_EQ(Size(1).y, f.sideH);
    EXPECT_EQ(Size(2).y, f.sideH);
    EXPECT_EQ(Pos(4), (engine::Vec3{f.bgX, f.bgY, 1}));
    EXPECT_EQ(Size(4), (engine::Vec2{f.bgW, f.bgH}));
  }
}

// Three battles' experience through a table of three levels: single cells picked by taps (with a
// chain, a deselection that refunds it, and a tap with nothing left), a level of two rewards
// committed together, and a level of cell blocks dragged onto the grid.
TEST_F(LevelUps, ALevelTableWalk) {
  // The experience through the whole walk: 3 + 4 = 7, less 5 leaves 2; plus 8 is 10, less 5 leaves
  // 5; less 4 leaves 1; plus 100 is 101. Changing a price here moves every later experience check.
  character->levelUps = {Level(5, {{RewardType::NewSpace, 2}}),
                         Level(5, {{RewardType::NewSpace, 1}, {RewardType::NewSpace, 1}}),
                         Level(4, {{RewardType::SpaceBlock, 2}})};
  // A block two cells tall, the lower cell at the block's own position and the upper one a unit
  // above it. The drop further down counts on this shape.
  levelUp->gridBlockPrefabs = {MakeTemplate(
      "Block", {{"components", {{{"type", "GridBlock"}}}},
                {"children", {CellObject(), [] {
                                auto upper = CellObject();
                                upper["transform"] = {{"localPosition", {{"x", 0}, {"y", 1}}}};
                                return upper;
                              }()}}})};
  player->SetBagSize();
  EXPECT_EQ(At<GridSquare>(), Block(-1, 1, -1, 1));
  EXPECT_EQ(Size(0).x, 3);

  // Not enough experience yet: no level, no sequence.
  player->AddExperience(3);
  EXPECT_FALSE(player->LevelUp());
  // The level is an index into the character's table, so -1 means that none has been reached and 0
  // is the first entry.
  EXPECT_EQ(player->level, -1);
  EXPECT_FALSE(levelUp->levelingUp);

  // Level 1: the 12 ring cells are offered.
  player->AddExperience(4);
  ASSERT_TRUE(player->LevelUp());
  EXPECT_EQ(player->level, 0);
  EXPECT_EQ(player->experience, 2) << "the surplus carries over";
  EXPECT_EQ(levelUp->spacesSaved, 2);
  engine_.Step(1);
  // The 5 x 5 square has 25 cells; taking away the 9 owned ones and the 4 corners leaves 12. The
  // corners touch the backpack only diagonally, which is not enough to be offered.
  Cells ring = Block(-2, 2, -2, 2);
  for (Cell c : Block(-1, 1, -1, 1)) ring.erase(c);
  for (Cell corner : {Cell{-2, -2}, Cell{-2, 2}, Cell{2, -2}, Cell{2, 2}}) ring.erase(corner);
  EXPECT_EQ(At<GridExtension>(), ring);
  EXPECT_EQ(levelUp->numberToUnlock, 2);

  Tap(2, 0);  // its outer neighbours become candidates
  EXPECT_EQ(At<GridExtension>(true), (Cells{{2, 0}}));
  EXPECT_TRUE(At<GridExtension>().count({3, 0}));
  EXPECT_EQ(levelUp->numberToUnlock, 1);
  Tap(3, 0);
  EXPECT_EQ(levelUp->numberToUnlock, 0);
  // The rightmost selected candidate is at x = 3 and the right piece stands 1.5 beyond it. The
  // cells themselves still end at x = 1, which would give 2.5.
  EXPECT_EQ(Pos(2).x, 4.5f) << "selected candidates widen the frame";
  engine::Log::StartCapture();
  Tap(-2, 0);  // nothing left to choose: asks for one more space instead
  engine::Log::StopCapture();
  EXPECT_EQ(At<GridExtension>(true), (Cells{{2, 0}, {3, 0}}));
  Tap(2, 0);  // cuts (3, 0) off: it goes and its space comes back
  // Both picks come back, one for the tapped cell and one for the cell that hung on it, since a
  // selected cell must stay connected to the backpack.
  EXPECT_EQ(levelUp->numberToUnlock, 2);
  EXPECT_TRUE(At<GridExtension>(true).empty());
  EXPECT_FALSE(At<GridExtension>().count({3, 0}));
  // The chain has to be picked again from the inside out: (3, 0) is no candidate until (2, 0) is
  // selected.
  Tap(2, 0);
  Tap(3, 0);
  levelUp->EndLevelUp();
  engine_.Step(3);
  EXPECT_FALSE(levelUp->levelingUp);
  EXPECT_EQ(levelUp->Reward, nullptr);
  EXPECT_TRUE(At<GridExtension>().empty());
  // This set grows through the test, each level adding to what the previous ones left, so a level
  // that lost earlier cells would show up as well.
  Cells expected = Block(-1, 1, -1, 1);
  expected.insert({{2, 0}, {3, 0}});
  EXPECT_EQ(At<GridSquare>(), expected);
  EXPECT_EQ(Pos(2).x, 4.5f) << "refitted after the commit";

  // Level 2: two rewards of one cell each; the first pick stays selected until the second.
  player->AddExperience(8);
  ASSERT_TRUE(player->LevelUp());
  EXPECT_EQ(player->experience, 5);
  engine_.Step(1);
  Tap(0, 2);
  levelUp->EndLevelUp();
  EXPECT_TRUE(levelUp->levelingUp) << "the level's second reward follows";
  engine_.Step(1);
  // The first reward's pick is still a marker and not yet a cell, and it doesn't use up the second
  // reward's space, which starts at 1.
  EXPECT_EQ(At<GridExtension>(true), (Cells{{0, 2}}));
  EXPECT_EQ(levelUp->numberToUnlock, 1);
  Tap(0, -2);
  levelUp->EndLevelUp();
  engine_.Step(3);
  EXPECT_FALSE(levelUp->levelingUp);
  expected.insert({{0, 2}, {0, -2}});
  EXPECT_EQ(At<GridSquare>(), expected);

  // Level 3: blocks. Only one block template exists, so one block is offered.
  ASSERT_TRUE(player->LevelUp());
  // No experience was added for this level: the 5 points left over already cover its price of 4.
  engine_.Step(1);
  auto blocks = engine::World::FindObjectsOfType<game::GridBlock>();
  ASSERT_EQ(blocks.size(), 1u);
  // The reward is worth 2, but with a single block to place the count is limited to 1; otherwise
  // the player could never bring it to 0.
  EXPECT_EQ(levelUp->numberToUnlock, 1) << "at most the blocks on offer";
  engine_.Step(1);  // its first frame takes its home, where it bobs
  EXPECT_EQ(blocks[0]->storedPosition, (engine::Vec3{-3.5f, -2.5f, 0}));
  // Dragged so that its cells land on (-1, -2) and on the existing (-1, -1).
  Play("drag " + Screen(-3.5f, -2.5f) + " " + Screen(-1, -2) + " 10\nwait 1\n");
  EXPECT_TRUE(blocks[0]->isAnchored);
  EXPECT_EQ(levelUp->numberToUnlock, 0);
  levelUp->EndLevelUp();
  engine_.Step(3);
  // The commit destroys the blocks, so the pointers collected above must not be used from here on.
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::GridBlock>().empty());
  expected.insert({-1, -2});
  EXPECT_EQ(At<GridSquare>(), expected) << "the duplicate over (-1, -1) is gone";
  // Nine starting cells, two from each of the first two levels and one from the block make 14. The
  // block's other cell landed on an owned one and may not leave a second object there.
  EXPECT_EQ(engine::World::FindObjectsOfType<GridSquare>().size(), expected.size());

  // The last level is reached: no more levels, whatever the experience.
  player->AddExperience(100);
  EXPECT_FALSE(player->IncrementLevel());
  EXPECT_FALSE(player->LevelUp());
  EXPECT_FALSE(levelUp->LevelUpButton());
  EXPECT_EQ(player->level, 2);
  // A refused level takes no experience: the 1 point left over plus 100 is still all there.
  EXPECT_EQ(player->experience, 101);
  EXPECT_FALSE(levelUp->levelingUp);
}

TEST_F(LevelUps, CandidatesStopOneColumnPastTheBackpacksBound) {
  // The bound is the number plus one, so 1 stops cells at 2. The starting backpack already reaches
  // 1 on every side, which leaves room for a single further step.
  character->endingBagSize = {1, 1};  // cells may reach x = 2 and y = 2
  character->levelUps = {Level(1, {{RewardType::NewSpace, 3}})};
  player->SetBagSize();
  player->AddExperience(1);
  ASSERT_TRUE(player->LevelUp());
  engine_.Step(1);
  for (Cell edge : {Cell{2, 0}, Cell{-2, 0}, Cell{0, 2}})
    EXPECT_TRUE(At<GridExtension>().count(edge)) << edge.first << "," << edge.second;
  // In the level table walk, picking (2, 0) brings up (3, 0) as the next candidate. Here the same
  // pick must offer nothing further out.
  Tap(2, 0);
  Tap(-2, 0);
  Tap(0, 2);
  EXPECT_EQ(At<GridExtension>(true), (Cells{{2, 0}, {-2, 0}, {0, 2}}));
  for (Cell past : {Cell{3, 0}, Cell{-3, 0}, Cell{0, 3}})
    EXPECT_FALSE(At<GridExtension>().count(past)) << past.first << "," << past.second;
}

TEST_F(LevelUps, ALevelIsOnlyGrantedWhenOneWasReached) {
  character->levelUps = {Level(5, {{RewardType::NewSpace, 2}})};
  player->SetBagSize();
  engine::Log::StartCapture();
  // The routine is started directly, past the check that the player makes, so it has to notice by
  // itself that the level is still -1. It logs one line and ends without entering the level-up.
  levelUp->StartRoutine(levelUp->LevelUp(0));  // before the first level
  const auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no level reached"), std::string::npos) << lines[0];
  engine_.Step(2);
  EXPECT_FALSE(levelUp->levelingUp);
  EXPECT_TRUE(At<GridExtension>().empty());
  EXPECT_FALSE(levelUp->LevelUpButton()) << "no experience: the button grants nothing";
  EXPECT_EQ(player->level, -1);

  // Exactly the price is enough; no surplus is needed.
  player->AddExperience(5);
  EXPECT_TRUE(levelUp->LevelUpButton());
  EXPECT_EQ(player->level, 0);
  EXPECT_TRUE(levelUp->levelingUp);
}

// Keeps the ids of tutorial events in the order they were sent, so a test can check both which
// were sent and how many.
class Events final : public testing_support::NullAnalysis {
 public:
  std::vector<std::string> sent;
  void TutorialEvent(const std::string& id) override { sent.push_back(id); }
};

TEST_F(LevelUps, ComponentRewardsEndAtOnceWithoutCandidates) {
  engine::ServiceCore core;
  // The service core takes the object over and hands back a plain pointer, which is good only
  // while the core lives. It is bound before the level-up so that the event has somewhere to go.
  Events* events = core.Bind<game::IAnalysis>(std::make_unique<Events>());
  character->levelUps = {Level(1, {{RewardType::Component, 0}})};
  player->SetBagSize();
  player->AddExperience(1);
  ASSERT_TRUE(player->LevelUp());
  engine_.Step(3);
  EXPECT_TRUE(At<GridExtension>().empty());
  // Nobody taps or calls EndLevelUp here: a component reward gives the player nothing to place, so
  // the sequence has to finish by itself within these frames.
  EXPECT_FALSE(levelUp->levelingUp);
  EXPECT_EQ(At<GridSquare>(), Block(-1, 1, -1, 1));
  EXPECT_EQ(events->sent, (std::vector<std::string>{"Levelup_1"})) << "the level-up's end";
}

}  // namespace

namespace {

// Two different blocks are drawn; an offer left unanchored shows the same two again.
TEST_F(LevelUps, BlockOffersDrawTwoDifferentBlocksAndKeepThemUntilOneIsAnchored) {
  // Three templates for an offer of two, so the draw has something to leave out. The offers are
  // made by calling SetupBlocks directly; the level-up itself is not run.
  character->levelUps = {Level(1, {{RewardType::SpaceBlock, 1}})};
  player->SetBagSize();
  for (const char* name : {"BlockA", "BlockB", "BlockC"})
    levelUp->gridBlockPrefabs.push_back(MakeTemplate(
        name, {{"components", {{{"type", "GridBlock"}}}}, {"children", {CellObject()}}}));
  // Collected by name into a set: were one block drawn twice, the set would have one entry and not
  // two.
  auto offered = [] {
    std::set<std::string> names;
    for (auto* block : engine::World::FindObjectsOfType<game::GridBlock>())
      names.insert(block->gameObject()->name());
    return names;
  };
  levelUp->SetupBlocks();
  const std::set<std::string> first = offered();
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(levelUp->chosenBlockPrefabs.size(), 2u);
  // The first offer is removed so that the second reading sees only new blocks. The choice itself
  // lives in chosenBlockPrefabs, which outlasts the objects.
  for (auto* block : engine::World::FindObjectsOfType<game::GridBlock>())
    engine::Destroy(block->gameObject());
  engine_.Step(1);
  levelUp->SetupBlocks();
  EXPECT_EQ(offered(), first);
}

}  // namespace
