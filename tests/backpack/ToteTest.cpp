// The carving deck's piles: draws, discards, banishes, combat boundaries, offers and reloads; and
// the deck on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backpack/Carving.h"
#include "backpack/Tote.h"
#include "backpack/UICarvingSpacer.h"
#include "backpack/UIGameBlock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "items/SpecialItemTote.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "run/Singleton.h"
#include "tests/backpack/PackWorld.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using game::Carving;
using game::Item2;
using game::ItemMovement;
using game::Tote;
using pack_world::PackWorld;

// The sizes of the four piles at one moment. The defaulted comparison lets one EXPECT_EQ check
// them together, so a carving that lands in the wrong pile shows up as well as one that goes
// missing.
struct Piles {
  int undrawn, hand, discard, banished;
  bool operator==(const Piles&) const = default;
};

// Lets a failed comparison print the four counts by name instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Piles& p) {
  return o << "{undrawn " << p.undrawn << ", hand " << p.hand << ", discard " << p.discard
           << ", banished " << p.banished << "}";
}

class ToteTest : public PackWorld {
 public:
  // The special item's effects take a Status as an argument. The tests that use them call this
  // first and then look the Status up in the world.
  void MakeStatus() {
    GameObject::Create("Status")->AddComponent<game::Status>()->parent = tote->gameObject();
  }
  Tote* tote = nullptr;
  int made = 0;

  void SetUp() override {
    PackWorld::SetUp();
    // Names start again at Carving0, so two worlds filled alike hold carvings of the same names.
    // The seed test compares draws by name and depends on it.
    made = 0;
    tote = GameObject::Create("Tote")->AddComponent<Tote>();
    engine->Step(1);
  }

  // A one-cell carving listed in `pile`, or in no pile.
  GameObject* MakeCarving(Tote::CarvingList* pile) {
    // Carvings are made far off the grid, at the same spot a reload moves them to, so they cover
    // no cell until a test places them.
    ItemMovement* m = MakeItem("Carving" + std::to_string(made++), {-999, -999});
    m->gameObject()->GetComponent<Item2>()->itemType = {Item2::ItemType::Carving};
    m->gameObject()->AddComponent<Carving>();
    if (pile) pile->emplace_back(m->gameObject());
    return m->gameObject();
  }
  // The hand is filled through DrawCarving, so its carvings go through the game's own draw. The
  // other three piles are filled by listing alone, which leaves their objects as they were made.
  void Fill(int undrawn, int hand, int discard, int banished) {
    for (int i = 0; i < undrawn; ++i) MakeCarving(&tote->undrawnCarvings);
    for (int i = 0; i < hand; ++i) tote->DrawCarving(MakeCarving(nullptr));
    for (int i = 0; i < discard; ++i) MakeCarving(&tote->discardedCarvings);
    for (int i = 0; i < banished; ++i) MakeCarving(&tote->banishedCarvings);
  }
  // Counts list entries, not living objects: a deleted carving is still included while its entry
  // stays in a pile.
  Piles Counts() const {
    return {int(tote->undrawnCarvings.size()), int(tote->drawnCarvings.size()),
            int(tote->discardedCarvings.size()), int(tote->banishedCarvings.size())};
  }
  static ItemMovement* Handle(const Ref<GameObject>& g) { return g->GetComponent<ItemMovement>(); }
  // Places a hand carving on the cell (x, y) as the summoning drop does.
  void Summon(const Ref<GameObject>& g, int x, int y) {
    // AddToGrid is given no cell, so the carving has to stand on the target before the call. No
    // energy is paid on this path; the drop that checks and charges it is tested by CarvingDrop.
    g->transform()->SetPosition({float(x), float(y), 0});
    Handle(g)->AddToGrid();
  }
};

