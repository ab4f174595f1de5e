// A rotary dial for entering a number: drag a digit's hole round, let go, and the dial rolls
// back and writes the digit.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

/// The digit holes are the transforms of `mEffectRoots`, each named by its digit (1 to 9, and 0
/// or 10 for the tenth hole); at creation each gets a TelephoneDialHole that passes its presses
/// and drags on. A hole's anchor is where it rests, measured from the dial's centre, and the hole
/// must not be a child of the dial. Dragging a hole within the `mRaidusRage` ring turns the dial
/// with it (clockwise, up to `mMaxAngle` + `mOneAngle` x (digit - 1), at most `mOneFrameOffset`
/// degrees a move); letting go after at least half of `mMaxAngle` dials the digit into the next
/// label of `mNumList` once the dial has rolled back at `mRotateBackRate` degrees a frame.
class TelephoneSimulateView final : public engine::Component {
 public:
  engine::Ref<engine::Button> mResetButton;
  std::vector<engine::Ref<engine::Label>> mNumList;
  engine::Ref<engine::Transform> mNumEffect;
  engine::Ref<engine::GameObject> mTouchEffect;
  std::vector<engine::Ref<engine::Transform>> mEffectRoots;
  engine::Ref<engine::Transform> mRotateTran;
  engine::Ref<engine::GameObject> mMask;
  float mMaxAngle = 60;
  float mOneAngle = 0;
  float mOneFrameOffset = 40;
  engine::Vec2 mRaidusRage{200, 350};
  float mRotateBackRate = 5;

  void InitData();
  void SetEnable(bool on);
  /// The digit being dialled (0 for the tenth hole).
  int GetCurNum() const { return mCurrentIndex % 10; }
  void DisableOtherDrager() {}

  // What a hole passes on, with its digit index.
  void OnNumDown(int index);
  void OnNumBeginDrag(int index);
  void OnNumDrag(int index, engine::Vec2 delta);
  void OnNumEndDrag(int index);

  /// The dial's turn in degrees (clockwise positive; the dial's rotation is its negative).
  float dialAngle() const { return mDialAngle; }
  bool enabled() const { return mEnable; }
  bool rollingBack() const { return mRollBacking; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void ResetDrager();
  void TurnDial(float angle);
  engine::Vec2 Centre() const;
  static void Replay(engine::GameObject* effect);

  int mNumIndex = -1;
  std::map<int, engine::Ref<engine::Transform>> mEffectRootDic;
  std::map<int, engine::Ref<engine::RectTransform>> mNumDragDic;
  std::map<int, engine::Vec2> mNumDragAnchorPosDic;
  int mCurrentIndex = -1;
  engine::Ref<engine::RectTransform> mCurrentRect;
  engine::Vec2 mNormalizeAngle;
  bool mRollBacking = false;
  bool mEnable = true;
  bool mIsDailingOk = false;
  float mDialAngle = 0;
  uint64_t mResetListener = 0;
};

/// Put on each digit hole by the dial: passes the hole's presses and drags to it.
class TelephoneDialHole final : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
 public:
  int index = 0;
  engine::Ref<TelephoneSimulateView> view;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
