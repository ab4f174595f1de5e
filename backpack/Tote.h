// The carving deck of the character that plays with carvings: four piles of carving objects and
// the rules that move carvings between them, and the offers of new carvings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Label;
class Material;
class ScrollRect;
class Template;
}  // namespace engine

namespace game {

class Carving;
class ItemAnimationProxy;
class GameFlowManager;
class GameManager;
class TutorialManager;

/// One scene component of every game scene; it comes to life only when the run's character is
/// Tote (SpawnTote). The piles hold references to carving objects that live under the backpack's
/// item parent and are stored with it; a carving deleted while listed reads as gone and is
/// dropped the next time a draw or a recycle reaches it. The piles themselves are not stored: a
/// reloaded run starts with every carving undrawn (AssignAllCardsAfterLoad). Every random pick
/// goes through the shared generator, so a reloaded run draws as the unsaved one would.
///
/// Drawn carvings hang in slots of the hand strip (children of the object tagged
/// "CarvingSpacerSliderContent"); undrawn, discarded and banished ones are parked off-screen at
/// (-999, -999) and hidden. Every pile move sends a flying copy of the carving between the
/// counters of the deck UI, and the deck viewer lists one pile in an overlay.
class Tote : public engine::Component {
 public:
  using CarvingList = std::vector<engine::Ref<engine::GameObject>>;
  using TemplateList = std::vector<std::shared_ptr<engine::Template>>;

  Tote();
  ~Tote() override;
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  /// Designer value; nothing reads it.
  engine::Vec2 startPos;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<TutorialManager> tutorialManager;
  /// A carving placed in the scene by the designer; destroyed at the first frame.
  engine::Ref<engine::GameObject> savingCarving;
  /// One slot of the hand strip.
  std::shared_ptr<engine::Template> spacerPrefab;
  /// The deck UI: the wheel first, the discard and banished counters under its third child.
  std::shared_ptr<engine::Template> toteAdditionalUIPrefab;
  std::shared_ptr<engine::Template> itemAnimationProxyPrefab;
  /// The undrawn pile's icon; a carving dropped near it joins the deck.
  engine::Ref<engine::GameObject> undrawnCarvingsIcon;
  engine::Ref<engine::Label> undrawnCarvingsText;
  engine::Ref<engine::Label> discardedCarvingsText;
  engine::Ref<engine::Label> banishedCarvingsText;
  engine::Ref<engine::GameObject> tutorialHand;
  /// Designer value; nothing reads it.
  float speed = 0;
  engine::Ref<engine::GameObject> wheel;
  /// Holds the discard and banished counters; shown only in combat.
  engine::Ref<engine::GameObject> decks;
  std::shared_ptr<engine::Template> cardOverlayPrefab;
  engine::Ref<engine::ScrollRect> scrollRect;
  /// Every carving template of the game; the run director builds its pools from it.
  TemplateList allCarvings;
  /// The starting deck.
  TemplateList starterCarvings;
  CarvingList undrawnCarvings;
  CarvingList drawnCarvings;
  CarvingList discardedCarvings;
  CarvingList banishedCarvings;
  /// Filled at the start of a new run with every carving of the scene; nothing reads it.
  CarvingList startingItems;
  /// The canvas of the hand strip; shown when the deck is set up.
  engine::Ref<engine::GameObject> carvingSpacerCanvas;
  /// Given to a carving's sprite when it is drawn.
  std::shared_ptr<engine::Material> CarvingMaterial;
  engine::Vec3 _originRotPosition;
  engine::RoutineHandle _showToteUICoroutine;
  /// The carvings of the latest offer.
  CarvingList SpawnCarvingList;
  engine::Tween _tutorialHandMove;
  bool EnableTutorialHand = false;

  // Set-up, load and combat.

  /// Sets the deck up for a run of Tote: a new run gets a copy of every starter template; the
  /// deck UI is built and every carving goes to the undrawn pile. Any other character: nothing.
  void SpawnTote();
  void NewToteRun();
  /// After a load every child of the item parent that carries a Carving starts undrawn, and
  /// every hidden child is shown again (parked at (-999, -999) first).
  void AssignAllCardsAfterLoad();
  void StartCombat();
  /// The turn-start draw: waits 0.8 s and for the effects to settle, then draws three and hands
  /// the turn to the player. A dead player ends it before anything is drawn.
  engine::Routine StartTurn();
  void EndTurn();
  void EndCombat();

  // Pile moves.