// Carvings are moved and not made or lost, so in each row the four start counts and the four end
// counts have the same sum, for example 1 + 2 + 3 + 4 = 10 at the end of combat.
TEST_F(ToteTest, PileTransitions) {
  struct Case {
    const char* name;
    Piles start;
    // Receives the fixture when it runs, after Rebuild and Fill, so it reads the current tote and
    // piles rather than pointers kept from an earlier world.
    std::function<void(ToteTest&)> act;
    Piles end;
  };
  // In the first row the two piles hold 1 + 4 = 5 carvings; 3 go to the hand and 2 stay undrawn.
  // In the new-hand row the 4 undrawn are enough for a draw of 3, so the 2 discarded from the old
  // hand are not shuffled back.
  const std::vector<Case> cases = {
      {"draw 3: one undrawn, four discarded shuffled back",
       {1, 0, 4, 0},
       [](ToteTest& t) { t.tote->DrawCarvingsFromUndrawn(3); },
       {2, 3, 0, 0}},
      {"draw from empty piles draws nothing",
       {0, 0, 0, 0},
       [](ToteTest& t) { t.tote->DrawCarvingsFromUndrawn(3); },
       {0, 0, 0, 0}},
      {"draw stops early when both piles run dry",
       {1, 0, 1, 0},
       [](ToteTest& t) { t.tote->DrawCarvingsFromUndrawn(3); },
       {0, 2, 0, 0}},
      {"end of turn discards the hand",
       {2, 3, 0, 0},
       [](ToteTest& t) { t.tote->EndTurn(); },
       {2, 0, 3, 0}},
      {"combat start discards the hand and shuffles the discards back",
       {1, 2, 2, 0},
       [](ToteTest& t) { t.tote->StartCombat(); },
       {5, 0, 0, 0}},
      {"combat end returns every carving",
       {1, 2, 3, 4},
       [](ToteTest& t) { t.tote->EndCombat(); },
       {10, 0, 0, 0}},
      {"banish from the hand",
       {0, 2, 0, 0},
       [](ToteTest& t) { t.tote->BanishCarving(t.tote->drawnCarvings[0].Get()); },
       {0, 1, 0, 1}},
      {"banish from the discard pile",
       {0, 0, 2, 0},
       [](ToteTest& t) { t.tote->BanishCarving(t.tote->discardedCarvings[1].Get()); },
       {0, 0, 1, 1}},
      {"a banished carving discarded stays banished",
       {0, 0, 0, 1},
       [](ToteTest& t) { t.tote->DiscardCarving(t.tote->banishedCarvings[0].Get()); },
       {0, 0, 0, 1}},
      {"a new hand discards the old one and draws three",
       {4, 2, 0, 0},
       [](ToteTest& t) { t.tote->DrawNewHand(); },
       {1, 3, 2, 0}},
      {"draw all returns everything and draws every carving",
       {1, 1, 1, 1},
       [](ToteTest& t) { t.tote->DrawAllCarvings(); },
       {0, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from empty piles; without it the counts of the previous row would be added to this
    // one.
    Rebuild();
    Fill(c.start.undrawn, c.start.hand, c.start.discard, c.start.banished);
    // Checks the starting position first, so a wrong end count can be put down to the action and
    // not to the filling.
    ASSERT_EQ(Counts(), c.start);
    c.act(*this);
    EXPECT_EQ(Counts(), c.end);
  }
}

// The end of a turn passes over a carving lying in the grid: of two in the hand, the loose one is
// discarded and the summoned one stays listed as drawn. The end of combat takes it off the grid
// and frees its cell.
TEST_F(ToteTest, SummonedCarvingStaysInTheHandUntilCombatEnd) {
  Fill(0, 2, 0, 0);
  // Copied out of the list, because the piles change below and index 0 may then be another carving
  // or none.
  const Ref<GameObject> summoned = tote->drawnCarvings[0];
  Summon(summoned, 1, 1);
  tote->EndTurn();
  EXPECT_EQ(Counts(), (Piles{0, 1, 1, 0}));
  EXPECT_TRUE(Handle(summoned)->inGrid);
  EXPECT_FALSE(Open(1, 1));

  tote->EndCombat();
  EXPECT_EQ(Counts(), (Piles{2, 0, 0, 0}));
  EXPECT_FALSE(Handle(summoned)->inGrid);
  EXPECT_TRUE(Open(1, 1));
}

TEST_F(ToteTest, DiscardingTheWholeHandTakesSummonedCarvingsOutOfTheGrid) {
  Fill(0, 1, 0, 0);
  const Ref<GameObject> summoned = tote->drawnCarvings[0];
  Summon(summoned, 0, 0);
  // With true the discard includes carvings in the grid, which EndTurn leaves where they are.
  tote->DiscardHand(true);
  EXPECT_EQ(Counts(), (Piles{0, 0, 1, 0}));
  EXPECT_FALSE(Handle(summoned)->inGrid);
  EXPECT_TRUE(Open(0, 0));
}

// A carving can be gone in two ways: its object is destroyed, or its Item2 is flagged as destroyed
// while the object may still exist. One of each is listed, and neither may reach the hand.
TEST_F(ToteTest, DeletedCarvingsReadAsGoneAndAreDropped) {
  Fill(1, 0, 1, 0);
  engine::Destroy(tote->undrawnCarvings[0].Get());
  Item2* discarded = tote->discardedCarvings[0]->GetComponent<Item2>();
  discarded->destroyed = true;
  engine->Step(1);
  // Still listed: a deleted carving is counted until a draw or a recycle reaches it.
  EXPECT_EQ(Counts(), (Piles{1, 0, 1, 0}));
  // Asking for two makes the draw go through both piles: the undrawn entry is dropped, then the
  // discard is dropped while being recycled, and the hand stays empty.
  tote->DrawCarvingsFromUndrawn(2);
  EXPECT_EQ(Counts(), (Piles{0, 0, 0, 0}));
}

TEST_F(ToteTest, ListsAndQueries) {
  Fill(1, 1, 1, 1);
  // The order of the joined list is part of the check: undrawn, drawn, discarded, banished.
  const Tote::CarvingList all = tote->GetAllCards();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].Get(), tote->undrawnCarvings[0].Get());
  EXPECT_EQ(all[1].Get(), tote->drawnCarvings[0].Get());
  EXPECT_EQ(all[2].Get(), tote->discardedCarvings[0].Get());
  EXPECT_EQ(all[3].Get(), tote->banishedCarvings[0].Get());
  EXPECT_TRUE(tote->isDrawn(all[1].Get()));
  for (int i : {0, 2, 3}) EXPECT_FALSE(tote->isDrawn(all[size_t(i)].Get())) << i;
  GameObject* loose = MakeCarving(nullptr);
  // isDrawn also answers true for a carving that is in no pile, so it does not prove membership of
  // the hand. CardIsOwned is the query that tells a loose carving from one of the deck.
  EXPECT_TRUE(tote->isDrawn(loose));
  EXPECT_FALSE(tote->CardIsOwned(loose));
  EXPECT_TRUE(tote->CardIsOwned(all[3].Get()));

  // Leaving the lists keeps a discard listing until the next recycle.
  for (const auto& g : all) tote->RemoveCarvingFromLists(g.Get());
  EXPECT_EQ(Counts(), (Piles{0, 0, 1, 0}));
}

