/*
 * Turns the drag of a digit hole into a turn of the dial and, once the dial has rolled back, into
 * a digit on a label. OnCreate maps digits to their roots, holes and resting offsets and puts a
 * TelephoneDialHole on each usable root, whose pointer events come back as the OnNum calls.
 * mCurrentIndex holds the one hole being dragged: begin drag sets it, drag turns the dial, end
 * drag starts the roll-back, and OnFrame finishes that and writes the digit. mRollBacking bars new
 * input in between, and ResetDrager returns this shared state to idle.
 */
#include "progression/TelephoneSimulateView.h"

#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

PD_REGISTER_COMPONENT(TelephoneSimulateView) {
  engine::TypeRegistry::Method<TelephoneSimulateView>("InitData", &TelephoneSimulateView::InitData);
}
PD_REGISTER_COMPONENT(TelephoneDialHole) {}

namespace {

constexpr float kDegrees = 180.0f / float(M_PI);

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }
float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The unsigned angle between two vectors in degrees; 0 when either is zero.
float AngleBetween(engine::Vec2 a, engine::Vec2 b) {
  const float la = Length(a), lb = Length(b);
  if (la <= 0 || lb <= 0) return 0;
  // Rounding can push the cosine of nearly parallel vectors just past 1, where acos yields NaN.
  const float c = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * kDegrees;
}

// The digit a hole stands for, from its name ("1" to "9", "0" or "10" for the tenth); 0: none.
int DigitOf(const std::string& name) {
  // The length limit also keeps stoi from overflowing. "7" gives 7, "0" gives 10, and "11" to "99"
  // give 0, so OnCreate skips such a root.
  if (name.empty() || name.size() > 2) return 0;
  for (char c : name)
    if (c < '0' || c > '9') return 0;
  const int n = std::stoi(name);
  return n == 0 ? 10 : (n <= 10 ? n : 0);
}

}  // namespace

// A world position, like the hole positions measured against it; without a dial transform this
// object's own position serves.
engine::Vec2 TelephoneSimulateView::Centre() const {
  const engine::Transform* dial = mRotateTran.Get();
  return Flat((dial ? dial : transform())->position());
}

void TelephoneSimulateView::OnCreate() {
  if (engine::Button* reset = mResetButton.Get())
    mResetListener = reset->onClick.AddListener([this] { InitData(); });
  // The holes and their resting places come from the digit roots, so a freshly placed dial works.
  const engine::Vec2 centre = Centre();
  for (const auto& ref : mEffectRoots) {
    engine::Transform* root = ref.Get();
    if (!root) continue;
    const int digit = DigitOf(root->gameObject()->name());
    if (digit == 0) continue;
    // When two roots carry the same digit, the later one replaces the earlier in these maps.
    mEffectRootDic[digit] = root;
    if (auto* rect = root->gameObject()->GetComponent<engine::RectTransform>())
      mNumDragDic[digit] = rect;
    // Taken while the hole is at rest; drags and the snap back in OnNumEndDrag are both reckoned
    // from this offset.
    mNumDragAnchorPosDic[digit] = Flat(root->position()) - centre;
    auto* hole = root->gameObject()->GetComponent<TelephoneDialHole>();
    if (!hole) hole = root->gameObject()->AddComponent<TelephoneDialHole>();
    hole->index = digit;
    hole->view = this;
  }
  const auto one = mNumDragAnchorPosDic.find(1), two = mNumDragAnchorPosDic.find(2);
  // Replaces any value from the scene data with the angle between holes 1 and 2. If either is
  // missing it is 0, and each digit then has the same limit, mMaxAngle.
  mOneAngle = one != mNumDragAnchorPosDic.end() && two != mNumDragAnchorPosDic.end()
                  ? AngleBetween(one->second, two->second)
                  : 0;
  InitData();
}

void TelephoneSimulateView::OnDestroy() {
  if (engine::Button* reset = mResetButton.Get()) reset->onClick.RemoveListener(mResetListener);
}

// ResetDrager enables the dial again, so this also unlocks one that was locked when the last label
// was filled.
void TelephoneSimulateView::InitData() {
  if (engine::GameObject* mask = mMask.Get()) mask->SetActive(false);
  mIsDailingOk = false;
  ResetDrager();
  mNumIndex = 0;
  for (const auto& label : mNumList)
    if (engine::Label* l = label.Get()) l->text.clear();
}

void TelephoneSimulateView::SetEnable(bool on) {
  mEnable = on;
  if (engine::GameObject* mask = mMask.Get()) mask->SetActive(!on);
}

// Leaves mNumIndex and the labels alone, so OnFrame can call it between two digits of one number.
void TelephoneSimulateView::ResetDrager() {
  mEnable = true;
  if (engine::GameObject* touch = mTouchEffect.Get()) touch->SetActive(false);
  if (engine::Transform* effect = mNumEffect.Get()) effect->gameObject()->SetActive(false);
  mRollBacking = false;
  mCurrentIndex = -1;
  mCurrentRect = nullptr;
  TurnDial(0);
}

void TelephoneSimulateView::TurnDial(float angle) {
  mDialAngle = angle;
  if (engine::Transform* dial = mRotateTran.Get()) dial->SetLocalRotation(-angle);
}