  /// Draws up to `num` carvings at random, recycling the discard pile when the undrawn pile runs
  /// empty; stops early when both are empty.
  void DrawCarvingsFromUndrawn(int num);
  void DrawCarving(engine::GameObject* drawnCarving);
  void DrawNewHand();
  void DrawAllCarvings();
  /// Discards the hand; with false, carvings that lie in the grid stay in the hand.
  void DiscardHand(bool discardInGrid);
  /// A banished carving stays banished.
  void DiscardCarving(engine::GameObject* card);
  void BanishCarving(engine::GameObject* card);
  /// Shuffles the discard pile into the undrawn pile; carvings gone or destroyed are dropped.
  void RecycleCarvings();
  void ReturnBanishedToDeck();
  void RemoveAllDrawnCarvingsToHand();
  void MoveAllToUndrawn();
  /// A new carving joins the deck: hidden and undrawn. It may end the tutorial's chest step and
  /// finish a carving store's room event once nothing is left for sale.
  void AddNewCarvingToUndrawn(engine::GameObject* carving);
  /// Makes a parked copy of `newCarving` and adds it to the undrawn pile.
  void AddCarvingToDeck(const std::shared_ptr<engine::Template>& newCarving);
  void AddEnemyBoxCarving(engine::GameObject* go);
  /// Leaves every pile, is destroyed as an item and then as an object.
  void DeleteCarving(engine::GameObject* card);
  /// Leaves the hand, the undrawn and the banished pile; a listing in the discard pile stays
  /// until the next recycle drops it.
  void RemoveCarvingFromLists(engine::GameObject* card);
  void DestroyAllCarvings();

  // Queries.

  bool CardIsOwned(engine::GameObject* card) const;
  /// True when neither the undrawn, the discard nor the banished pile holds it.
  bool isDrawn(engine::GameObject* x) const;
  /// Undrawn, then hand, then discard, then banished, each in pile order.
  CarvingList GetAllCards() const;
  int GetCarvingsInHand() const;
  int GetCarvingsUndrawn() const;
  int GetCarvingsInDiscard() const;

  // Offers.

  /// Five random carvings in a row at x = -3 to 3, y = 4, each returning to its own x at 3.45.
  CarvingList SpawnCarvings();
  /// `count` carvings of a rolled rarity, then `umcommon` rare or legendary ones.
  CarvingList SpawnCarvings(int count, int umcommon);
  engine::GameObject* SpawnRandomCarving();
  /// Rare (70 %) or legendary (30 %).
  engine::GameObject* SpawnUnCommonRandomCarving();
  void AlignCarving(engine::GameObject* carving, int i, float offset);
  engine::GameObject* CreateInWorldCarving(const std::shared_ptr<engine::Template>& carving);

  // The deck UI.

  /// Builds the deck UI once under the backpack and finds its counters.
  void SetupToteUI();
  void RemoveToteUI();
  /// During a turn, keeps the rotate button shown exactly while a carving is being summoned (and
  /// hidden while the map button is); ends once the battle is over.
  engine::Routine ShowToteUI();
  /// The draw animation: a copy flies from the undrawn-pile icon to the carving's new slot,
  /// growing and turning, and the carving appears when it lands.
  engine::Routine DrawCarvingOverTime(engine::Ref<engine::GameObject> drawnCarving,
                                      engine::Ref<engine::GameObject> slot);
  /// A flying copy of the carving's sprite from `start` to `destination`; null without the
  /// proxy template or a sprite.
  ItemAnimationProxy* CreateProxy(engine::GameObject* card, engine::Vec3 start,
                                  engine::Vec3 destination);
  /// A gap in the hand strip that closes at once.
  void CreateSpacer(float height);
  void ResetScrollRect();
  /// The deck buttons: 0 undrawn, 1 discard, 2 banished (the deck viewer on that pile), 3 hides
  /// or shows the hand carvings outside the grid; any other number does nothing.
  void ButtonForShowItems(int num);
  /// Opens the deck viewer on `objs` with the title of text key `text`; nothing while a room
  /// event is shown. Returns at once; the viewer's touch guard comes 8 frames later.
  void ShowAllFromList(const CarvingList& objs, const std::string& text);
  /// Allows the tutorial hand and plays it over the laid-out carvings.
  void EnableTutorialHandMove(const CarvingList& gms);
  /// With four carvings or more, the hand moves from the middle one of the first half to the
  /// undrawn-pile icon, again and again on real time, until the first press.
  void TryPlayTutorialHandMove(const CarvingList& gms);
  void EndTutorialHandMove();

  /// The deck of the scene, if any.
  static Tote* Find();

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  static bool Holds(const CarvingList& pile, const engine::GameObject* carving);
  static void Remove(CarvingList& pile, const engine::GameObject* carving);
  // Takes the carving at a uniformly random index out of `pile`.
  static engine::Ref<engine::GameObject> TakeRandom(CarvingList& pile);
  static void Park(engine::GameObject* carving);
  engine::GameObject* SpawnOfRarity(int rarity);
  engine::Routine FillCardViewer(CarvingList objs, std::string text);
  // A flying copy between two objects of the deck UI (or the carving itself where `from` is
  // null).
  void FlyBetween(engine::GameObject* card, engine::GameObject* from, engine::GameObject* to);
  // The rotate button stands left of its first place while the end-turn button is shown.
  void PlaceRotateButton();
  // A dragged carving out of battle makes the undrawn-pile icon larger.
  void ScaleUndrawnIcon();
};

}  // namespace game
