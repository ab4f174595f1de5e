// A notification dot on a button that follows one node of the dot tree.
#pragma once

#include <string>

#include "app/IRedPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class FieldVisitor;
class Image;
}  // namespace engine

namespace game {

/// On a button of a template or scene; `RedPointID` names its node (a key of the dot service).
/// It registers with the dot service at creation (which calls it at once with the node's count)
/// and leaves it when destroyed. The dot shows exactly while the count is above 0, pulsing
/// between scale 1 and 1.2 every 2 s; at 0 the pulse stops. Without a dot service the dot keeps
/// its template state.
class ButtonRedPoint final : public engine::Component, public IRedPointComp {
 public:
  void OnNumModifyAction(RedPointNode& node) override;
  /// Shows or hides the dot for a count, starting or stopping its pulse.
  void RefreshRedPointShow(int pointCount);

  bool pulsing() const { return _tweener.IsActive(); }

  void Describe(engine::FieldVisitor& v) override;

  std::string RedPointID;
  engine::Ref<engine::Button> _Button;
  engine::Ref<engine::Image> _RedPoint;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  IRedPoint* _redPoint = nullptr;
  engine::Tween _tweener;
};

/// A dot object shown while the node it hears from counts something. It does not register
/// itself: whoever owns it registers it with the dot service.
class RedPointComp final : public engine::Component, public IRedPointComp {
 public:
  void OnNumModifyAction(RedPointNode& node) override;
  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> redPoint;
};

}  // namespace game
