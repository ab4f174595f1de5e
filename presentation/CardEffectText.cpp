// Card lines of effect totals: the sentence key of each effect, its number and its breakdown.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/ITalent.h"
#include "engine/core/Numbers.h"
#include "engine/core/Text.h"
#include "engine/data/ContentName.h"
#include "engine/service/ServiceCore.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextEfm{engine::ContentKind::TextKey, "efm"};
const engine::ContentName kTextBase{engine::ContentKind::TextKey, "base"};

using Effect = Item2Types::Effect;
using EffectType = Effect::Type;
using Target = Effect::Target;
using Math = Effect::MathematicalType;

std::string Key(const std::string& base, int n) { return base + std::to_string(n); }

// The status kinds whose sentences are numbered in one block per target and sign.
std::optional<int> StatusIndex(EffectType t) {
  // The numbers are offsets into the sentence blocks of StatusKey, so changing one would give a
  // kind the sentence of another. Kinds without an offset are handled by the switch in
  // SentenceKey.
  switch (t) {
    case EffectType::Poison:
      return 0;
    case EffectType::Regen:
      return 1;
    case EffectType::Spikes:
      return 2;
    case EffectType::Haste:
      return 3;
    case EffectType::Slow:
      return 4;
    case EffectType::Rage:
      return 5;
    case EffectType::Weak:
      return 6;
    case EffectType::Dodge:
      return 7;
    default:
      return std::nullopt;
  }
}

// Each target has a block of eight keys; negative values lie 24 further on and multiplicative ones
// 48. A multiplicative Slow of -0.5 on an enemy gives 39 + 48 + 24 + 4, so "e115". The blocks fill
// e31 to e126 without overlap, and zero counts as positive.
std::string StatusKey(const Effect& e, int i) {
  const bool positive = e.value >= 0;
  const bool m = e.mathematicalType == Math::multiplicative;
  int first = 0;
  switch (e.target) {
    case Target::player:
      first = 31;
      break;
    case Target::enemy:
      first = 39;
      break;
    case Target::allEnemies:
      first = 47;
      break;
    case Target::reactiveEnemy:
      // Borrows the enemy's sentence for added poison (39 + 0); other effects on this target have
      // none.
      return e.type == EffectType::Poison && !m && positive ? "e39" : "";
    default:
      return "";
  }
  return Key("e", first + (m ? 48 : 0) + (positive ? 0 : 24) + i);
}

// The text key of an effect's sentence; "" for none.
std::string SentenceKey(const Effect& e) {
  // Status kinds leave here even when their key is empty, so they never reach the switch below.
  if (std::optional<int> i = StatusIndex(e.type)) return StatusKey(e, *i);
  const float v = e.value;
  const bool s = e.mathematicalType == Math::summative;
  const Target t = e.target;
  // Targets other than these three get no sentence.
  auto byTarget = [t](const char* player, const char* enemy, const char* all) -> std::string {
    if (t == Target::player) return player;
    if (t == Target::enemy) return enemy;
    if (t == Target::allEnemies) return all;
    return "";
  };
  switch (e.type) {
    case EffectType::Damage:
      return byTarget("e2", "e1", "e3");
    case EffectType::Vampire:
      return byTarget("", "e4", "e5");
    case EffectType::Block:
      if (!s) return t == Target::player ? (v < 0 ? "e6" : "e7") : "";
      return v >= 0 ? byTarget("e8", "e9", "e10") : byTarget("e11", "e12", "e13");
    case EffectType::HP:
      // For the player a change of exactly 0 has no sentence, while for enemies 0 reads as the
      // positive one.
      if (t == Target::player) return v > 0 ? "e14" : v < 0 ? "e17" : "";
      return v >= 0 ? byTarget("", "e15", "e16") : byTarget("", "e18", "e19");
    case EffectType::AP:
      return v >= 0 ? "e20" : "e20d";
    case EffectType::MaxHP:
      return v >= 0 ? "e21" : "e21b";
    case EffectType::Mana:
      return v >= 0 ? "e22" : "e22b";
    case EffectType::Luck:
      // Chosen by size, not by sign: 3 and below, negatives included, give e23, and 3.5 gives e24.
      return v <= 3 ? "e23" : "e24";
    case EffectType::AllStatusEffects:
      if (!s) return v >= 0 ? byTarget("e25", "e26", "e27") : byTarget("e28", "e29", "e30");
      // A summative total has sentences only for a reduction.
      if (v >= 0) return "";
      return t == Target::everyone ? "e29e" : byTarget("", "e29b", "e29c");
    case EffectType::Burn:
      return s && v >= 0 ? byTarget("", "e46b", "e54b") : "";
    case EffectType::AddDamageToScratch:
      return s && v >= 0 ? "e127" : "";
    case EffectType::DrawToteCarvings:
      return v >= 0 ? "e128" : "";
    case EffectType::ToughHide:
      return t == Target::enemy && v >= 0 ? "e129" : "";
    case EffectType::ChangeCostOfReorganize:
      return "e130";
    default:
      return "";
  }
}

