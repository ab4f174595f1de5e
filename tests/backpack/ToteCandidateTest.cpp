// The carving character's taps on the level-up's candidate cells: each tap moves the candidate
// through the runic kinds, spending or giving back the offer's unlocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backpack/GridExtension.h"
#include "backpack/GridSquare.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"

namespace {

using game::GridExtension;
using Kind = GridExtension::RunicType;

// The exact tint a runic candidate must carry. The checks compare it for equality, so it has to
// match the colour the marker sets, component by component.
const engine::Color kRunic{0.46f, 1, 0.71f, 1};

// One backpack cell at the origin, a candidate beside it, and an offer of `unlocks` spaces.
struct Candidate : ::testing::Test {
  // Declared first because members are built in declaration order: the engine exists before the
  // initialisers below create their objects, and it is destroyed last.
  engine::Engine e;
  game::LevelUpManager* levelUp =
      engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  engine::GameObject* grid = engine::GameObject::Create("Grid");
  GridExtension* marker = nullptr;
  game::Player* player = engine::GameObject::Create("Player")->AddComponent<game::Player>();

  // The cell and the candidate are both 0.9 wide and one unit apart: the cell spans x -0.45 to
  // 0.45, the candidate 0.55 to 1.45, so their boxes do not overlap and the candidate counts as
  // empty space.
  void SetUp() override {
    engine::Log::SetQuiet(true);
    grid->SetTag("GridParent");
    engine::GameObject* cell = engine::GameObject::Create("Cell", grid->transform());
    cell->SetTag("GridSquare");
    cell->AddComponent<game::GridSquare>();
    cell->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.9f});
    marker = MakeMarker();
    auto tote = std::make_shared<game::Character>();
    tote->characterName = game::CharacterName::Tote;
    player->chosenCharacter = tote;
    levelUp->Reward = std::make_shared<game::Character::LevelUp::Reward>();
    e.Step(1);
  }
  // The quiet flag is shared by the whole process, so it is put back for the tests that run
  // afterwards.
  void TearDown() override { engine::Log::SetQuiet(false); }

  // Returns the new marker without storing it: a caller has to assign it to `marker`, or Tap and
  // Tint go on using the old one. The renderer and the collider are added before the
  // GridExtension.
  GridExtension* MakeMarker() {
    engine::GameObject* m = engine::GameObject::Create("Marker", grid->transform());
    m->transform()->SetLocalPosition({1, 0, 0});
    m->AddComponent<engine::SpriteRenderer>();
    m->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.9f});
    return m->AddComponent<GridExtension>();
  }

  // Calls the click handler directly with default event data, so no pointer position or hit test
  // is involved.
  void Tap() {
    engine::PointerEventData data;
    marker->OnPointerClick(data);
  }
  engine::Color Tint() const {
    return marker->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
  }
};

// The unlocks go 2, 1, 0, 2: two taps spend one each, and the third returns both at once.
TEST_F(Candidate, ThreeTapsOnAnEmptyCandidateGoRunicThenPlainThenBackWithBothUnlocks) {
  levelUp->numberToUnlock = 2;
  Tap();
  EXPECT_EQ(marker->runicType, Kind::selectedOnce);
  EXPECT_TRUE(marker->selected);
  EXPECT_EQ(Tint(), kRunic);
  EXPECT_EQ(levelUp->numberToUnlock, 1);
  Tap();
  EXPECT_EQ(marker->runicType, Kind::isRunicNotOnGrid);
  EXPECT_EQ(Tint(), engine::Color::White());
  EXPECT_EQ(levelUp->numberToUnlock, 0) << "a plain cell costs two unlocks";
  Tap();
  EXPECT_EQ(marker->runicType, Kind::noSpaceHere);
  EXPECT_FALSE(marker->selected);
  EXPECT_EQ(levelUp->numberToUnlock, 2);
}

