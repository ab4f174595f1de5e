// The enemy card and the plain card of ready-made texts.
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "combat/EnemyActionPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextEnemyXP{engine::ContentKind::TextKey, "enemyXP"};
const engine::ContentName kTextEnemyC{engine::ContentKind::TextKey, "enemyC"};
const engine::ContentName kTextEnemyB{engine::ContentKind::TextKey, "enemyB"};
const engine::ContentName kTextEnemyHP{engine::ContentKind::TextKey, "enemyHP"};
const engine::ContentName kTextEnemyS{engine::ContentKind::TextKey, "enemyS"};

// Makes a group without a trigger; the combat effect loop below adds one afterwards where it is
// needed.
Card::DescriptorTotal Line(std::string text, bool flavor = false) {
  Card::DescriptorTotal g;
  g.texts = {std::move(text)};
  g.flavor = flavor;
  return g;
}

}  // namespace

// Lists the combat effects first, grouped by trigger, then experience, traits, health, the summon
// note and the flavor text. Unlike the item overload, it sets `parent` even when the enemy is
// null.
void Card::GetDescriptions(Enemy* enemy, engine::GameObject* p) {
  parent = p;
  if (!enemy) return;
  if (engine::Label* name = displayName.Get()) {
    name->text = LanguageManager::TextOf(enemy->displayName);
    const float length = static_cast<float>(name->text.size());
    // Unlike an item's, an enemy's long name keeps the fraction of its size.
    name->characterSpacing = length >= 13 ? -0.3f * length : 0.0f;
    // From 13 bytes on the size shrinks with the length: 13 gives about 47.7 and 20 gives 31.
    name->fontSize = length >= 13 ? 620.0f / length : 48.0f;
  }
  std::vector<DescriptorTotal> groups;
  for (const auto& combat : enemy->combattEffects) {
    if (!combat) continue;
    // The combat effect is converted to an effect total so that enemies and items share one
    // description routine. If there is no total, an empty line is still added to the group.
    std::shared_ptr<Item2Types::EffectTotal> total = Item2::GetEffectTotalFromCombatEffect(*combat);
    const std::string line =
        total ? std::string(engine::Trim(GetEffectTotalDescription(*total))) : "";
    DescriptorTotal* group = nullptr;
    // Both sides need a trigger to match, so each effect without one starts its own group. The
    // pointer found is used before `groups` grows again.
    for (DescriptorTotal& g : groups)
      if (g.trigger && combat->trigger && Item2::CheckIfSameTrigger(*g.trigger, *combat->trigger)) {
        group = &g;
        break;
      }
    if (group) {
      group->texts.push_back(line);
    } else {
      DescriptorTotal g = Line(line);
      g.trigger = combat->trigger;
      groups.push_back(std::move(g));
    }
  }
  using Trait = Enemy::EnemyProperty::Type;
  groups.push_back(Line(
      engine::ReplaceAll(LanguageManager::TextOf(kTextEnemyXP), "/x", std::to_string(enemy->xp))));
  if (enemy->CheckForProperty(Trait::cowardly))
    groups.push_back(Line(LanguageManager::TextOf(kTextEnemyC)));
  if (enemy->CheckForProperty(Trait::blocking))
    groups.push_back(Line(LanguageManager::TextOf(kTextEnemyB)));
  // Without a status component, both health numbers are written as 0.
  const Status* stats = enemy->stats.Get();
  std::string health = LanguageManager::TextOf(kTextEnemyHP);
  health = engine::ReplaceAll(std::move(health), "/x", std::to_string(stats ? stats->health : 0));
  health =
      engine::ReplaceAll(std::move(health), "/y", std::to_string(stats ? stats->maxHealth : 0));
  groups.push_back(Line(health));
  if (enemy->isSummon) groups.push_back(Line(LanguageManager::TextOf(kTextEnemyS)));
  // The key comes from the raw display name, not its translation: " Cave Rat " gives "cave rat1".
  const std::string flavourKey = engine::ToLower(engine::Trim(enemy->displayName)) + "1";
  groups.push_back(Line(std::string("/").append(LanguageManager::TextOf(flavourKey)), true));
  SetPropertyTexts(groups, engine::TextAlignment::MiddleLeft);
}

void Card::GetDescriptions(EnemyActionPreview* enemyActionPreview, engine::GameObject* p,
                           bool flavor) {
  parent = p;
  if (!enemyActionPreview) return;
  // The power is read when the card is filled, so the text does not follow later changes. Without
  // an attack, "/x" becomes 0.
  const Enemy::Attack* attack = enemyActionPreview->myAttackReference.get();
  const std::string line = engine::ReplaceAll(enemyActionPreview->GetAttackDescription(), "/x",
                                              std::to_string(attack ? attack->currentPower : 0));
  SetPropertyTexts({Line(line, flavor)}, engine::TextAlignment::MiddleLeft);
}

// Takes finished texts: no lookup and no merging, so equal texts stay separate groups in the order
// given. CardManager shows its glossary explanations through this.
void Card::GetDescriptionsSimple(const std::vector<std::string>& descriptors, engine::GameObject* p,
                                 bool flavor) {
  parent = p;
  std::vector<DescriptorTotal> groups;
  for (const std::string& text : descriptors) groups.push_back(Line(text, flavor));
  SetPropertyTexts(groups, engine::TextAlignment::MiddleLeft);
}

}  // namespace game
