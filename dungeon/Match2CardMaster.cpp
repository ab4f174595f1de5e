/*
 * Runs the pair-matching game from dealing to leaving. SetUp spawns each prize with a duplicate
 * and lays the two under randomly drawn cards. Cards then call Flip, which fills match2Card1 and
 * match2Card2 in turn and, when both are taken, passes to Resolve to charge a guess and pay out or
 * turn back. EndEvent closes the panel and marks the room event finished. Several steps wait
 * across frames in which objects can disappear, so they hold Refs and test them after waiting.
 */
#include "dungeon/Match2CardMaster.h"

#include <string>
#include <vector>

#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventNPC.h"
#include "dungeon/Match2Card.h"
#include "dungeon/MiniGamePrize.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(Match2CardMaster) {
  // The name "EndEvent" in a template reaches Leave, which supplies the bool argument that
  // EndEvent needs.
  engine::TypeRegistry::Method<Match2CardMaster>("EndEvent", &Match2CardMaster::Leave);
}

namespace {

const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};
const engine::ContentName kTextMini4{engine::ContentKind::TextKey, "mini4"};
const engine::ContentName kTextMini5{engine::ContentKind::TextKey, "mini5"};
const engine::ContentName kTextMini7{engine::ContentKind::TextKey, "mini7"};
// SetUp's list of free cards spells out the indices 0 to 11, so it has to change together with
// this count.
constexpr size_t kCards = 12;
// Cards left free once the item pairs are laid: the curse pairs take them.
constexpr size_t kCursePairCards = 4;
constexpr int kCardOrder = 15;
const std::vector<Item2::Rarity> kPrizeRarities{Item2::Rarity::Uncommon, Item2::Rarity::Rare,
                                                Item2::Rarity::Legendary};

void PlaySound(const engine::ContentName& name) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(name);
}

// Gives an empty string for a missing item or one without Item2; Resolve counts that as no match.
std::string NameOf(const engine::Ref<engine::GameObject>& item) {
  const Item2* i = item ? item->GetComponent<Item2>() : nullptr;
  return i ? i->displayName : std::string();
}

}  // namespace

void Match2CardMaster::OnFirstFrame() {
  UpdateText();
  randomEventMaster = gameObject()->GetComponent<RandomEventMaster>();
  gameManager = GameManager::Instance.Get();
  gameflowManger = engine::World::FindObjectOfType<GameFlowManager>();
  canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
  // Started last because SetUp reads gameManager and gives up without it.
  StartRoutine(SetUp());
}

void Match2CardMaster::UpdateText() {
  if (text)
    text->text =
        engine::ReplaceAll(LanguageManager::TextOf(kTextMini7), "/x", std::to_string(guesses));
}

engine::Routine Match2CardMaster::SetUp() {
  engine::Ref<Match2CardMaster> self(this);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!self || !cardParent) co_return;
  std::vector<Match2Card*> cards;
  for (engine::Transform* t : cardParent->children())
    if (auto* card = t->gameObject()->GetComponent<Match2Card>()) cards.push_back(card);
  if (cards.size() != kCards) {
    engine::Log::Warn("Match2CardMaster: the game has " + std::to_string(cards.size()) +
                      " cards, not " + std::to_string(kCards) + "; nothing is laid under them");
    co_return;
  }
  GameManager* gm = gameManager.Get();
  if (!gm) co_return;
  const engine::Vec3 here = transform()->position();
  auto lay = [](engine::GameObject* item, Match2Card* card) {
    if (!item) return;
    MiniGamePrize::Lay(item, card->transform(), {0, 0, 0}, 0, kCardOrder);
    card->item = item;
  };
  std::vector<int> free{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Removes the drawn index from free, so no card is dealt twice. The pick must stay below
  // free.size(), which the loop keeps above zero.
  auto draw = [&free]() {
    const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
    const int card = free[static_cast<size_t>(pick)];
    free.erase(free.begin() + pick);
    return static_cast<size_t>(card);
  };
  while (!free.empty()) {
    // The list shrinks by two per round: with 12, 10, 8 and 6 cards free the pair is an item, with
    // 4 and 2 it is a curse.
    const bool curses = free.size() <= kCursePairCards;
    const size_t first = draw(), second = draw();
    engine::GameObject* item =
        curses ? gm->SpawnCurse() : gm->SpawnItemNoStacks({}, kPrizeRarities);
    // The duplicate is made before lay changes the original, so it carries no board scale or face
    // yet. If nothing was spawned, both cards simply stay without an item.
    engine::GameObject* copy = item ? engine::Instantiate(item, here, 0.0f, nullptr) : nullptr;
    lay(item, cards[first]);
    lay(copy, cards[second]);
  }
  co_await engine::NextFrame{};
  if (!self) co_return;
  // The items are hidden once their first frame has named them (and put their sprite back to
  // its own order).
  for (Match2Card* card : cards) {
    if (!card || !card->item) continue;
    if (auto* i = card->item->GetComponent<Item2>(); i && i->spriteRenderer)
      i->spriteRenderer->sortingOrder = kCardOrder;
    card->HideItem();
  }
}

