/*
 * Checks that MakeItems brings a list to a wanted number of shown children by showing, copying and
 * hiding, and that it accepts the list as a GameObject or as a Transform.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Gameobject_Ex.h"

using namespace engine;

namespace {

TEST(Gameobject_Ex, MakeItemsGrowsShowsAndHides) {
  Engine engine;
  GameObject* list = GameObject::Create("list");
  GameObject* item = GameObject::Create("item");
  item->SetActive(false);  // a hidden template still gives shown copies
  GameObject::Create("first", list->transform())->SetActive(false);
  auto shown = [&] {
    int n = 0;
    for (size_t i = 0; i < list->transform()->childCount(); ++i)
      n += list->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  // The list starts with one hidden child, which is shown and counted, so only two copies of the
  // template are made.
  game::Gameobject_Ex::MakeItems(list, item, 3);
  EXPECT_EQ(list->transform()->childCount(), 3u);
  EXPECT_EQ(shown(), 3);
  game::Gameobject_Ex::MakeItems(list->transform(), item, 1);
  EXPECT_EQ(list->transform()->childCount(), 3u) << "extra children are hidden, not removed";
  EXPECT_EQ(shown(), 1);
  EXPECT_TRUE(list->transform()->GetChild(0)->gameObject()->activeSelf()) << "the first stays";
  // The two children hidden by the previous call are shown again, so the count stays at 3 and
  // nothing is copied.
  game::Gameobject_Ex::MakeItems(list, item, 3);
  EXPECT_EQ(list->transform()->childCount(), 3u);
  EXPECT_EQ(shown(), 3);
}

}  // namespace
