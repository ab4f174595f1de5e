// ItemMovement: the item handle's visuals: border pieces, highlights, charge pips, the use,
// modify, select and shake animations and the per-frame look.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemBorderBackground.h"
#include "backpack/ItemMovement.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "items/SpecialItem.h"
#include "items/ValueChanger.h"
#include "progression/AnimatedHighlight.h"
#include "progression/Character.h"
#include "progression/Follow.h"
#include "progression/Player.h"
#include "run/SaveManager.h"

namespace game {

using engine::Ref;

namespace {

// The states of the shared item controller that the code plays.
const engine::ContentName kUsedState{engine::ContentKind::AnimatorState, "itemUsed"};
const engine::ContentName kModifiedState{engine::ContentKind::AnimatorState, "itemModified"};
const engine::ContentName kSelectedState{engine::ContentKind::AnimatorState, "itemSelected"};
const engine::ContentName kShakeState{engine::ContentKind::AnimatorState, "itemShake"};

// How long the preview copy stays up for one use.
constexpr float kUsedPreviewSeconds = 0.333f;

// Switches the animator on and starts `state` of the shared item controller from its beginning.
void PlayState(ItemMovement& handle, const char* state) {
  engine::Animator* animator = handle.animator.Get();
  if (!animator) return;
  // The animator may be off at this point: EndItemAnimationRoutine and a drag in OnLateFrame both
  // disable it.
  animator->SetEnabled(true);
  animator->Play(state, 0, 0);
}

// The colour of the item's own sprite, white without one.
engine::Color ItemColour(ItemMovement& handle) {
  // The lookup is stored on the handle. ShowPreview reads the same field for the sorting order, so
  // callers that pass ItemColour as its argument have the field filled, where a renderer exists,
  // before ShowPreview runs.
  if (!handle.spriteRenderer)
    handle.spriteRenderer = handle.gameObject()->GetComponent<engine::SpriteRenderer>();
  return handle.spriteRenderer ? handle.spriteRenderer->color : engine::Color::White();
}

// The preview copy in front of the item, shown in `colour` at the item's sorting order.
void ShowPreview(ItemMovement& handle, engine::Color colour) {
  engine::Transform* preview = handle.mousePreview.Get();
  if (!preview) return;
  preview->SetLocalPosition({0, 0, -1});
  if (engine::SpriteRenderer* renderer = handle.PreviewRenderer()) {
    renderer->color = colour;
    if (handle.spriteRenderer) renderer->sortingOrder = handle.spriteRenderer->sortingOrder;
  }
  // Switched on last, so the copy already has its place, colour and order when it appears.
  preview->gameObject()->SetActive(true);
}

// The item's own object may die while the preview is up, so only handles are kept across the wait.
engine::Routine PlayAnimationRoutine(Ref<ItemMovement> self) {
  // During a drag the preview belongs to the pointer, and the hiding at the end of this routine
  // would take it away.
  if (!self || self->isDragging) co_return;
  PlayState(*self, kUsedState.c_str());
  // The end of the routine needs just the preview, so this handle is kept and `self` is not
  // touched after the wait.
  Ref<engine::Transform> preview = self->mousePreview;
  ShowPreview(*self, engine::Color::White());
  // The use lasts as long with or without a preview copy, so callers pace alike.
  co_await engine::WaitSeconds{kUsedPreviewSeconds};
  if (preview) preview->gameObject()->SetActive(false);
}

// Nothing to wait for: the shake plays on by itself. The preview copy is left as it is.
engine::Routine ShakeRoutine(Ref<ItemMovement> self) {
  if (self) PlayState(*self, kShakeState.c_str());
  co_return;
}

const char* const kBorderTemplate = "templates/backpack/ItemBorder.json";
const char* const kHighlightTemplate = "templates/backpack/ItemHighlight.json";
// How long the preview fades back to the item's colour when an animation ends.
constexpr float kFadeSeconds = 0.25f;

// The handle's own template wins over the shipped one. The load may yield nothing, so callers test
// the result before instantiating.
std::shared_ptr<engine::Template> OrShipped(const std::shared_ptr<engine::Template>& own,
                                            const char* path) {
  return own ? own : engine::AssetDatabase::Load<engine::Template>(path);
}

// Creates the holder on first use and stores it in `field`, so later calls reuse it. It sits at
// the item's origin, which makes a piece's local position under it equal to a position in the
// item's space; ChooseSprite counts on that.
engine::Transform* ChildParent(engine::Ref<engine::Transform>& field, ItemMovement& handle,
                               const char* name) {
  if (!field) {
    engine::GameObject* g = engine::GameObject::Create(name, handle.transform());
    g->transform()->SetLocalPosition({0, 0, 0});
    field = g->transform();
  }
  return field.Get();
}

// The cell centres of every box of the item, collider by collider, in the item's own space.
std::vector<engine::Vec2> CellCentres(engine::GameObject& object) {
  std::vector<engine::Vec2> centres;
  for (auto* box : object.GetComponentsInChildren<engine::BoxCollider2D>(true)) {
    const engine::Vec2 o = box->offset(), s = box->size();
    // A box of size 2 x 1 at offset (0, 0) gives x = 0 + 0 - 1 + 0.5 = -0.5 and then 0.5, both
    // with y = 0 - 0.5 + 0.5 = 0. The centres therefore lie symmetrically around the offset for
    // whole sizes.
    for (int i = 0; i < s.x; ++i)
      for (int j = 0; j < s.y; ++j)
        centres.push_back({o.x + i - s.x / 2 + 0.5f, o.y + j - s.y / 2 + 0.5f});
  }
  return centres;
}

void DropChildren(engine::Transform* parent) {
  if (!parent) return;
  // A copy, because detaching a piece changes the parent's own child list during the loop.
  const std::vector<engine::Transform*> pieces = parent->children();
  for (engine::Transform* piece : pieces) {
    // Detached before being destroyed, so the parent is empty as soon as this returns and the
    // later loops in CreateBorder meet just the new pieces.
    piece->SetParent(nullptr, true);
    engine::Destroy(piece->gameObject());
  }
}

// Highlights every item found in `areas` around `hovered` that the wanted `types` take.
void HighlightArea(Item2& hovered, const std::vector<Item2::Area>& areas,
                   Item2::AreaDistance distance, const std::vector<Item2::ItemType>& types,
                   engine::Color colour) {
  std::vector<Ref<Item2>> items;
  std::vector<Ref<GridSquare>> grids;
  hovered.FindItemsAndGridsinArea(items, grids, areas, distance, nullptr, &types);
  for (const Ref<Item2>& found : items) {
    // The hovered item is left out even if the search returns it, and the types are matched here
    // once more.
    if (!found || found.Get() == &hovered || !MatchesItemTypes(found->itemType, types)) continue;
    // CreateHighlight replaces what the item already shows, so an item found by several calls
    // keeps the colour of the last one.
    if (ItemMovement* h = ItemMovement::Of(found.Get())) h->CreateHighlight(colour);
  }
}

// The modify and select animations end through their animation event (EndItemAnimation); an
// item without an animator has nothing that would hide the preview again, so it shows none.
engine::Routine ModifiedAnimationRoutine(Ref<ItemMovement> self) {
  if (!self || self->isDragging || !self->animator) co_return;
  PlayState(*self, kModifiedState.c_str());
  ShowPreview(*self, ItemColour(*self));
}

// Closes a modify or select animation: waits, stops the animator, fades the preview, then hides it
// and shows the item's own sprite. The item may die at any wait, so `self` is tested again after
// each before it is used.
engine::Routine EndItemAnimationRoutine(Ref<ItemMovement> self, float time) {
  co_await engine::WaitSeconds{time};
  if (!self) co_return;
  // Stopped before the fade, which writes the preview's colour itself from here on.
  if (engine::Animator* animator = self->animator.Get()) animator->SetEnabled(false);
  self->isAnimating = false;
  engine::SpriteRenderer* preview = self->PreviewRenderer();
  // Both ends of the fade are read once. Blending from the preview's current colour instead would
  // compound from frame to frame.
  const engine::Color from = preview ? preview->color : engine::Color::White();
  const engine::Color to = ItemColour(*self);
  for (float elapsed = 0; elapsed < kFadeSeconds; elapsed += engine::Time::deltaTime()) {
    if (!self) co_return;
    if (engine::SpriteRenderer* p = self->PreviewRenderer()) {
      // The factor 4 is 1 / kFadeSeconds, so the two must change together: at 0.125 s f is 0.5,
      // halfway. With frames of 0.1 s the last value written is f = 0.8, at 0.2 s; the loop then
      // ends and the preview is hidden.
      const float f = std::clamp(4 * elapsed, 0.0f, 1.0f);
      p->color = {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f,
                  from.b + (to.b - from.b) * f, from.a + (to.a - from.a) * f};
    }
    co_await engine::NextFrame{};
  }
  // The loop can also end straight after a wait, where its own test has not run again.
  if (!self) co_return;
  if (self->mousePreview) self->mousePreview->gameObject()->SetActive(false);
  Item2* item = self->myItem ? self->myItem.Get() : self->gameObject()->GetComponent<Item2>();
  // A destroyed item keeps its sprite as it is, so the end of an animation does not bring it back
  // into view.
  if (item && !item->destroyed)
    if (engine::SpriteRenderer* own = self->spriteRenderer.Get()) own->SetEnabled(true);
}

// A particle system emitting from the item's sprite (and its texture, when there is a sprite).
void EmitFromSprite(engine::ParticleSystem& particles,
                    const std::shared_ptr<engine::Sprite>& sprite) {
  particles.shape.shapeType = engine::ParticleShapeType::Sprite;
  particles.shape.sprite = sprite;
  // Without a sprite the texture stays unchanged, while the shape's sprite above is cleared.
  if (sprite) particles.shape.texture = sprite->texture;
}

// Pops the preview in from nothing: scale zero at once, a wait of four frame ends with three
// physics steps between them, a particle puff, then growth to full size.
engine::Routine IncreaseSizeRoutine(Ref<ItemMovement> self) {
  if (!self || !self->mousePreview) co_return;
  self->mousePreview->SetLocalScale({0, 0, 0});
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  // Either object may have gone during the waits above.
  if (!self || !self->mousePreview) co_return;
  const SaveManager* saves = engine::World::FindObjectOfType<SaveManager>();
  if (saves && saves->isSavingOrLoading) co_return;
  engine::SpriteRenderer* own = self->spriteRenderer.Get();
  if (self->itemCreationParticlesPrefab) {
    engine::Vec3 at = self->transform()->position();
    at.z -= 1;
    engine::GameObject* puff =
        engine::Instantiate(*self->itemCreationParticlesPrefab, at, self->transform()->rotation());
    if (puff) {
      // The puff tracks the preview and not the item, so it stays with the copy that is growing.
      if (auto* follow = puff->GetComponent<Follow>()) follow->follow = self->mousePreview;
      if (auto* particles = puff->GetComponentInChildren<engine::ParticleSystem>(true))
        EmitFromSprite(*particles, own ? own->sprite : nullptr);
      if (!own || !own->sprite)
        engine::Log::Error((own ? own->gameObject()->name() : self->gameObject()->name()) +
                           ": spriteRenderer.sprite==null");
    }
  }
  // At most twice the frame time a frame: a full pop-in takes half a second.
  while (self && self->mousePreview && self->mousePreview->localScale().x < 1) {
    const engine::Vec3 now = self->mousePreview->localScale();
    const float step = 2 * engine::Time::deltaTime();
    // With frames of 0.1 s the step is 0.2, so the scale runs 0.2, 0.4, 0.6, 0.8, 1. The axes
    // start equal and grow alike, which is why testing x is enough to stop. A drag sets the scale
    // to 1 in OnLateFrame and so ends the growth early.
    self->mousePreview->SetLocalScale(
        {std::min(1.0f, now.x + step), std::min(1.0f, now.y + step), std::min(1.0f, now.z + step)});
    co_await engine::NextFrame{};
  }
}

}  // namespace

// The routine body is a free function that takes a Ref. A member coroutine would hold a bare
// `this` across its waits and could not tell that the item had died.
engine::Routine ItemMovement::PlayAnimation() {
  return PlayAnimationRoutine(Ref<ItemMovement>(this));
}

engine::Routine ItemMovement::Shake() { return ShakeRoutine(Ref<ItemMovement>(this)); }

// Repaints the existing pips and creates none. With three pips and an amount of 2, pips 1 and 2
// turn full and pip 3 empty; zero or less empties the row, and an amount above the number of pips
// fills it.
void ItemMovement::SetCharges(int amount) {
  engine::Transform* parent = chargesParent.Get();
  if (!parent) return;
  // Slot 0 holds the empty pip and slot 1 the full one; a shorter list gives null for what it
  // lacks.
  std::shared_ptr<engine::Sprite> empty = chargesSprites.size() > 0 ? chargesSprites[0] : nullptr;
  std::shared_ptr<engine::Sprite> full = chargesSprites.size() > 1 ? chargesSprites[1] : nullptr;
  for (size_t i = 0; i < parent->childCount(); ++i) {
    auto* pip = parent->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!pip) continue;
    // Pips count from 1: the first `amount` are full.
    const bool isFull = static_cast<long long>(i) + 1 <= amount;
    // A pip sprite the template lacks leaves the pip as it is.
    if (const auto& sprite = isFull ? full : empty) pip->sprite = sprite;
  }
}