void TelephoneSimulateView::Replay(engine::GameObject* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

void TelephoneSimulateView::OnNumDown(int index) {
  if (!mEnable || mRollBacking) return;
  const auto root = mEffectRootDic.find(index);
  engine::GameObject* touch = mTouchEffect.Get();
  if (root == mEffectRootDic.end() || !root->second || !touch) return;
  touch->transform()->SetPosition(root->second->position());
  Replay(touch);
}

void TelephoneSimulateView::OnNumBeginDrag(int index) {
  // The index test keeps a second pointer from taking over while another hole is held.
  if (!mEnable || mRollBacking || mCurrentIndex >= 0) return;
  const auto hole = mNumDragDic.find(index);
  const auto anchor = mNumDragAnchorPosDic.find(index);
  if (hole == mNumDragDic.end() || anchor == mNumDragAnchorPosDic.end()) return;
  mCurrentIndex = index;
  mCurrentRect = hole->second;
  const float l = Length(anchor->second);
  mNormalizeAngle = l > 0 ? anchor->second * (1.0f / l) : engine::Vec2{};
}

void TelephoneSimulateView::OnNumDrag(int index, engine::Vec2 delta) {
  if (index != mCurrentIndex || mRollBacking) return;
  engine::RectTransform* hole = mCurrentRect.Get();
  if (!hole) return;
  engine::Transform* t = hole->transform();
  // The hole follows the pointer even when the tests below leave the dial where it is.
  t->SetPosition(t->position() + engine::Vec3{delta.x, delta.y, 0});
  const engine::Vec2 pos = Flat(t->position()) - Centre();
  const float distance = Length(pos);
  if (distance < mRaidusRage.x || distance > mRaidusRage.y) return;
  const engine::Vec2 anchor = mNumDragAnchorPosDic[mCurrentIndex];
  float a = AngleBetween(anchor, pos);
  // Clockwise from the anchor reads 0 to 180, anticlockwise 180 to 360.
  const float cross = pos.x * anchor.y - pos.y * anchor.x;
  // With the anchor straight up at (0, 1), a hole at (1, 0) has cross 1 and reads 90; at (-1, 0)
  // cross is -1 and 90 becomes 270.
  if (cross < 0) a = 360 - a;
  // With mMaxAngle 60 and mOneAngle 30, digit 1 may turn to 60 degrees and digit 3 to 120.
  const float limit = mMaxAngle + mOneAngle * float(mCurrentIndex - 1);
  // The step limit is measured from the dial's present angle, so a hole that jumps too far ahead
  // turns nothing until it comes back near that angle.
  if (a >= 0 && a <= limit && std::fabs(a - mDialAngle) <= mOneFrameOffset) TurnDial(a);
}

void TelephoneSimulateView::OnNumEndDrag(int index) {
  if (index != mCurrentIndex || mRollBacking) return;
  // The hole goes home at once; only the dial takes further frames to return.
  if (engine::RectTransform* hole = mCurrentRect.Get()) {
    const engine::Vec2 rest = Centre() + mNumDragAnchorPosDic[mCurrentIndex];
    hole->transform()->SetPosition({rest.x, rest.y, hole->transform()->position().z});
  }
  // Judged before the roll-back shrinks mDialAngle. With mMaxAngle 60, letting go at 30 counts and
  // at 29 does not.
  mIsDailingOk = mDialAngle >= mMaxAngle * 0.5f;
  mRollBacking = true;
}

void TelephoneSimulateView::OnFrame() {
  if (!mRollBacking) return;
  // From 12 degrees at a rate of 5 the dial goes to 7, then 2; the next frame falls through and
  // ResetDrager sets it to 0.
  if (mDialAngle > mRotateBackRate) {
    TurnDial(mDialAngle - mRotateBackRate);
    return;
  }
  // Read before ResetDrager, which sets mCurrentIndex to -1.
  const int digit = GetCurNum();
  const bool dialled = mIsDailingOk;
  ResetDrager();
  mIsDailingOk = false;
  if (!dialled || mNumIndex < 0 || mNumIndex >= int(mNumList.size())) return;
  if (engine::Label* label = mNumList[size_t(mNumIndex)].Get()) {
    label->text = std::to_string(digit);
    if (engine::Transform* effect = mNumEffect.Get()) {
      effect->SetPosition(label->transform()->position());
      Replay(effect->gameObject());
    }
  }
  // The index also moves past a null label. Filling the last slot locks the dial and shows the
  // mask until InitData or SetEnable(true).
  if (++mNumIndex >= int(mNumList.size())) SetEnable(false);
}

void TelephoneSimulateView::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "mResetButton", mResetButton);
  Field(v, "mNumList", mNumList);
  Field(v, "mNumEffect", mNumEffect);
  Field(v, "mTouchEffect", mTouchEffect);
  Field(v, "mEffectRoots", mEffectRoots);
  Field(v, "mRotateTran", mRotateTran);
  Field(v, "mMask", mMask);
  Field(v, "mMaxAngle", mMaxAngle);
  Field(v, "mOneAngle", mOneAngle);
  Field(v, "mOneFrameOffset", mOneFrameOffset);
  Field(v, "mRaidusRage", mRaidusRage);
  Field(v, "mRotateBackRate", mRotateBackRate);
}

void TelephoneDialHole::OnPointerDown(engine::PointerEventData&) {
  if (TelephoneSimulateView* v = view.Get()) v->OnNumDown(index);
}
void TelephoneDialHole::OnBeginDrag(engine::PointerEventData&) {
  if (TelephoneSimulateView* v = view.Get()) v->OnNumBeginDrag(index);
}
void TelephoneDialHole::OnDrag(engine::PointerEventData& e) {
  if (TelephoneSimulateView* v = view.Get()) v->OnNumDrag(index, e.delta);
}
void TelephoneDialHole::OnEndDrag(engine::PointerEventData&) {
  if (TelephoneSimulateView* v = view.Get()) v->OnNumEndDrag(index);
}

void TelephoneDialHole::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "index", index);
  Field(v, "view", view);
}

}  // namespace game
