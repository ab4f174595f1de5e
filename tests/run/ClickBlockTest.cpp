// The run director's list of the windows that block item clicks: adding and removing names, and a
// window that blocks from its opening until it is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/GameManager.h"
#include "tests/support/TestWindows.h"

using game::GameManager;

namespace {

/// Blocks item clicks while open, as the options window does. Named as the plain window of
/// tests/support/TestWindows.h, whose template it opens: windows are closed by class name.
class UIOption final : public wintest::Recording {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIOption.prefab";
  std::string UIName() const override { return "UIOption"; }

 protected:
  void DoAwake() override {
    Recording::DoAwake();
    GameManager::SetBlockTrue(UIName());
  }
  void DoDestroy() override {
    Recording::DoDestroy();
    GameManager::SetBlockFalse(UIName());
  }
};

/// The window manager's fixture, starting with no blocks.
struct ClickBlocks : wintest::WindowTest {
  void SetUp() override {
    GameManager::ClearBlocks();
    WindowTest::SetUp();
  }
};

TEST(GameManager, ClickBlockListAddsOnceAndRemovesOnlyWhatIsThere) {
  struct Step {
    const char* op;
    const char* name;
    std::vector<std::string> names;
    bool blocked;
  };
  const Step steps[] = {
      {"add", "UIShop", {"UIShop"}, true},
      {"add", "UIShop", {"UIShop"}, true},
      {"add", "UIOption", {"UIShop", "UIOption"}, true},
      {"remove", "UIAtlas", {"UIShop", "UIOption"}, true},
      {"remove", "UIShop", {"UIOption"}, true},
      {"remove", "UIOption", {}, false},
      {"remove", "UIOption", {}, false},
      {"add", "UIAtlas", {"UIAtlas"}, true},
      {"clear", "", {}, false},
  };
  GameManager::ClearBlocks();
  for (const Step& s : steps) {
    const std::string op = s.op;
    if (op == "add") GameManager::SetBlockTrue(s.name);
    if (op == "remove") GameManager::SetBlockFalse(s.name);
    if (op == "clear") GameManager::ClearBlocks();
    EXPECT_EQ(GameManager::BlockNames(), s.names) << s.op << " " << s.name;
    EXPECT_EQ(GameManager::BlockItemClicked, s.blocked) << s.op << " " << s.name;
  }
}

TEST_F(ClickBlocks, ABlockingWindowBlocksItemClicksUntilItIsDestroyed) {
  ui->OpenUI<UIOption>();
  EXPECT_TRUE(GameManager::BlockItemClicked);
  EXPECT_EQ(GameManager::BlockNames(), (std::vector<std::string>{"UIOption"}));
  ui->CloseUI<UIOption>();
  EXPECT_TRUE(GameManager::BlockItemClicked) << "until the window is destroyed at the frame's end";
  e.Step(1);
  EXPECT_FALSE(GameManager::BlockItemClicked);
  EXPECT_TRUE(GameManager::BlockNames().empty());
}

}  // namespace