engine::Task<void> Match2CardMaster::Flip(Match2Card* card) {
  if (!card || !card->InPlay()) co_return;
  // The guess for a pair is charged in Resolve, not when its cards turn. With one guess left the
  // player can still turn two cards and resolve them; the next call then gets the pop-up.
  if (guesses < 1) {
    MiniGamePrize::PopUp(kTextMini5);
    co_return;
  }
  if (!match2Card1) {
    PlaySound(kBlipSound);
    match2Card1 = card;
    card->FlipMe();
    co_return;
  }
  if (!match2Card2) {
    // A second tap on the first card is ignored, so a card can't be paired with itself.
    if (card == match2Card1.Get()) co_return;
    PlaySound(kBlipSound);
    match2Card2 = card;
    card->FlipMe();
    co_return;
  }
  co_await Resolve();
}

engine::Task<void> Match2CardMaster::Resolve() {
  engine::Ref<Match2CardMaster> self(this);
  engine::Ref<Match2Card> a = match2Card1, b = match2Card2;
  // The pair leaves the selection at once: a call while a curse is placed can't resolve it again.
  match2Card1.Reset();
  match2Card2.Reset();
  // Matches cost a guess as well as mismatches: the first pair takes guesses from 6 to 5 either
  // way.
  --guesses;
  UpdateText();
  const std::string name = NameOf(a->item);
  // The empty check keeps two cards without items from passing as a pair of equal names.
  if (name.empty() || name != NameOf(b->item)) {
    a->FlipMe();
    b->FlipMe();
    co_return;
  }
  a->TakeOutOfPlay();
  b->TakeOutOfPlay();
  // The player receives a copy, while the two board items stay on their cards until the end of
  // this method. The Ref notices if the copy is destroyed while a curse is being placed.
  engine::Ref<engine::GameObject> copy(MiniGamePrize::Copy(a->item.Get(), {0, 0, 0}));
  const bool curse = MiniGamePrize::IsCurse(copy.Get());
  MiniGamePrize::Give(copy.Get(), curse);
  if (curse) {
    co_await MiniGamePrize::HideForCurse(canvasGroup,
                                         engine::Ref<engine::GameObject>(gameObject()));
    // The panel may be destroyed during the curse wait; members must not be touched after that.
    if (!self) co_return;
  } else if (auto* own = gameObject()->GetComponent<engine::SpriteRenderer>()) {
    own->sortingOrder = 0;
  }
  if (copy)
    if (auto* i = copy->GetComponent<Item2>(); i && i->spriteRenderer) {
      i->spriteRenderer->sortingLayerName = MiniGamePrize::kItemOnUI;
      i->spriteRenderer->sortingOrder = kCardOrder;
    }
  for (const engine::Ref<Match2Card>& card : {a, b}) {
    if (!card || !card->item) continue;
    if (Item2* item = card->item->GetComponent<Item2>()) ItemMovement::DelayDestroy(*item);
    // Once the reference is cleared, the card's OnFrame no longer touches an item that is on its
    // way out.
    card->item.Reset();
  }
}

void Match2CardMaster::Leave() { EndEvent(false).Forget(); }

engine::Task<void> Match2CardMaster::EndEvent(bool curse) {
  PlaySound(kBlipSound);
  // A turned card blocks leaving until its pair is resolved, which empties match2Card1. The curse
  // path skips this check.
  if (match2Card1 && !curse) {
    MiniGamePrize::PopUp(kTextMini4);
    co_return;
  }
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  RandomEventMaster* panel = randomEventMaster.Get();
  if (gm) gm->ShowMapBtnTip();
  if (panel) panel->finished = true;
  // The event and the NPC are fetched before the first wait, while the panel can still be reached,
  // and go into the play-again offer as Refs.
  engine::Ref<DungeonEvent> ev(MiniGamePrize::EventOf(panel));
  if (ev) ev->AddEventProperty(DungeonEvent::EventProperty::Type::finished, 0);
  if (gm) gm->viewingEvent = false;
  if (eventBoxAnimator) RandomEventMaster::PlayOut(eventBoxAnimator->gameObject());
  if (gm) gm->SetAllItemColliders(true);
  engine::Ref<EventNPC> sceneNpc(engine::World::FindObjectOfType<EventNPC>());
  // From here on the game may be gone: only what was copied above is used.
  if (curse) co_await MiniGamePrize::AwaitCursePlaced();
  co_await MiniGamePrize::OfferPlayAgain(sceneNpc, ev);
}

void Match2CardMaster::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "cardParent", cardParent);
  engine::Field(v, "text", text);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
}

}  // namespace game
