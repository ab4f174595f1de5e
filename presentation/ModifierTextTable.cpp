/*
 * Finds the text key for a modifier by testing it against rows of conditions, all of which must
 * hold. A lookup walks the rows and takes the first match. The load check compares each pair of
 * rows with a second, looser test that asks whether one modifier could satisfy both, so in an
 * accepted table the order of rows does not decide the result. The two tests must be kept in step:
 * a new condition in Matches can make rows distinct only if CanMeet knows it too.
 */
#include "presentation/ModifierTextTable.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TextKeyField.h"
#include "presentation/Card.h"
#include "presentation/CardMatch.h"

namespace game {

PD_REGISTER_DATA_ASSET(ModifierTextTable);

namespace {

using cardmatch::Allows;

// Fills a short list up to the fixed three arguments of the card checks: one area A is passed as
// A, undefined, undefined.
template <class E>
E Member(const std::vector<E>& list, size_t i, E absent) {
  return i < list.size() ? list[i] : absent;
}

bool NumsCanMeet(const std::vector<int32_t>& a, bool notA, const std::vector<int32_t>& b,
                 bool notB) {
  // An empty list allows every number, and two exclusions of finitely many numbers always leave
  // some number free, so these cases can meet.
  if (a.empty() || b.empty() || (notA && notB)) return true;
  if (!notA && !notB)
    return std::any_of(a.begin(), a.end(),
                       [&](int32_t n) { return std::find(b.begin(), b.end(), n) != b.end(); });
  // One list of values against an exclusion: some listed value must escape the exclusion.
  const std::vector<int32_t>& listed = notA ? b : a;
  const std::vector<int32_t>& excluded = notA ? a : b;
  return std::any_of(listed.begin(), listed.end(), [&](int32_t n) {
    return std::find(excluded.begin(), excluded.end(), n) == excluded.end();
  });
}

}  // namespace

bool ModifierTextTable::Row::Matches(const Modifier& modifier, const std::vector<Area>& turned,
                                     bool wasRotated) const {
  // Only the first effect is looked at; a modifier without one matches no row.
  if (modifier.effects->empty() || !modifier.effects->front()) return false;
  const Effect& e = *modifier.effects->front();
  if (e.type != effect || modifier.areaDistance != distance) return false;
  // The two flags only narrow a row. When unset they accept both cases, so a row without
  // `negative` also matches values below 0.
  if (rotated && !wasRotated) return false;
  if (negative && !(e.value < 0)) return false;
  if (!Card::CheckAreas(turned, Member(areas, 0, Area::undefined),
                        Member(areas, 1, Area::undefined), Member(areas, 2, Area::undefined)))
    return false;
  if (!Card::CheckTypes(*modifier.typesToModify, Member(types, 0, ItemType::undefined),
                        Member(types, 1, ItemType::undefined),
                        Member(types, 2, ItemType::undefined)))
    return false;
  if (!Allows(targets, false, e.target) || !Allows(math, false, e.mathematicalType) ||
      !Allows(lengths, notLengths, modifier.length))
    return false;
  // A modifier without a trigger passes an exclusion list, since it has none of the excluded
  // kinds, but fails a list of wanted kinds.
  if (!triggers.empty() &&
      !(modifier.trigger ? Allows(triggers, notTriggers, modifier.trigger->trigger) : notTriggers))
    return false;
  // Without status conditions the effect needs no status effect at all; with any of them, the
  // first one must exist and pass all three lists.
  if (statusTypes.empty() && statusLengths.empty() && statusNums.empty()) return true;
  if (e.itemStatusEffect->empty() || !e.itemStatusEffect->front()) return false;
  const StatusEffect& s = *e.itemStatusEffect->front();
  return Allows(statusTypes, false, s.type) && Allows(statusLengths, false, s.length) &&
         Allows(statusNums, notStatusNums, s.num);
}

// `rotated` and `negative` are not compared, so two rows that differ only in these count as
// overlapping. Erring this way can refuse a table but can't let an overlap through on their
// account.
bool ModifierTextTable::Row::CanMeet(const Row& o) const {
  using cardmatch::CanMeet;
  using cardmatch::SetsCanMeet;
  return effect == o.effect && distance == o.distance && SetsCanMeet(areas, o.areas) &&
         SetsCanMeet(types, o.types) && CanMeet(targets, false, o.targets, false) &&
         CanMeet(math, false, o.math, false) &&
         CanMeet(lengths, notLengths, o.lengths, o.notLengths) &&
         CanMeet(triggers, notTriggers, o.triggers, o.notTriggers) &&
         CanMeet(statusTypes, false, o.statusTypes, false) &&
         CanMeet(statusLengths, false, o.statusLengths, false) &&
         NumsCanMeet(statusNums, notStatusNums, o.statusNums, o.notStatusNums);
}

// Text keys the content gives it; --check-content looks each one up in the text table.
const engine::TextKeyField kModifierTextKey{"ModifierTextTable", "rows/*/key"};

void ModifierTextTable::Row::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "key", key);
  engine::Field(v, "areas", areas);
  engine::Field(v, "types", types);
  engine::Field(v, "distance", distance);
  engine::Field(v, "effect", effect);
  engine::Field(v, "targets", targets);
  engine::Field(v, "math", math);
  engine::Field(v, "lengths", lengths);
  engine::Field(v, "notLengths", notLengths);
  engine::Field(v, "triggers", triggers);
  engine::Field(v, "notTriggers", notTriggers);
  engine::Field(v, "statusTypes", statusTypes);
  engine::Field(v, "statusLengths", statusLengths);
  engine::Field(v, "statusNums", statusNums);
  engine::Field(v, "notStatusNums", notStatusNums);
  engine::Field(v, "rotated", rotated);
  engine::Field(v, "negative", negative);
}

std::shared_ptr<ModifierTextTable> ModifierTextTable::Main() {
  return engine::AssetDatabase::Load<ModifierTextTable>("cards/modifier_texts.json");
}

const ModifierTextTable::Row* ModifierTextTable::FindRow(const Modifier& modifier,
                                                         const std::vector<Area>& turned,
                                                         bool wasRotated) const {
  // The pointer leads into `rows`, so it is good only while the table lives and its rows are
  // unchanged.
  for (const Row& r : rows)
    if (r.Matches(modifier, turned, wasRotated)) return &r;
  return nullptr;
}

void ModifierTextTable::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  engine::Field(v, "rows", rows);
}

void ModifierTextTable::CheckLoaded(const std::string& path, std::vector<std::string>& errors) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string at = path + ": /fields/rows/" + std::to_string(i) + ": ";
    // Matches reads no more than three entries of each list, so a fourth would be silently
    // ignored.
    if (rows[i].areas.empty() || rows[i].areas.size() > 3 || rows[i].types.empty() ||
        rows[i].types.size() > 3)
      errors.push_back(at + "expected one to three areas and one to three types");
    // Comparing with earlier rows only covers each pair once: for three rows, 1 with 0, then 2
    // with 0 and 1. Every problem is collected, not just the first.
    for (size_t j = 0; j < i; ++j)
      if (rows[i].CanMeet(rows[j]))
        errors.push_back(at + rows[i].key + " overlaps row " + std::to_string(j) + " (" +
                         rows[j].key + ")");
  }
}

}  // namespace game