TEST_F(Candidate, OverARunicCellATapMakesItPlainAndTheNextUndoesIt) {
  levelUp->numberToUnlock = 1;
  marker->MakeRunic();
  Tap();
  EXPECT_EQ(marker->runicType, Kind::isRunicOnGridSpace);
  EXPECT_EQ(Tint(), engine::Color::White());
  EXPECT_EQ(levelUp->numberToUnlock, 0);
  Tap();
  EXPECT_EQ(marker->runicType, Kind::onGridSpace) << "the offer is then rebuilt around it";
  EXPECT_EQ(levelUp->numberToUnlock, 1);
}

// Covers the two ways a tap can run out of unlocks: on a chosen candidate it undoes the choice and
// refunds it, on an unchosen one it changes nothing on the candidate and asks for another space.
TEST_F(Candidate, WithNoUnlockLeftARunicCellIsUndoneAndAnEmptyOneAsksForMore) {
  levelUp->numberToUnlock = 1;
  Tap();
  ASSERT_EQ(marker->runicType, Kind::selectedOnce);
  ASSERT_EQ(levelUp->numberToUnlock, 0);
  Tap();
  EXPECT_EQ(marker->runicType, Kind::noSpaceHere) << "no second unlock: the choice is undone";
  EXPECT_EQ(levelUp->numberToUnlock, 1);

  // The unlock just refunded is taken away again, so this tap meets an unchosen candidate with
  // nothing to spend.
  levelUp->numberToUnlock = 0;
  // The request shows up here as a log line, so capturing starts right before the tap and holds
  // that tap's lines alone.
  engine::Log::StartCapture();
  Tap();
  const std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_EQ(marker->runicType, Kind::noSpaceHere);
  bool askedForMore = false;
  for (const std::string& line : lines)
    askedForMore |= line.find("UIDiamondContext") != std::string::npos;
  EXPECT_TRUE(askedForMore) << "one more space is asked for";
}