TEST_F(ToteTest, CarvingsOutsideTheHandHideThemselves) {
  Fill(0, 2, 0, 0);
  const Ref<GameObject> kept = tote->drawnCarvings[0], discarded = tote->drawnCarvings[1];
  tote->DiscardCarving(discarded.Get());
  // Hiding is done by a per-frame rule and not by the discard itself, so frames have to pass
  // before it shows.
  engine->Step(2);
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_FALSE(discarded->activeSelf());
}

TEST_F(ToteTest, TurnStartDrawsThreeOnceEffectsSettleAndHandsTheTurnOver) {
  Fill(5, 0, 0, 0);
  // Holds the turn start back: the routine waits for its delay and then for this flag to clear
  // before it draws.
  flow->isCheckingEffects = true;
  tote->StartRoutine(tote->StartTurn());
  engine->Step(50);  // 1 s: the 0.8 s wait is over, the effects still run
  EXPECT_EQ(Counts(), (Piles{5, 0, 0, 0}));
  flow->isCheckingEffects = false;
  engine->Step(2);
  EXPECT_EQ(Counts(), (Piles{2, 3, 0, 0}));
  EXPECT_EQ(flow->battlePhase, game::GameFlowManager::BattlePhase::playerTurn);
}

TEST_F(ToteTest, TurnStartOfADeadPlayerDrawsNothing) {
  Fill(5, 0, 0, 0);
  director->dead = true;
  // Set to the enemy's turn so that a wrongful hand-over to the player would be visible in the
  // last check. The 60 frames are 1.2 s at 0.02 s each, past the 0.8 s wait.
  flow->battlePhase = game::GameFlowManager::BattlePhase::enemyTurn;
  tote->StartRoutine(tote->StartTurn());
  engine->Step(60);
  EXPECT_EQ(Counts(), (Piles{5, 0, 0, 0}));
  EXPECT_EQ(flow->battlePhase, game::GameFlowManager::BattlePhase::enemyTurn);
}