engine::Routine ItemMovement::ModifiedAnimation() {
  return ModifiedAnimationRoutine(Ref<ItemMovement>(this));
}

// Without an animator nothing would end the animation, so the preview is not shown either.
void ItemMovement::PlaySelectedAnimation() {
  if (!animator) return;
  PlayState(*this, kSelectedState.c_str());
  ShowPreview(*this, ItemColour(*this));
}

engine::Routine ItemMovement::EndItemAnimation(float time) {
  return EndItemAnimationRoutine(Ref<ItemMovement>(this), time);
}

// Returns without waiting for the ending, which goes on as a routine of this component.
void ItemMovement::StartEndItemAnimation(float time) { StartRoutine(EndItemAnimation(time)); }

engine::Transform* ItemMovement::BordersParent() {
  return ChildParent(itemBackgroundBordersParent, *this, "Borders");
}

engine::Transform* ItemMovement::HighlightsParent() {
  return ChildParent(itemHighlightBordersParent, *this, "Highlights");
}

// Turns the four neighbours into a sprite number from 0 to 15, a different one for each
// combination. Left and right together give 8 + 4 = 12, and entry 12 holds 5. The numbers index
// the character's border sprites and feed AnimatedHighlight, so both must follow this order.
int ItemMovement::ShapeIndex(bool left, bool right, bool up, bool down) {
  // Indexed by the neighbours as bits: left 8, right 4, up 2, down 1.
  static constexpr int kShapes[16] = {
      15,  // none
      1,   // D
      0,   // U
      4,   // U D
      2,   // R
      7,   // R D
      6,   // R U
      10,  // R U D
      3,   // L
      8,   // L D
      9,   // L U
      12,  // L U D
      5,   // L R
      11,  // L R D
      13,  // L R U
      14,  // all four
  };
  return kShapes[(left ? 8 : 0) | (right ? 4 : 0) | (up ? 2 : 0) | (down ? 1 : 0)];
}

