/*
 * Finds the text key that describes a card's trigger in rows of designer data. A trigger on the
 * item itself is looked up by kind alone. One that watches other items goes through FindRow, and
 * KeyFor on the row it returns then chooses between that row's keys. Both lookups take the first
 * match, which is sound only because CheckLoaded reports rows that could match the same trigger.
 * The field names in the Describe methods and the paths of the registered text keys have to agree.
 */
#include "presentation/TriggerTextTable.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TextKeyField.h"
#include "presentation/Card.h"
#include "presentation/CardMatch.h"

namespace game {

PD_REGISTER_DATA_ASSET(TriggerTextTable);

namespace {

const char* const kTablePath = "cards/trigger_texts.json";

// An empty list shares nothing, so a row without kinds overlaps no other row.
template <class E>
bool Shares(const std::vector<E>& a, const std::vector<E>& b) {
  return std::any_of(a.begin(), a.end(),
                     [&](E x) { return std::find(b.begin(), b.end(), x) != b.end(); });
}

// Joins the names with '+' for error messages; a value the enum has no name for appears as its
// number.
template <class E>
std::string NamesOf(const std::vector<E>& list) {
  std::string out;
  for (E e : list) {
    const std::string* n = EnumInfoOf(static_cast<E*>(nullptr)).NameOf(static_cast<int>(e));
    out += (out.empty() ? "" : "+") + (n ? *n : std::to_string(static_cast<int>(e)));
  }
  return out;
}

}  // namespace

// Text keys the content gives it; --check-content looks each one up in the text table.
const engine::TextKeyField kSelfTriggerTextKey{"TriggerTextTable", "self/*/key"};
const engine::TextKeyField kAreaTriggerTextKey{"TriggerTextTable", "areas/*/key"};
const engine::TextKeyField kRotatedTriggerTextKey{"TriggerTextTable", "areas/*/rotational"};
const engine::TextKeyField kPluralTriggerTextKey{"TriggerTextTable", "areas/*/plural"};
const engine::TextKeyField kSingleTriggerTextKey{"TriggerTextTable", "areas/*/notPlural"};

void TriggerTextTable::SelfRow::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "kinds", kinds);
  engine::Field(v, "key", key);
}

// Rotation wins over number: a rotated, plural trigger gets `rotational` when that is filled, else
// `plural`. An empty variant is passed over, so with only `plural` filled a single item gets
// `key`. The reference points into the row.
const std::string& TriggerTextTable::AreaRow::KeyFor(bool rotated, bool isPlural) const {
  if (!rotational.empty() && rotated) return rotational;
  if (!plural.empty() && isPlural) return plural;
  if (!notPlural.empty() && !isPlural) return notPlural;
  return key;
}

void TriggerTextTable::AreaRow::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "kinds", kinds);
  engine::Field(v, "areas", areas);
  engine::Field(v, "types", types);
  engine::Field(v, "key", key);
  engine::Field(v, "rotational", rotational);
  engine::Field(v, "plural", plural);
  engine::Field(v, "notPlural", notPlural);
}

std::shared_ptr<TriggerTextTable> TriggerTextTable::Main() {
  return engine::AssetDatabase::Load<TriggerTextTable>(kTablePath);
}

std::string TriggerTextTable::SelfKey(ActionTrigger kind) const {
  for (const SelfRow& r : self)
    if (std::find(r.kinds.begin(), r.kinds.end(), kind) != r.kinds.end()) return r.key;
  return "";
}

// The result points into `areas`, so it holds only while the table lives and that list is
// unchanged.
const TriggerTextTable::AreaRow* TriggerTextTable::FindRow(
    ActionTrigger kind, const std::vector<Area>& turned, const std::vector<ItemType>& types) const {
  // Pads a short row to the three arguments the checks take: a row with one area passes that area,
  // then `undefined` twice.
  auto member = [](const auto& list, size_t i, auto absent) {
    return i < list.size() ? list[i] : absent;
  };
  for (const AreaRow& r : areas) {
    if (std::find(r.kinds.begin(), r.kinds.end(), kind) == r.kinds.end()) continue;
    if (!Card::CheckAreas(turned, member(r.areas, 0, Area::undefined),
                          member(r.areas, 1, Area::undefined), member(r.areas, 2, Area::undefined)))
      continue;
    if (!Card::CheckTypes(types, member(r.types, 0, ItemType::undefined),
                          member(r.types, 1, ItemType::undefined),
                          member(r.types, 2, ItemType::undefined)))
      continue;
    return &r;
  }
  return nullptr;
}

void TriggerTextTable::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  engine::Field(v, "self", self);
  engine::Field(v, "areas", areas);
}

void TriggerTextTable::CheckLoaded(const std::string& path, std::vector<std::string>& errors) {
  // `j` starts after `i`, so each overlapping pair is reported once, against the later row.
  for (size_t i = 0; i < self.size(); ++i)
    for (size_t j = i + 1; j < self.size(); ++j)
      if (Shares(self[i].kinds, self[j].kinds))
        errors.push_back(path + ": /fields/self/" + std::to_string(j) + ": kind " +
                         NamesOf(self[j].kinds) + " overlaps row " + std::to_string(i));
  for (size_t i = 0; i < areas.size(); ++i) {
    const AreaRow& r = areas[i];
    const std::string at = path + ": /fields/areas/" + std::to_string(i) + ": ";
    // FindRow reads only the first three entries, so a fourth would be ignored without a word.
    if (r.areas.empty() || r.areas.size() > 3 || r.types.empty() || r.types.size() > 3)
      errors.push_back(at + "expected one to three areas and one to three types");
    // Rows clash only when kinds, areas and types can all meet; two rows of one kind may stand
    // together if their areas cannot.
    for (size_t j = 0; j < i; ++j)
      if (Shares(r.kinds, areas[j].kinds) && cardmatch::SetsCanMeet(r.areas, areas[j].areas) &&
          cardmatch::SetsCanMeet(r.types, areas[j].types))
        errors.push_back(at + NamesOf(r.kinds) + " in " + NamesOf(r.areas) + " for " +
                         NamesOf(r.types) + " overlaps row " + std::to_string(j));
  }
}

}  // namespace game