// One tap from each kind, with unlocks left, with none left, and for a reward with a cost (whose
// spaces are not counted: a choice spends none, so its undoing may give none back).
TEST_F(Candidate, EachTapFromEachKindAsATable) {
  using Cost = game::Character::LevelUp::Reward::RewardCost;
  // Cost::Num serves as "no cost" in this table, and the value 1 as a reward that has one.
  const Cost none = Cost::Num, paid = static_cast<Cost>(1);
  struct Row {
    Kind from;
    int unlocks;
    Cost cost;
    Kind to;
    bool selected, runic;
    int unlocksAfter, unlockNumberAfter;
  };
  // Undoing a plain cell shows the difference a cost makes. Starting from 1 unlock, the free
  // reward gives two back (1 + 2 = 3) and unlockNumber rises to 1; the paid one leaves the unlocks
  // at 1 and takes unlockNumber to -1.
  const Row rows[] = {
      // With unlocks left.
      {Kind::noSpaceHere, 2, none, Kind::selectedOnce, true, true, 1, 1},
      {Kind::selectedOnce, 1, none, Kind::isRunicNotOnGrid, true, false, 0, 1},
      {Kind::isRunicNotOnGrid, 1, none, Kind::noSpaceHere, false, false, 3, 1},
      {Kind::onGridSpace, 1, none, Kind::isRunicOnGridSpace, true, false, 0, 1},
      {Kind::isRunicOnGridSpace, 1, none, Kind::onGridSpace, false, true, 2, 1},
      // With none left.
      {Kind::isRunicOnGridSpace, 0, none, Kind::onGridSpace, false, true, 1, 1},
      {Kind::isRunicNotOnGrid, 0, none, Kind::noSpaceHere, false, false, 2, 1},
      {Kind::selectedOnce, 0, none, Kind::noSpaceHere, false, false, 1, 1},
      {Kind::noSpaceHere, 0, none, Kind::noSpaceHere, false, false, 0, 0},
      {Kind::onGridSpace, 0, none, Kind::onGridSpace, false, true, 0, 0},
      // A reward with a cost: the undoing takes one off the count instead of giving a cell.
      {Kind::noSpaceHere, 1, paid, Kind::selectedOnce, true, true, 1, 0},
      {Kind::isRunicNotOnGrid, 1, paid, Kind::noSpaceHere, false, false, 1, -1},
      {Kind::isRunicNotOnGrid, 0, paid, Kind::noSpaceHere, false, false, 0, -1},
  };
  for (const Row& r : rows) {
    // The null pointer is passed for its type, which picks the enum's description. The name found
    // is dereferenced, so each `from` must be a named kind.
    SCOPED_TRACE(std::string(*EnumInfoOf(static_cast<Kind*>(nullptr)).NameOf(int(r.from))) +
                 " with " + std::to_string(r.unlocks) + (r.cost == paid ? ", paid" : ""));
    // A fresh candidate each time: the offer's rebuild removes one that ends unselected.
    for (GridExtension* old : engine::World::FindObjectsOfType<GridExtension>())
      engine::Destroy(old->gameObject());
    // Lets the destruction finish before the next marker is made on the same spot.
    e.Step(1);
    marker = MakeMarker();
    e.Step(1);
    auto* sprite = marker->gameObject()->GetComponent<engine::SpriteRenderer>();
    // The kind is written directly rather than reached by taps, so the selected flag and the
    // colour have to be set by hand too. A tap on onGridSpace without unlocks must leave the runic
    // tint alone, which is why that kind starts with it.
    marker->runicType = r.from;
    marker->selected = r.from == Kind::selectedOnce || r.from == Kind::isRunicNotOnGrid ||
                       r.from == Kind::isRunicOnGridSpace;
    sprite->color = r.from == Kind::onGridSpace ? kRunic : engine::Color::White();
    levelUp->Reward->rewardCost = r.cost;
    levelUp->numberToUnlock = r.unlocks;
    // Starting from 0 makes the expected unlockNumber of a row the change caused by its one tap.
    levelUp->unlockNumber = 0;
    Tap();
    EXPECT_EQ(marker->runicType, r.to);
    EXPECT_EQ(marker->selected, r.selected);
    EXPECT_EQ(sprite->color, r.runic ? kRunic : engine::Color::White());
    EXPECT_EQ(levelUp->numberToUnlock, r.unlocksAfter);
    EXPECT_EQ(levelUp->unlockNumber, r.unlockNumberAfter);
  }
}
TEST_F(Candidate, ASelectedCandidateShowsTheCellLookAndAnUnselectedOneTheOfferLook) {
  // Both sprites are blank; they are told apart by which object they are, not by their content.
  const auto cellLook = std::make_shared<engine::Sprite>();
  const auto offerLook = std::make_shared<engine::Sprite>();
  const auto satchel = std::make_shared<game::Character>();
  satchel->characterName = game::CharacterName::Satchel;
  // For the carving character: runic, plain, then nothing; for another: selected, then not.
  struct Case {
    // The length of showsCell is also the number of taps, one full cycle: three for the carving
    // character, two for the other.
    std::shared_ptr<game::Character> who;
    std::vector<bool> showsCell;
  };
  for (const Case& c :
       {Case{player->chosenCharacter, {true, true, false}}, Case{satchel, {true, false}}}) {
    SCOPED_TRACE(int(c.who->characterName));
    player->chosenCharacter = c.who;
    levelUp->numberToUnlock = 2;
    for (size_t tap = 0; tap < c.showsCell.size(); ++tap) {
      marker->gridSprite = cellLook;
      marker->selectSprite = offerLook;
      auto* renderer = marker->gameObject()->GetComponent<engine::SpriteRenderer>();
      Tap();
      EXPECT_EQ(renderer->sprite, c.showsCell[tap] ? cellLook : offerLook) << "tap " << tap;
      EXPECT_EQ(marker->selected, c.showsCell[tap]);
    }
    EXPECT_EQ(levelUp->numberToUnlock, 2) << "every unlock came back";
    // The last tap let the manager rebuild its offer around the grid.
    e.Step(1);
    // The candidate ended unselected, so the rebuild may have removed it; the next character needs
    // a live one.
    marker = MakeMarker();
  }
}

}  // namespace
