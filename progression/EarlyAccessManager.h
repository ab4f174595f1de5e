// The early-access notice scene shown before the title.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class FieldVisitor;
}  // namespace engine

namespace game {

/// On a root object of the notice scene. At its first frame the notice's animator plays
/// "move_up"; the notice's button calls StartGame, which plays "menuBlip" and switches the app to
/// the title (procedure "MainMenu"). When the scene was opened before the game's services ran (a
/// developer start, `--first-scene`), there is no app to switch: the first scene is loaded
/// instead, which starts them and then shows the title.
class EarlyAccessManager : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;

  void StartGame();

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