// Probes one cell away on each side, in the item's space. The left cell of a 2 x 1 item lies at
// (-0.5, 0) and finds a block just at (0.5, 0), its right: bit 4, shape 2. The piece's parents
// must therefore sit unturned at the item's origin.
int ItemMovement::ChooseSprite(const engine::Transform& piece) const {
  const engine::Vec3 p = piece.localPosition();
  return ShapeIndex(BlockHere({p.x - 1, p.y}), BlockHere({p.x + 1, p.y}), BlockHere({p.x, p.y + 1}),
                    BlockHere({p.x, p.y - 1}));
}

void ItemMovement::ClearBorders() { DropChildren(itemBackgroundBordersParent.Get()); }

// Rebuilds the border in two passes: first a piece for each cell of the item that lies over a grid
// square, then a sprite for each piece from the player's character.
void ItemMovement::CreateBorder() {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  const std::shared_ptr<engine::Template> prefab =
      OrShipped(itemBackgroundBorderPrefab, kBorderTemplate);
  engine::Transform* parent = BordersParent();
  if (!prefab || !parent) return;
  // Cleared after the template test, so a failed load leaves the old border standing.
  ClearBorders();
  Item2* item = myItem ? myItem.Get() : gameObject()->GetComponent<Item2>();
  const bool locked = item && item->IsLocked();
  const int order = spriteRenderer ? spriteRenderer->sortingOrder : 0;
  for (auto* box : gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
    const engine::Vec2 o = box->offset(), s = box->size();
    for (int i = 0; i < s.x; ++i)
      for (int j = 0; j < s.y; ++j) {
        const engine::Vec3 local{o.x + i - s.x / 2 + 0.5f, o.y + j - s.y / 2 + 0.5f, 0};
        // The physics query works in world space, while the piece is placed in the item's space,
        // so both forms of the point are needed.
        const engine::Vec3 world = transform()->TransformPoint(local);
        bool overCell = false;
        // The point can hit other colliders too, so the hits are searched for one that carries a
        // GridSquare.
        for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapPointAll({world.x, world.y}))
          if (hit->gameObject()->GetComponent<GridSquare>()) {
            overCell = true;
            break;
          }
        // An item partly over the grid gets border pieces for the covered cells alone, and one
        // lying outside gets none.
        if (!overCell) continue;
        engine::GameObject* piece =
            engine::Instantiate(*prefab, std::nullopt, std::nullopt, parent);
        if (!piece) continue;
        // Depth 1 is opposite to the highlights' -1: the border goes behind the item, the
        // highlight in front.
        piece->transform()->SetLocalPosition({local.x, local.y, 1});
        piece->transform()->SetLocalRotation(0);
        if (auto* r = piece->GetComponent<engine::SpriteRenderer>()) {
          r->sortingOrder = order;
          r->color = locked ? kLockedBorder : engine::Color::White();
        }
      }
    ItemBorderBackground::SetAllColors();
  }
  // With no player, no chosen character or no sprite for a shape, the pieces keep the sprite their
  // template gave them.
  const Player* p = player ? player.Get() : engine::World::FindObjectOfType<Player>();
  const Character* character = p ? p->chosenCharacter.get() : nullptr;
  for (engine::Transform* piece : parent->children()) {
    auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>();
    const size_t shape = static_cast<size_t>(ChooseSprite(*piece));
    if (r && character && shape < character->itemBorderBackgroundSprites.size() &&
        character->itemBorderBackgroundSprites[shape])
      r->sprite = character->itemBorderBackgroundSprites[shape];
  }
}

