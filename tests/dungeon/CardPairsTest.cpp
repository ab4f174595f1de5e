// The card-matching game: its set-up, the pair logic, the guesses and the end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backpack/ItemMovement.h"
#include "dungeon/Match2Card.h"
#include "dungeon/Match2CardMaster.h"
#include "dungeon/MiniGamePrize.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/data/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "tests/dungeon/RoomEventWorld.h"

namespace {

using engine::GameObject;
using game::DungeonEvent;
using game::Match2Card;
using game::Match2CardMaster;
using game::MiniGamePrize;

// Plays the card-matching panel through the cards' own OnFlip and checks the guesses, the cards'
// state and the items left in the world. SetUp narrows the manager's pools, builds the panel under
// a scaled root, links it to an event and collects the cards once some frames have run. The tests
// then choose cards by item name through Pairs, which reads the cards afresh on each call, so a
// choice made after a tap reflects what is still in play. A pair needs two taps with frames
// between them, because a card resolves over time and not inside OnFlip.
class CardPairs : public room_test::RoomEventWorld {
 protected:
  void SetUp() override {
    RoomEventWorld::SetUp();
    // One curse has to serve two pairs and three items have to serve four, so a name can stand on
    // four cards or more. The helpers therefore work with lists of cards per name, not with
    // exactly two.
    gm->curses = {room_test::Load("templates/items/HexedDoll.json")};
    gm->itemsToSpawn = {room_test::Load("templates/items/Dagger.json"),
                        room_test::Load("templates/items/Sword.json"),
                        room_test::Load("templates/items/Spear.json")};
    event = GameObject::Create("Event")->AddComponent<DungeonEvent>();
    auto* root = GameObject::Create("Window");
    root->transform()->SetLocalScale({0.01f, 0.01f, 1});
    GameObject* panel = engine::Instantiate(*room_test::Load("templates/events/CardPairs.json"),
                                            std::nullopt, std::nullopt, root->transform());
    // The local variable is the panel's object and hides the member of the same name, which holds
    // the component; hence the explicit this.
    this->panel = panel->GetComponent<game::RandomEventMaster>();
    this->panel->dungeonEvent = event;
    game = panel->GetComponent<Match2CardMaster>();
    // The panel gets some frames to set itself up before its cards are read.
    e.Step(5);
    for (engine::Transform* t : game->cardParent->children())
      cards.push_back(t->gameObject()->GetComponent<Match2Card>());
  }

  // Gives an empty name once a card's item is gone, as after a match, so a test that needs the
  // name must take it before the pair resolves.
  static std::string NameOf(Match2Card* card) {
    return card->item ? card->item->GetComponent<game::Item2>()->displayName : "";
  }
  /// The cards in play by the name of their item, each name's cards in card order.
  std::map<std::string, std::vector<Match2Card*>> Pairs() {
    std::map<std::string, std::vector<Match2Card*>> out;
    for (Match2Card* c : cards)
      if (c->InPlay()) out[NameOf(c)].push_back(c);
    return out;
  }
  // Takes the first fitting name in alphabetical order and its first two cards. When no such pair
  // is in play both pointers are null, so callers assert on them first.
  std::pair<Match2Card*, Match2Card*> PairOf(bool curse) {
    for (auto& [name, list] : Pairs())
      if (list.size() >= 2 && MiniGamePrize::IsCurse(list[0]->item.Get()) == curse)
        return {list[0], list[1]};
    return {nullptr, nullptr};
  }
  // The first cards of two different map keys can never match by name. At least two names must
  // still be in play, since the second entry is read unchecked.
  std::pair<Match2Card*, Match2Card*> Mismatch() {
    auto pairs = Pairs();
    auto it = pairs.begin();
    Match2Card* a = it->second[0];
    ++it;
    return {a, it->second[0]};
  }
  /// Taps a card and lets it show itself long enough to resolve its pair.
  void Tap(Match2Card* card) {
    card->OnFlip();
    e.Step(50);
  }
  // Counts only items without a parent. The items hidden in cards are children of their card, so
  // another pair of the same name does not add to the prize count.
  int Copies(const std::string& name) {
    int n = 0;
    for (game::Item2* item : engine::World::FindObjectsOfType<game::Item2>())
      if (item->displayName == name && !item->gameObject()->transform()->parent()) ++n;
    return n;
  }

