#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "shell/SceneLoadClick.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using testing_support::TestRuntime;

// A menu object with `buttons` children, of which `withButton` carry a button.
void BuildMenu(engine::Scene& s, int children, int withButton) {
  SceneObject& menu = s.CreateObject("Menu");
  for (int i = 0; i < children; ++i) {
    SceneObject& child = menu.AddChild("Child" + std::to_string(i));
    if (i < withButton) child.Add<engine::Button>();
  }
  menu.Add<orchard::SceneLoadClick>();
}

engine::Button* ButtonOf(TestRuntime& t, int index) {
  return t.Scene().Roots()[0]->Child(static_cast<std::size_t>(index))->Get<engine::Button>();
}

TEST(SceneLoadClick, EachOfTheFirstThreeButtonsLoadsItsMode) {
  const char* expected[] = {"Scene2x1", "Scene6x1", "Scene6x2"};
  for (int i = 0; i < 3; ++i) {
    TestRuntime t;
    t.Load([](engine::Scene& s) { BuildMenu(s, 4, 4); }, "Scene0x0");
    t.Step();
    ButtonOf(t, i)->Click();
    EXPECT_EQ(t.runtime.LastFrame().loads, std::vector<std::string>{expected[i]});
    EXPECT_FALSE(ButtonOf(t, 3) && ButtonOf(t, 3)->onClick.HasSubscribers());
  }
}

TEST(SceneLoadClick, WiringStopsAtTheFirstChildWithoutAButton) {
  TestRuntime t;
  t.Load([](engine::Scene& s) { BuildMenu(s, 3, 1); });
  t.Step();
  EXPECT_TRUE(ButtonOf(t, 0)->onClick.HasSubscribers());
  EXPECT_EQ(ButtonOf(t, 1), nullptr);
}

}  // namespace