// Recolours the pieces that exist and never creates the holder.
void ItemMovement::ChangeBorderColor(engine::Color colour) {
  if (!itemBackgroundBordersParent) return;
  for (engine::Transform* piece : itemBackgroundBordersParent->children())
    if (auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>()) r->color = colour;
}

void ItemMovement::RemoveHighlight() { DropChildren(itemHighlightBordersParent.Get()); }

void ItemMovement::RemoveAllHighlights() {
  for (ItemMovement* handle : engine::World::FindObjectsOfType<ItemMovement>())
    handle->RemoveHighlight();
}

void ItemMovement::CreateHighlight(engine::Color colour) {
  // Keeps a handle to a single highlight: a second call replaces the first instead of stacking on
  // it.
  RemoveHighlight();
  engine::Transform* holder = HighlightsParent();
  engine::GameObject* parent =
      itemHighlightParentPrefab
          ? engine::Instantiate(*itemHighlightParentPrefab, std::nullopt, std::nullopt, holder)
          : engine::GameObject::Create("Highlight", holder);
  if (!parent) return;
  // The template may carry a place and turn of its own; both are reset so that the pieces' local
  // positions remain positions in the item's space for ChooseSprite.
  parent->transform()->SetLocalPosition({0, 0, 0});
  parent->transform()->SetLocalRotation(0);
  Item2* item = myItem ? myItem.Get() : gameObject()->GetComponent<Item2>();
  AddHighlightsToParent(parent->transform(), colour, item);
  for (engine::Transform* child : parent->transform()->children())
    if (auto* animated = child->gameObject()->GetComponent<AnimatedHighlight>()) {
      if (!animated->spriteRenderer)
        animated->spriteRenderer = child->gameObject()->GetComponent<engine::SpriteRenderer>();
      // Set after the pieces have been positioned, since the shape is worked out from where each
      // piece lies.
      animated->highlightNumber = ChooseSprite(*child);
    }
}

