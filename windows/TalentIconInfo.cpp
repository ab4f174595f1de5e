/*
 * Turns the designer's list of icons into a lookup by stat type, built at the first request and
 * then reused by IconOf.
 */
#include "windows/TalentIconInfo.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"

namespace game {

PD_REGISTER_COMPONENT(TalentIconInfo) {}

void InfoIcon::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "StatType", StatType);
  engine::Field(v, "Icon", Icon);
}

const std::map<cfg::Game::StatsType, std::shared_ptr<engine::Sprite>>& TalentIconInfo::DicIcon() {
  if (_built) return _dicIcon;
  // The flag marks the list as read even when it is empty, and a duplicate is logged only once.
  // Rows added to `Icons` after this point do not reach the map.
  _built = true;
  for (const InfoIcon& icon : Icons)
    if (!_dicIcon.emplace(icon.StatType, icon.Icon).second)
      engine::Log::Error("TalentIconInfo: the stat type " +
                         std::to_string(static_cast<int>(icon.StatType)) +
                         " has two icons; the first is kept");
  return _dicIcon;
}

std::shared_ptr<engine::Sprite> TalentIconInfo::IconOf(cfg::Game::StatsType statType) {
  const auto& icons = DicIcon();
  const auto found = icons.find(statType);
  // Null also comes back for a listed stat type whose row has no sprite.
  return found == icons.end() ? nullptr : found->second;
}

void TalentIconInfo::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "Icons", Icons);
}

}  // namespace game