TEST_F(ToteTest, ReloadPutsEveryCarvingIntoTheUndrawnPileAndShowsHiddenObjects) {
  Fill(1, 1, 1, 1);
  // The braces copy the three lists, but the copies refer to the same objects, so the real
  // carvings are hidden. The hand's carving is left active.
  for (const auto& pile : {tote->undrawnCarvings, tote->discardedCarvings, tote->banishedCarvings})
    pile[0]->SetActive(false);
  // A hidden item that is not a carving is shown and moved off the grid too, but does not join the
  // deck. The item that was already visible keeps its place at (2, 2).
  ItemMovement* loose = MakeItem("Hidden sword", {1, 1});
  loose->gameObject()->SetActive(false);
  ItemMovement* shown = MakeItem("Shown sword", {2, 2});

  tote->AssignAllCardsAfterLoad();
  EXPECT_EQ(Counts(), (Piles{4, 0, 0, 0}));
  for (const auto& g : tote->undrawnCarvings) {
    EXPECT_TRUE(g->activeSelf());
    EXPECT_EQ(g->transform()->position(), (engine::Vec3{-999, -999, 0}));
  }
  EXPECT_TRUE(loose->gameObject()->activeSelf());
  EXPECT_EQ(loose->transform()->position(), (engine::Vec3{-999, -999, 0}));
  EXPECT_EQ(At(shown), (Vec2{2, 2}));
  // The per-frame rule hides the undrawn carvings again.
  engine->Step(1);
  for (const auto& g : tote->undrawnCarvings) EXPECT_FALSE(g->activeSelf());
}

TEST_F(ToteTest, TheSameSeedDrawsTheSameCarvings) {
  auto drawn = [this] {
    Rebuild();
    Fill(6, 0, 0, 0);
    // Seeded after the world is built and filled, so random numbers used during set-up cannot
    // shift the sequence the draw sees.
    engine::Random::InitState(41);
    tote->DrawCarvingsFromUndrawn(3);
    // Names are kept instead of references because the next Rebuild replaces the objects.
    std::vector<std::string> names;
    for (const auto& g : tote->drawnCarvings) names.push_back(g->name());
    return names;
  };
  const auto first = drawn();
  EXPECT_EQ(first, drawn());
  // Without this check two empty draws would also count as equal.
  EXPECT_EQ(first.size(), 3u);
}

// Offers pick carving templates of the run's spawn pool.
class ToteOfferTest : public ToteTest {
 public:
  // Puts one carving template of each of three rarities into the spawn pool, so an offer can be
  // filled whichever of these rarities is rolled. This must follow the base set-up, which provides
  // the director.
  void SetUp() override {
    ToteTest::SetUp();
    for (const char* rarity : {"Common", "Rare", "Legendary"}) {
      nlohmann::json root = {
          {"name", std::string(rarity) + "Carving"},
          {"tag", "Item"},
          {"components",
           {{{"type", "Item2"}, {"fields", {{"itemType", {"Carving"}}, {"rarity", rarity}}}},
            {{"type", "ItemMovement"}},
            {{"type", "Carving"}},
            {{"type", "SpriteRenderer"}},
            {{"type", "BoxCollider2D"}}}}};
      std::vector<std::string> errors;
      auto t = engine::Template::Create(std::string("test/") + rarity + ".json", root, errors);
      // Template errors are reported as non-fatal failures, so the whole list is printed and not
      // just the first.
      for (const auto& e : errors) ADD_FAILURE() << e;
      director->itemsToSpawn.push_back(t);
    }
  }
};

TEST_F(ToteOfferTest, AnOfferOfFiveLiesInARowAboveTheBackpack) {
  const Tote::CarvingList offer = tote->SpawnCarvings();
  ASSERT_EQ(offer.size(), 5u);
  ASSERT_EQ(tote->SpawnCarvingList.size(), 5u);
  engine->Step(1);
  // Five places 1.5 apart and centred on 0: x = (i - 2) * 1.5, which gives -3 for the first and 3
  // for the last.
  const float xs[] = {-3, -1.5f, 0, 1.5f, 3};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ItemMovement* m = Handle(offer[i]);
    // Made at y 4, each offer bobs on its home spot just below.
    EXPECT_EQ(RestingAt(m), (Vec2{xs[i], 3.45f}));
    EXPECT_EQ(m->outOfInventoryPosition, (engine::Vec3{xs[i], 3.45f, 0}));
    EXPECT_TRUE(m->returnsToOutOfInventoryPosition);
    // An offered carving is not yet part of the deck; it joins when AddNewCarvingToUndrawn is
    // called on it.
    EXPECT_EQ(tote->undrawnCarvings.size(), 0u);
  }
}