void ItemMovement::AddHighlightsToParent(engine::Transform* parent, engine::Color colour,
                                         Item2* item) {
  const std::shared_ptr<engine::Template> prefab =
      OrShipped(itemHighlightPrefab, kHighlightTemplate);
  // The cells come from the given item's object, or from this handle's own when none is given. The
  // sorting order below is this handle's in either case.
  engine::GameObject* object = item ? item->gameObject() : gameObject();
  if (!prefab || !parent) return;
  const int order = spriteRenderer ? spriteRenderer->sortingOrder : 0;
  for (engine::Vec2 c : CellCentres(*object)) {
    engine::GameObject* piece = engine::Instantiate(*prefab, std::nullopt, std::nullopt, parent);
    if (!piece) continue;
    piece->transform()->SetLocalPosition({c.x, c.y, -1});
    piece->transform()->SetLocalRotation(0);
    if (auto* r = piece->GetComponent<engine::SpriteRenderer>()) {
      r->sortingOrder = order;
      r->color = colour;
    }
  }
}

// Marks the items that the hovered one affects or reacts to. Order decides the colour where areas
// overlap: an item reached by a combat effect's trigger and then by a modifier ends in
// kModifierHighlight, unless that modifier's own trigger also reaches it.
void ItemMovement::AddHighlights() {
  Item2* hovered = myItem ? myItem.Get() : gameObject()->GetComponent<Item2>();
  if (!hovered) return;
  for (const auto& base : hovered->combatEffects)
    if (base && base->trigger)
      HighlightArea(*hovered, base->trigger->areas, base->trigger->areaDistance,
                    base->trigger->types, kTriggerHighlight);
  for (const auto& modifier : hovered->modifiers) {
    if (!modifier) continue;
    HighlightArea(*hovered, *modifier->areasToModify, modifier->areaDistance,
                  *modifier->typesToModify, kModifierHighlight);
    if (modifier->trigger)
      HighlightArea(*hovered, modifier->trigger->areas, modifier->trigger->areaDistance,
                    modifier->trigger->types, kTriggerHighlight);
  }
  if (auto* special = gameObject()->GetComponent<SpecialItem>()) special->ShowHighlights();
  for (ValueChanger* changer : gameObject()->GetComponentsInChildren<ValueChanger>())
    changer->AddHighlights();
}