// Rounds towards positive infinity: 2.1 becomes 3 and -2.7 becomes -2.
int RoundUpKeepingSign(float v) { return static_cast<int>(std::ceil(v)); }

// The bonus the player's talents of `kind` add to `base`, as combat asks for it; 0 without a
// talent service.
int TalentBonus(cfg::Game::StatsType kind, float base, int shownBase) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  ITalent* talent = core ? core->Get<ITalent>() : nullptr;
  // Takes off the whole number already on the card, so that number and bonus add up to the
  // service's value. With a base of 4.6 shown as 5 and a service value of 6, the bonus is 1.
  return talent ? talent->GetTalentValue(kind, base) - shownBase : 0;
}

std::string Number(const Effect& e) {
  const bool toEnemies = e.target == Target::enemy || e.target == Target::allEnemies;
  // Damage to other targets, such as the player, skips this branch and is shown without a talent
  // bonus.
  if (e.type == EffectType::Damage && toEnemies) {
    // Combat rounds the damage half to even and adds the attack talent to that whole number.
    const int r = engine::RoundToEven(e.value);
    // A value of 2.5 rounds to 2 and 3.5 to 4; with a bonus of 1 the first is shown as 2(+1).
    return std::to_string(r) + "(+" +
           std::to_string(TalentBonus(cfg::Game::StatsType::Attack, static_cast<float>(r), r)) +
           ")";
  }
  if (e.type == EffectType::HP && e.target == Target::player) {
    // Combat heals by the recovery talent applied to the raw value, rounded half to even.
    const int r = engine::RoundToEven(e.value);
    return std::to_string(r) + "+(" +
           std::to_string(TalentBonus(cfg::Game::StatsType::HPRecovery, e.value, r)) + ")";
  }
  // The sign is kept here because the one sentence e130 serves both directions.
  if (e.type == EffectType::ChangeCostOfReorganize)
    return std::to_string(RoundUpKeepingSign(e.value));
  // The sign is dropped because the sentence was already chosen by it in SentenceKey. Rounding
  // comes first, so -2.7 is shown as 2.
  if (e.mathematicalType == Math::summative)
    return std::to_string(std::abs(RoundUpKeepingSign(e.value)));
  // A multiplicative value is shown in whole percent without its sign: -0.25 gives 25.
  return std::to_string(std::abs(engine::RoundToEven(e.value * 100)));
}

std::string Times(const Item2Types::EffectTotal::EffectPiece& p) {
  return p.numberOfTimes >= 2 ? std::to_string(p.numberOfTimes) + "x " : "";
}

std::string Percent(float v) { return engine::FloatToText(v * 100) + "%"; }

// `effect` must not be null; GetEffectTotalDescription checks that before calling.
std::string Breakdown(const Item2Types::EffectTotal& total) {
  const Effect& e = *total.effect;
  if (total.effectPieces.size() <= 2 || e.type == EffectType::Luck) return "";
  // The first piece is the yardstick: if the total still equals its value, there is nothing to
  // explain.
  if (!total.effectPieces[0] || e.value == total.effectPieces[0]->value) return "";
  std::string out = "<size=90%>";
  for (const auto& piece : total.effectPieces) {
    if (!piece || piece->value == 0) continue;
    const std::string p = Times(*piece);
    const std::string name = LanguageManager::TextOf(piece->name);
    std::string body;
    // The comparisons use the piece's raw name, not the localised `name`, so they hold in every
    // language.
    if (piece->name == "All multipliers") {
      // A multiplier of 1 changes nothing and gets no lines. One of 1.5 gives an underlined 150%
      // line followed by the base line of 100%.
      if (total.multiplier == 1) continue;
      out += "<br>  <u>" + p + LanguageManager::TextOf(kTextEfm) + ": " +
             Percent(total.multiplier) + "</u>";
      out += "<br>  " + p + LanguageManager::TextOf(kTextBase) + ": 100%";
      continue;
    }
    // Pieces other than "Base" get a plus sign from zero upwards, so 2 reads +2, while negative
    // values bring their own minus. Pieces of a ModifierMultiplier get no plus, and apart from
    // "Base" they are shown in percent.
    const bool multiplicative = piece->mathematicalType == Math::multiplicative;
    if (e.type == EffectType::ModifierMultiplier)
      body = p + name + ": " +
             (piece->name == "Base" ? engine::FloatToText(piece->value) : Percent(piece->value));
    else
      body = p + name + (piece->value >= 0 && piece->name != "Base" ? ": +" : ": ") +
             (multiplicative ? Percent(piece->value) : engine::FloatToText(piece->value));
    out += "<br>  " + body;
  }
  return out + "</size>";
}

}  // namespace

std::string Card::GetEffectTotalDescription(const Item2Types::EffectTotal& effectTotal) {
  if (!effectTotal.effect) return "";
  const std::string key = SentenceKey(*effectTotal.effect);
  std::string line;
  if (!key.empty())
    line = engine::ReplaceAll(LanguageManager::TextOf(key), "/x", Number(*effectTotal.effect));
  // The number is filled in before the breakdown is appended, so the breakdown is never searched
  // for "/x".
  return line + Breakdown(effectTotal);
}

}  // namespace game