TEST_F(ToteOfferTest, ARefreshEndsWithRareOrLegendaryCarvings) {
  // Rarity is rolled, so twenty seeds are tried. The pool also holds a common carving, and the
  // last place of the offer must not get it under any of them.
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(uint32_t(seed));
    const Tote::CarvingList offer = tote->SpawnCarvings(1, 1);
    ASSERT_EQ(offer.size(), 2u);
    const auto rarity = offer[1]->GetComponent<Item2>()->rarity;
    EXPECT_TRUE(rarity == Item2::Rarity::Rare || rarity == Item2::Rarity::Legendary) << seed;
    for (const auto& g : offer) engine::Destroy(g.Get());
  }
}

TEST_F(ToteOfferTest, ANewRunDealsTheStarterDeckAndAnOfferJoinsIt) {
  game::Singleton* settings = GameObject::Create("Settings")->AddComponent<game::Singleton>();
  // Another character comes first: SpawnTote must deal nothing although the starter deck is
  // filled. Switching to the Tote then deals the three starter templates.
  settings->character = game::CharacterName::Purse;
  tote->starterCarvings = director->itemsToSpawn;
  tote->SpawnTote();
  EXPECT_EQ(Counts(), (Piles{0, 0, 0, 0}));
  settings->character = game::CharacterName::Tote;
  tote->SpawnTote();
  EXPECT_EQ(Counts(), (Piles{3, 0, 0, 0}));
  const Tote::CarvingList offer = tote->SpawnCarvings();
  tote->AddNewCarvingToUndrawn(offer[2].Get());
  EXPECT_EQ(Counts(), (Piles{4, 0, 0, 0}));
  // No frame has passed since the carving joined, so it is hidden by the call itself.
  EXPECT_FALSE(offer[2]->activeSelf());
}

}  // namespace

namespace {

// The three effects run one after another on the same piles, so their order matters. The counts go
// from {3, 2, 0, 0} to {3, 1, 0, 1} by banishing the trick, then to {0, 3, 1, 1} by discarding the
// one card left and drawing the three undrawn.
TEST_F(ToteTest, DeckTricksOfTheSpecialItem) {
  Fill(3, 2, 0, 0);
  GameObject* trick = tote->drawnCarvings[0].Get();
  auto cost = std::make_shared<Item2::Cost>();
  cost->type = Item2::Cost::Type::energy;
  cost->baseValue = cost->currentValue = 2;
  trick->GetComponent<Carving>()->summoningCosts = {cost};
  auto* special = trick->AddComponent<game::SpecialItemTote>();
  MakeStatus();
  // A frame for the components just added, before their effects are used.
  engine->Step(1);

  special->type = game::SpecialItemTote::Type::reduceAllTo0;
  special->UseSpecialEffect(*engine::World::FindObjectOfType<game::Status>(true));
  ASSERT_EQ(cost->costModifiers.size(), 1u);
  // The reduction is added to the cost as a modifier, which the test reads directly instead of a
  // final price.
  EXPECT_EQ(cost->costModifiers[0]->value, -999);

  special->type = game::SpecialItemTote::Type::banishSelf;
  special->UseSpecialEffect(*engine::World::FindObjectOfType<game::Status>(true));
  EXPECT_EQ(Counts(), (Piles{3, 1, 0, 1}));

  special->type = game::SpecialItemTote::Type::redrawHand;
  special->UseSpecialEffect(*engine::World::FindObjectOfType<game::Status>(true));
  EXPECT_EQ(Counts(), (Piles{0, 3, 1, 1}));
}

}  // namespace

