// The enemy's own card: shown on a tap of the targeted enemy, and filled for the collection atlas.
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/Card.h"
#include "run/GameManager.h"

namespace game {

void Enemy::ShowPreview() {
  if (!cardPrefab) {
    engine::Log::Warn("Enemy: " + gameObject()->name() + " has no card template");
    return;
  }
  engine::GameObject* secondary = engine::World::FindWithTag("SecondaryCanvas");
  engine::Canvas* canvas =
      secondary ? secondary->GetComponentInChildren<engine::Canvas>() : nullptr;
  // Kept in `previewCard` so that `RemoveCard` can destroy it later.
  previewCard = engine::Instantiate(*cardPrefab, engine::Vec3{0, 0, 0}, 0.0f,
                                    canvas ? canvas->transform() : nullptr);
  if (previewCard) ApplyToCard(previewCard.Get());
}

// Works on any object with a Card below it, whether `ShowPreview` made it or another caller
// supplies it. A null object takes the same error path as one without a Card.
void Enemy::ApplyToCard(engine::GameObject* cardObject) {
  Card* card = cardObject ? cardObject->GetComponentInChildren<Card>(true) : nullptr;
  if (!card) {
    engine::Log::Error("Enemy: the card object of " + gameObject()->name() + " has no Card");
    return;
  }
  card->GetDescriptions(this, gameObject());
  engine::Image* icon = card->iconSprite.Get();
  // `SetUpNumbers` has to run first on a dormant copy, because without a sprite renderer the
  // card's icon is left as it is.
  if (const engine::SpriteRenderer* renderer = spriteRenderer.Get(); icon && renderer)
    Card::ShowSpriteAsIcon(*icon, *renderer);
}

void Enemy::RemoveCard() {
  if (previewCard) engine::Destroy(previewCard.Get());
  previewCard.Reset();
  timeToDisplayCard = 0;
}

void Enemy::OnPointerClick(engine::PointerEventData&) {
  const GameFlowManager* flow = gameFlowManager.Get();
  GameManager* director = GameManager::Instance.Get();
  // Outside the player's turn, or during a room event, the click changes neither the target nor
  // the card.
  if (!flow || !director || flow->battlePhase != GameFlowManager::BattlePhase::playerTurn ||
      director->viewingEvent)
    return;
  // Two clicks are needed from an untargeted state: the first selects this enemy, and the next
  // shows its card if it is still the target.
  if (director->targetedEnemy.Get() != this)
    director->SelectEnemy(this);
  else
    ShowPreview();
}

}  // namespace game
