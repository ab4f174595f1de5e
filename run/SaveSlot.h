// One row of the save slot menu: a saved run's picture and texts, with its load and delete buttons.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace game {

/// Made from the menu's row template by SaveMenuManager::ShowSaveSlot, which fills it with
/// SetStuff; it dies with the menu's window or when its delete button destroys it. Its two buttons
/// call LoadThisGame and DeleteThisGame by name.
class SaveSlot : public engine::Component {
 public:
  using Clock = std::chrono::system_clock;

  /// Fills the row from slot `slot`'s file and its picture (none: the image is hidden). A file
  /// that can't be read leaves the texts at the slot defaults, logged.
  void SetStuff(std::shared_ptr<engine::Sprite> picture, int32_t slot);
  /// Resumes this row's slot through the title's resume path, then the menu's window
  /// closes.
  void LoadThisGame();
  /// Deletes this row's slot and destroys the row.
  void DeleteThisGame();

  void Describe(engine::FieldVisitor& v) override;

  /// The slot this row shows; -1 until SetStuff fills it, and its buttons refuse until then.
  int32_t saveNumber = -1;
  /// The slot file's last write: the menu's sort key.
  Clock::time_point dateTime{};
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Label> dateTypeText;
  /// Character and run variant.
  engine::Ref<engine::Label> runTypeText;
  /// The floor line.
  engine::Ref<engine::Label> levelText;
  /// The level line.
  engine::Ref<engine::Label> floorText;
  /// Shown only for iron-man runs.
  engine::Ref<engine::Label> ironManText;
};

}  // namespace game