namespace {

// A hand carving dropped in the player's turn, as the drop of a combat move does it.
class CarvingDrop : public ToteTest {
 public:
  game::Player* player = nullptr;
  GameObject* card = nullptr;
  // Leaves one carving in the hand that costs 1 energy and a player with exactly 1, so a single
  // successful drop uses everything up.
  void SetUp() override {
    ToteTest::SetUp();
    player = GameObject::Create("Player")->AddComponent<game::Player>();
    player->AP = 1;
    Fill(0, 1, 0, 0);
    card = tote->drawnCarvings[0].Get();
    auto cost = std::make_shared<Item2::Cost>();
    cost->type = Item2::Cost::Type::energy;
    cost->baseValue = cost->currentValue = 1;
    card->GetComponent<Carving>()->summoningCosts = {cost};
    flow->battlePhase = game::GameFlowManager::BattlePhase::playerTurn;
    engine->Step(1);
  }
  // Recreates the state at the end of a drag: the phase is set and the carving stands at the drop
  // point before the routine that ends the drag starts. That routine takes no position, so it has
  // to come last.
  void DropAt(Vec2 at) {
    director->inventoryPhase = game::GameManager::InventoryPhase::inCombatMove;
    card->transform()->SetPosition({at.x, at.y, 0});
    auto* m = card->GetComponent<ItemMovement>();
    m->StartRoutine(m->StopDragInCombat());
    engine->Step(1);
  }
};

TEST_F(CarvingDrop, OnAFreeCellWithTheEnergyToPayItIsPlayed) {
  DropAt({1, 1});
  EXPECT_TRUE(card->GetComponent<ItemMovement>()->inGrid);
  EXPECT_TRUE(card->GetComponent<ItemMovement>()->isPlayedCard);
  // The carving's cost of 1 is taken from the 1 energy the player had.
  EXPECT_EQ(player->AP, 0);
  EXPECT_EQ(flow->GetCombatStat(game::GameFlowManager::CombatStat::Type::carvingsUsed), 1);
  EXPECT_EQ(director->inventoryPhase, game::GameManager::InventoryPhase::locked);
}

TEST_F(CarvingDrop, OverAnItemOrWithoutTheEnergyItGoesBackToTheHand) {
  struct Case {
    const char* name;
    bool itemUnder;
    int ap;
  };
  for (const Case& c : {Case{"over another item", true, 1}, Case{"without the energy", false, 0}}) {
    SCOPED_TRACE(c.name);
    // Has to come before the item and the energy are set, since it makes a new world with a new
    // player and card.
    Rebuild();
    // The item lies on the very cell the carving is dropped on; the player can pay, so the
    // occupied cell is the one reason to refuse.
    if (c.itemUnder) MakeItem("sword", {1, 1}, 1, true);
    player->AP = c.ap;
    DropAt({1, 1});
    EXPECT_FALSE(card->GetComponent<ItemMovement>()->inGrid);
    EXPECT_EQ(tote->GetCarvingsInHand(), 1);
    EXPECT_EQ(player->AP, c.ap);
    // Below 1 instead of equal to 0, so the check does not depend on what a stat reads as before
    // its first use.
    EXPECT_LT(flow->GetCombatStat(game::GameFlowManager::CombatStat::Type::carvingsUsed), 1);
    // Over an item: one refusal for the item under it.
    if (c.itemUnder) {
      EXPECT_EQ(PopUps().size(), 1u);
    }
  }
}

// The deck on screen: the icon, the rotate button, the hand button, the tutorial hand, the slots
// and the deck viewer's touch guard.
class ToteScreenTest : public ToteTest {
 public:
  // Several of these rules depend on the chosen character, so a Settings object with the Tote
  // selected is part of the scene.
  void SetUp() override {
    ToteTest::SetUp();
    settings = GameObject::Create("Settings")->AddComponent<game::Singleton>();
    settings->character = game::CharacterName::Tote;
    icon = GameObject::Create("Icon");
    icon->transform()->SetPosition({-4, 2, 0});
    tote->undrawnCarvingsIcon = icon;
  }
  game::Singleton* settings = nullptr;
  GameObject* icon = nullptr;
};

TEST_F(ToteScreenTest, TheUndrawnIconGrowsWhileACarvingIsDraggedOutOfBattle) {
  using Phase = game::GameFlowManager::BattlePhase;
  ItemMovement* carving = Handle(Ref<GameObject>(MakeCarving(nullptr)));
  ItemMovement* sword = MakeItem("Sword", {5, 5});
  struct Case {
    const char* name;
    ItemMovement* dragged;
    Phase phase;
    float scale;
  };
  // The rows share one world and must run in this order. Dragging another item does not set a
  // scale, so the third row still sees the 1.8 left by the second, and the fifth sees the 1 left
  // by the fourth.
  const Case cases[] = {
      {"nothing dragged", nullptr, Phase::outOfBattle, 1},
      {"a carving out of battle", carving, Phase::outOfBattle, 1.8f},
      {"another item keeps the scale it had", sword, Phase::outOfBattle, 1.8f},
      {"a carving in battle", carving, Phase::playerTurn, 1},
      {"another item keeps 1", sword, Phase::outOfBattle, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    director->draggingItem = c.dragged;
    flow->battlePhase = c.phase;
    engine->Step(1);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, c.scale);
  }
}

TEST_F(ToteScreenTest, TheRotateButtonMakesRoomForTheEndTurnButtonOfTheTote) {
  GameObject* rotate = GameObject::Create("Rotate");
  GameObject* endTurn = GameObject::Create("End Turn");
  director->rotateButton = rotate;
  director->endTurnButton = endTurn;
  // The resting place the shift is measured from: with the end turn button shown, x becomes 1 -
  // 2.2 = -1.2 while y stays -8. The button itself was made elsewhere, so the unshifted rows also
  // show that it is moved there.
  tote->_originRotPosition = {1, -8, 0};
  struct Case {
    const char* name;
    bool endTurnShown;
    game::CharacterName character;
    float x;
  };
  const Case cases[] = {
      {"end turn shown, Tote", true, game::CharacterName::Tote, 1 - 2.2f},
      {"end turn hidden", false, game::CharacterName::Tote, 1},
      {"another character", true, game::CharacterName::Purse, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    endTurn->SetActive(c.endTurnShown);
    settings->character = c.character;
    engine->Step(1);
    EXPECT_FLOAT_EQ(rotate->transform()->position().x, c.x);
    EXPECT_FLOAT_EQ(rotate->transform()->position().y, -8);
  }
}

TEST_F(ToteScreenTest, DuringATurnTheRotateButtonShowsWhileACarvingIsBeingPlayed) {
  GameObject* rotate = GameObject::Create("Rotate");
  director->rotateButton = rotate;
  director->mapButton = GameObject::Create("Map");
  flow->battlePhase = game::GameFlowManager::BattlePhase::playerTurn;
  Fill(0, 1, 0, 0);
  // The routine keeps running through the turn and sets the button again as carvings enter and
  // leave the grid, so each change below needs a frame before it is checked.
  tote->StartRoutine(tote->ShowToteUI());
  engine->Step(1);
  EXPECT_TRUE(rotate->activeSelf()) << "a hand carving outside the grid";
  Summon(tote->drawnCarvings[0], 1, 1);
  engine->Step(1);
  EXPECT_FALSE(rotate->activeSelf()) << "every carving lies in the grid";
  Handle(tote->drawnCarvings[0])->RemoveFromGrid();
  engine->Step(1);
  EXPECT_TRUE(rotate->activeSelf()) << "back out of the grid";
  flow->battlePhase = game::GameFlowManager::BattlePhase::outOfBattle;
  // Hidden by hand as a probe: the carving is outside the grid, so a routine still running would
  // show the button again within these frames.
  rotate->SetActive(false);
  engine->Step(2);
  EXPECT_FALSE(rotate->activeSelf()) << "the routine ended with the battle";
}

TEST_F(ToteScreenTest, TheHandButtonHidesAndShowsTheCarvingsOutsideTheGrid) {
  Fill(0, 2, 0, 0);
  const Ref<GameObject> loose = tote->drawnCarvings[0], placed = tote->drawnCarvings[1];
  engine->Step(30);  // past the draw animation
  Summon(placed, 1, 1);
  // The button is a toggle: the first press shrinks the loose carving to scale 0, the second
  // brings it back to 1. The placed one keeps its scale both times.
  for (float scale : {0.f, 1.f}) {
    tote->ButtonForShowItems(3);
    EXPECT_FLOAT_EQ(loose->transform()->localScale().x, scale);
    EXPECT_FLOAT_EQ(placed->transform()->localScale().x, 1);
  }
}

TEST_F(ToteScreenTest, TheTutorialHandStartsAtTheMiddleOfTheFirstHalfOfFourOrMore) {
  // The hand begins two levels down, below Deck UI, so finding it directly under Backpack later
  // proves that starting the move changed its parent.
  GameObject* ui = GameObject::Create("Deck UI", GameObject::Create("Backpack")->transform());
  GameObject* hand = GameObject::Create("ToteAdditiona_hand", ui->transform());
  tote->tutorialHand = hand;
  struct Case {
    int carvings;
    int start;  // -1: the hand does not play
  };
  // Carving i stands at x = i, so the hand's x is the index it starts from. For these counts it
  // equals count / 2 - 1 in whole numbers: 4 and 5 give 1, 6 and 7 give 2.
  for (const Case& c : {Case{3, -1}, Case{4, 1}, Case{5, 1}, Case{6, 2}, Case{7, 2}}) {
    SCOPED_TRACE(c.carvings);
    // Stops the hand of the previous row, so that what is seen next comes from this row's call.
    tote->EndTutorialHandMove();
    Tote::CarvingList laidOut;
    for (int i = 0; i < c.carvings; ++i) {
      laidOut.emplace_back(MakeCarving(nullptr));
      laidOut.back()->transform()->SetPosition({float(i), 4, 0});
    }
    tote->EnableTutorialHandMove(laidOut);
    EXPECT_EQ(hand->activeSelf(), c.start >= 0);
    if (c.start < 0) continue;
    EXPECT_FLOAT_EQ(hand->transform()->position().x, float(c.start));
    EXPECT_EQ(hand->transform()->parent()->gameObject()->name(), "Backpack");
  }
  // The hand moves on real time, also while the game stands still, and stops at the end.
  engine::Time::SetTimeScale(0);
  engine->Step(10);
  // The last row started the hand at x 2, so a smaller x means it has moved although the time
  // scale is 0.
  EXPECT_LT(hand->transform()->position().x, 2);
  // The time scale is shared state, so it is set back to normal before the test ends.
  engine::Time::SetTimeScale(1);
  tote->EndTutorialHandMove();
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(tote->_tutorialHandMove.IsActive());
}

TEST_F(ToteScreenTest, ASlotAskedTwiceToCloseClosesOnceInHalfASecond) {
  GameObject* strip = GameObject::Create("Strip");
  strip->AddComponent<engine::RectTransform>();
  GameObject* slot = GameObject::Create("Slot", strip->transform());
  auto* rect = slot->AddComponent<engine::RectTransform>();
  auto* spacer = slot->AddComponent<game::UICarvingSpacer>();
  engine->Step(1);
  // Despite the name, the size is watched through sizeDelta().x below, where the 220 shrinks to 0.
  spacer->SetHeight(220);
  spacer->Remove();
  // The second call must not start the closing over or add to it; the frame count at the end would
  // show either.
  spacer->Remove();
  const Ref<GameObject> alive = slot;
  float lastWidth = -1;
  int frames = 0;
  // The reference turns false once the slot is destroyed. The limit of 40 frames ends the loop if
  // that does not happen.
  for (; alive && frames < 40; ++frames) {
    // Read before the step, so after the loop it holds the width of the last frame in which the
    // slot existed.
    lastWidth = rect->sizeDelta().x;
    if (frames == 12) {
      EXPECT_NEAR(lastWidth, 110, 15) << "half closed after a quarter second";
    }
    engine->Step(1);
  }
  EXPECT_FALSE(alive);
  EXPECT_NEAR(lastWidth, 0, 0.01) << "closed before it goes";
  // Half a second at 0.02 s a frame is 25 frames; the bounds leave room for the frames around the
  // start and the destruction.
  EXPECT_GE(frames, 24);
  EXPECT_LE(frames, 27);
}

TEST_F(ToteScreenTest, AViewerCarvingCanBeTouchedOnlyWhileItsCentreIsInTheViewport) {
  using engine::Rect;
  struct Case {
    const char* name;
    Rect child;
    bool inside;
  };
  const Rect parent{0, 0, 100, 50};
  // The left edge belongs to the viewport, the right and top edges do not. The centres are -5 + 5
  // = 0, inside; 95 + 5 = 100, outside; 45 + 5 = 50, outside; and -8 + 5 = -3, outside although
  // the rectangles overlap.
  const Case cases[] = {
      {"well inside", {40, 20, 10, 10}, true},
      {"centre on the left edge", {-5, 20, 10, 10}, true},
      {"centre on the right edge", {95, 20, 10, 10}, false},
      {"centre on the top edge", {40, 45, 10, 10}, false},
      {"overlapping, centre outside", {-8, 20, 10, 10}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::UIGameBlock::Contains(parent, c.child), c.inside) << c.name;

  GameObject* viewer = GameObject::Create("Viewer");
  auto* viewport =
      GameObject::Create("Viewport", viewer->transform())->AddComponent<engine::RectTransform>();
  viewport->SetSizeDelta({2, 2});
  auto* block = viewer->AddComponent<game::UIGameBlock>();
  block->ViewPort = viewport;
  Fill(1, 0, 0, 0);
  const Ref<GameObject> card = tote->undrawnCarvings[0];
  auto* carving = card->GetComponent<Carving>();
  auto* collider = card->GetComponent<engine::BoxCollider2D>();
  block->AddCarving(carving);
  block->Show();
  // The carving goes in, out and in again, so the last step proves that a collider switched off by
  // the guard is switched on again.
  for (auto [x, touchable] : {std::pair{0.5f, true}, {3.f, false}, {-0.5f, true}}) {
    card->transform()->SetPosition({x, 0, 0});
    engine->Step(1);
    EXPECT_EQ(collider->enabled(), touchable) << x;
  }
}

}  // namespace
