// Windows opened by name alone get the behaviour of their registered class.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/WindowClassRegistry.h"
#include "tests/support/TestWindows.h"

namespace {

// Registered only here, under a template that no other test opens.
class UINamed final : public wintest::Recording {
 public:
  std::string UIName() const override { return "UINamed"; }
};
PD_REGISTER_WINDOW(UINamed);

TEST(WindowClassRegistry, ATemplateNameStandsForItsFileNameWithoutFoldersAndEnding) {
  struct Case {
    const char* templateName;
    const char* className;
  };
  for (Case c : {Case{"Prefabs/UI/UIPopup.prefab", "UIPopup"}, Case{"UIPopup.prefab", "UIPopup"},
                 Case{"Prefabs/UI/UIADEnergy", "UIADEnergy"}, Case{"UIPopup", "UIPopup"},
                 Case{"Prefabs/UI/.prefab", ""}, Case{"", ""}})
    EXPECT_EQ(game::WindowClassRegistry::ClassOf(c.templateName), c.className) << c.templateName;
}

using WindowsByName = wintest::WindowTest;

TEST_F(WindowsByName, OpenedByNameAWindowGetsItsRegisteredClassAndOnlyThen) {
  for (const char* name : {"UINamed.prefab", "Prefabs/UI/UINamed.prefab"}) {
    engine::UIOpenParams params;
    params.name = name;
    const uint64_t id = ui->OpenWindow(std::move(params), {});
    EXPECT_TRUE(ui->GetUI<UINamed>(id)) << name;
  }
  EXPECT_EQ(wintest::Seen().front(), "UINamed awake");

  // A behaviour given by the opener wins; a template whose class is not registered gets none.
  const uint64_t given = ui->OpenUI("UINamed", std::make_unique<wintest::ShopVariant>());
  EXPECT_TRUE(ui->GetUI<wintest::ShopVariant>(given));
  engine::UIOpenParams plain;
  plain.name = "UIShop.prefab";
  const uint64_t unregistered = ui->OpenWindow(std::move(plain), {});
  ASSERT_NE(unregistered, 0u);
  EXPECT_EQ(ui->GetBehaviour(unregistered), nullptr);

  engine::Task<uint64_t> later = ui->OpenUIAsync("UINamed", std::unique_ptr<UINamed>());
  e.Step(1);
  ASSERT_TRUE(later.IsCompleted());
  EXPECT_TRUE(ui->GetUI<UINamed>(later.Result())) << "the awaitable open too";
}

}  // namespace
