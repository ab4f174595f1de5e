// Small builders shared by the UI tests: an overlay canvas and rects placed in its pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

/// An overlay canvas: its world space is the screen in reference pixels.
inline RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  RectTransform* rt = RectTransform::Create(name);
  Canvas* c = rt->gameObject()->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  c->UpdatePlacement();
  return rt;
}

/// A rect whose lower-left corner sits `pos` from its parent's lower-left corner.
inline RectTransform* MakeRect(RectTransform* parent, const std::string& name, Vec2 pos,
                               Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

inline Image* MakeImage(RectTransform* parent, const std::string& name, Vec2 pos, Vec2 size) {
  return MakeRect(parent, name, pos, size)->gameObject()->AddComponent<Image>();
}

inline void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what << " y";
}

}  // namespace uitest
