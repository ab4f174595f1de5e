// The icons of the talent tree by stat type.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/TableEnums.h"
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class Sprite;
}  // namespace engine

namespace game {

/// One row of the designer's icon list.
struct InfoIcon {
  cfg::Game::StatsType StatType{};
  std::shared_ptr<engine::Sprite> Icon;
  void Describe(engine::FieldVisitor& v);
};

/// On the talent window's template; its list maps a stat type to its icon.
class TalentIconInfo final : public engine::Component {
 public:
  std::vector<InfoIcon> Icons;

  /// The map from the list, built on first use. A stat type listed twice is an error: it is
  /// logged and the first icon kept.
  const std::map<cfg::Game::StatsType, std::shared_ptr<engine::Sprite>>& DicIcon();
  /// The icon of a stat type, or null when the list has none.
  std::shared_ptr<engine::Sprite> IconOf(cfg::Game::StatsType statType);

  void Describe(engine::FieldVisitor& v) override;

 private:
  std::map<cfg::Game::StatsType, std::shared_ptr<engine::Sprite>> _dicIcon;
  bool _built = false;
};

}  // namespace game