// Applies the state-dependent look after other updates: the canvas group's alpha, the preview
// during a drag, and the bob of a waiting item.
void ItemMovement::OnLateFrame() {
  if (canvasGroup && spriteRenderer) spriteRenderer->color.a = canvasGroup->alpha;
  if (isDragging) {
    // Repeated on each frame of a drag, so a fade or pop-in still running cannot leave the dragged
    // copy tinted, small or hidden.
    if (engine::SpriteRenderer* preview = mousePreviewRenderer.Get()) {
      if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
      if (mousePreview) {
        mousePreview->SetLocalScale({1, 1, 1});
        mousePreview->gameObject()->SetActive(true);
        engine::Vec3 p = mousePreview->localPosition();
        mousePreview->SetLocalPosition({p.x, p.y, -1});
      }
      preview->SetEnabled(true);
      preview->color = engine::Color::White();
    }
  }
  // A throw-out sets isTransiting while it places the item and glides the preview, so the bob
  // holds off until that has ended.
  if (!isDragging && !inGrid && !isTransiting && returnsToOutOfInventoryPosition) {
    // An offered item waiting at its home spot bobs up to 0.125 above it, once in 3 s.
    bounceTime += engine::Time::deltaTime() / 3;
    // The jump from 1 to 0 is not visible: the height is 0.25 * |0.5 - t|, which gives 0.125 at
    // both ends and 0 at t = 0.5.
    if (bounceTime >= 1) bounceTime = 0;
    const engine::Vec3 home = outOfInventoryPosition;
    // The depth is fixed at 2 here; the home spot's own z is not used.
    transform()->SetLocalPosition({home.x, home.y + 0.25f * std::fabs(0.5f - bounceTime), 2});
  }
}

void ItemMovement::SetupParticles() {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  const std::shared_ptr<engine::Sprite> sprite = spriteRenderer ? spriteRenderer->sprite : nullptr;
  // The preview is shown while its particles take the sprite, and then left as it was: an item
  // made and sent gliding in one frame shows its preview through its first frame's set-up.
  const bool previewShown = mousePreview && mousePreview->gameObject()->activeSelf();
  if (engine::Transform* preview = mousePreview.Get()) {
    preview->gameObject()->SetActive(true);
    // The first child is switched on as well and stays so; the final restore covers just the
    // preview object.
    if (preview->childCount() > 0) preview->GetChild(0)->gameObject()->SetActive(true);
    auto* particles = preview->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    // Cleared when the preview has no particle system, so no earlier one is kept.
    mouseParticleSystem = particles ? particles->transform() : nullptr;
    if (particles) {
      if (!sprite) engine::Log::Info("item movement game object name : " + gameObject()->name());
      EmitFromSprite(*particles, sprite);
    }
  }
  if (engine::GameObject* sparkles = myParticles.Get())
    if (auto* particles = sparkles->GetComponentInChildren<engine::ParticleSystem>(true)) {
      EmitFromSprite(*particles, sprite);
      Item2* item = myItem ? myItem.Get() : gameObject()->GetComponent<Item2>();
      // Must follow EmitFromSprite, which sets the shape to Sprite: a destroyed item's particles
      // come from a point instead of its outline.
      if (item && item->destroyed) particles->shape.shapeType = engine::ParticleShapeType::Point;
    }
  if (mousePreview) mousePreview->gameObject()->SetActive(previewShown);
}

engine::Routine ItemMovement::IncreaseSize() {
  return IncreaseSizeRoutine(Ref<ItemMovement>(this));
}

}  // namespace game