  game::RandomEventMaster* panel = nullptr;
  Match2CardMaster* game = nullptr;
  DungeonEvent* event = nullptr;
  std::vector<Match2Card*> cards;
};

TEST_F(CardPairs, TwelveCardsHideFourItemPairsAndTwoCursePairs) {
  ASSERT_EQ(cards.size(), 12u);
  int itemPairs = 0, cursePairs = 0;
  // A name on four cards counts as 4 / 2 = 2 pairs; an odd count would mean a card that can never
  // be matched.
  for (auto& [name, list] : Pairs()) {
    ASSERT_EQ(list.size() % 2, 0u) << name;
    const bool curse = MiniGamePrize::IsCurse(list[0]->item.Get());
    (curse ? cursePairs : itemPairs) += static_cast<int>(list.size() / 2);
  }
  EXPECT_EQ(itemPairs, 4);
  EXPECT_EQ(cursePairs, 2);
  for (Match2Card* c : cards) {
    ASSERT_TRUE(c->item);
    EXPECT_FALSE(c->item->activeSelf()) << "hidden face down";
    EXPECT_EQ(c->item->transform()->parent(), c->transform());
    auto* sprite = c->item->GetComponent<game::Item2>()->spriteRenderer.Get();
    EXPECT_EQ(sprite->sortingLayerName, "ItemOnUI");
    EXPECT_EQ(sprite->sortingOrder, 15);
    EXPECT_FALSE(c->item->GetComponent<game::ItemMovement>()->moveToItemTransform);
  }
  EXPECT_EQ(game->text->text, "Guesses left: 6");
}

TEST_F(CardPairs, PairsMatchByNameMismatchesTurnBackAndAMatchedPairIsOutOfPlay) {
  auto [a, b] = PairOf(false);
  ASSERT_TRUE(a && b);
  // Read now, because the match below removes the items that carry the name.
  const std::string name = NameOf(a);
  // The first card again while it waits for a second: nothing.
  a->OnFlip();
  e.Step(1);
  a->OnFlip();
  e.Step(50);
  EXPECT_TRUE(a->flipped);
  EXPECT_EQ(game->guesses, 6);
  Tap(b);
  // A successful match costs a guess too: 6 becomes 5.
  EXPECT_EQ(game->guesses, 5);
  EXPECT_EQ(Copies(name), 1) << "a matched pair gives one copy of its item";
  EXPECT_FALSE(a->InPlay());
  EXPECT_FALSE(b->InPlay());
  EXPECT_FALSE(a->item) << "the pair's items go";
  // Tapping the matched pair again: no second prize and no guess.
  Tap(a);
  Tap(b);
  EXPECT_EQ(Copies(name), 1);
  EXPECT_EQ(game->guesses, 5);
  // A tap on a card out of play must not be remembered as the first half of a new pair, or the
  // next tap would be compared with it.
  EXPECT_FALSE(game->match2Card1);
  // Two different items turn back and cost a guess as well.
  auto [c, d] = Mismatch();
  Tap(c);
  Tap(d);
  EXPECT_EQ(game->guesses, 4);
  EXPECT_FALSE(c->flipped);
  EXPECT_FALSE(d->flipped);
  EXPECT_TRUE(c->InPlay());
  EXPECT_FALSE(c->item->activeSelf());
  EXPECT_EQ(game->text->text, "Guesses left: 4");
}

TEST_F(CardPairs, TheSixthPairLeavesNoGuessesAndOnlyTheEndRemains) {
  // Mismatched cards turn back and stay in play, so every round can use up one guess, from 6 down
  // to 0, without running out of cards.
  for (int i = 0; i < 6; ++i) {
    auto [c, d] = Mismatch();
    Tap(c);
    Tap(d);
  }
  EXPECT_EQ(game->guesses, 0);
  EXPECT_EQ(game->text->text, "Guesses left: 0");
  Tap(cards[0]);
  EXPECT_FALSE(cards[0]->flipped) << "no guesses: the card stays down";
  EXPECT_EQ(game->guesses, 0);
}

TEST_F(CardPairs, EndingWithACardTurnedWaitsAndTheEndFinishesTheRoom) {
  // Set by hand so that the check for false further down shows that leaving cleared it.
  gm->viewingEvent = true;
  cards[0]->OnFlip();
  e.Step(1);
  game->Leave();
  e.Step(1);
  EXPECT_FALSE(panel->finished) << "\"mini4\": finish the pair first";
  // Any card with another name will do: it completes the open pair as a mismatch, after which no
  // card is left turned and leaving is allowed.
  for (Match2Card* other : cards)
    if (NameOf(other) != NameOf(cards[0])) {
      Tap(other);  // a mismatch: both turn back
      break;
    }
  game->Leave();
  e.Step(1);
  EXPECT_TRUE(panel->finished);
  EXPECT_TRUE(event->IsFinished()) << "the room's game is over";
  EXPECT_FALSE(gm->viewingEvent);
  // The finished flag is set at once but the panel's object goes some frames later, so the panel
  // is read before this step and only searched for after it.
  e.Step(60);
  EXPECT_EQ(engine::World::FindObjectOfType<Match2CardMaster>(), nullptr) << "the panel goes";
}

}  // namespace
