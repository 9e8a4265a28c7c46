#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "shell/SceneLoadClick.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using testing_support::TestRuntime;

// A menu object with one child per letter of `layout`: 'B' a child with a button, '-' one without.
void BuildMenu(engine::Scene& s, const std::string& layout) {
  SceneObject& menu = s.CreateObject("Menu");
  for (std::size_t i = 0; i < layout.size(); ++i) {
    SceneObject& child = menu.AddChild("Child" + std::to_string(i));
    if (layout[i] == 'B') child.Add<engine::Button>();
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
    for (const char* mode : expected) t.runtime.RegisterScene(mode, [](engine::Scene&) {});
    t.Load([](engine::Scene& s) { BuildMenu(s, "BBBB"); }, "Scene0x0");
    t.Step();
    EXPECT_FALSE(ButtonOf(t, 3) && ButtonOf(t, 3)->onClick.HasSubscribers());
    ButtonOf(t, i)->Click();
    t.Step();
    EXPECT_EQ(t.runtime.LastFrame().loads, std::vector<std::string>{expected[i]});
    EXPECT_EQ(t.runtime.ActiveSceneName(), expected[i]);
  }
}

TEST(SceneLoadClick, WiringStopsAtTheFirstChildWithoutAButton) {
  struct Case {
    const char* layout;
    const char* wired;  // per child: 'W' listens, '.' a button left alone, '-' no button
  } cases[] = {
      {"BBBB", "WWW."},  // a fourth button gets no listener
      {"B-B", "W-."},    // the gap ends the wiring: the third button stays silent
      {"-BB", "-.."},    // nothing is wired after a first child without a button
      {"BB", "WW"},      // fewer children: those there are still work
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TestRuntime t;
    t.Load([&](engine::Scene& s) { BuildMenu(s, c.layout); });
    t.Step();
    std::string wired;
    for (std::size_t i = 0; i < std::string_view(c.layout).size(); ++i) {
      const engine::Button* button = ButtonOf(t, static_cast<int>(i));
      wired += !button ? '-' : button->onClick.HasSubscribers() ? 'W' : '.';
    }
    EXPECT_EQ(wired, c.wired);
  }
}

}  // namespace
