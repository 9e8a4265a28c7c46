#include <gtest/gtest.h>

#include <string>

#include "app/Trace.h"
#include "engine/Ui.h"
#include "tests/support/TestRuntime.h"

namespace {

// What the trace finds in a scene is looked up once for the scene's tree, so each way the
// tree or what it holds can change mid-scene must show in the next frame's texts.
TEST(Trace, TextsFollowTheSceneAsItChangesMidScene) {
  testing_support::TestRuntime t;
  engine::Text* first = nullptr;
  engine::Scene& scene =
      t.Load([&](engine::Scene& s) { first = &s.CreateObject("Canvas").AddChild("A").Add<engine::Text>(); });
  engine::SceneObject& canvas = first->Owner().Root();
  auto texts = [&] {
    t.Step();
    return orchard::app::TraceFrame(t.runtime)["texts"].dump();
  };
  first->text = "one";
  EXPECT_EQ(texts(), R"([["Canvas/A","one"]])");

  first->text = "two";
  EXPECT_EQ(texts(), R"([["Canvas/A","two"]])") << "a text changed";

  engine::Text& added = canvas.AddChild("B").Add<engine::Text>();
  added.text = "new";
  EXPECT_EQ(texts(), R"([["Canvas/A","two"],["Canvas/B","new"]])") << "an object created";

  added.Owner().SwitchOff();
  EXPECT_EQ(texts(), R"([["Canvas/A","two"]])") << "an object switched off";
  added.Owner().SwitchOn();
  added.SetEnabled(false);
  EXPECT_EQ(texts(), R"([["Canvas/A","two"]])") << "a text disabled";
  added.SetEnabled(true);

  canvas.SetName("Ui");
  EXPECT_EQ(texts(), R"([["Ui/A","two"],["Ui/B","new"]])") << "an object renamed";

  added.Owner().SetParent(&first->Owner());
  EXPECT_EQ(texts(), R"([["Ui/A","two"],["Ui/A/B","new"]])") << "an object moved";

  engine::Text& copy = scene.CreateObject("Late").Add<engine::Text>();
  copy.text = "\"quoted\"";
  EXPECT_EQ(texts(), R"([["Ui/A","two"],["Ui/A/B","new"],["Late","\"quoted\""]])") << "a root created";
}

}  // namespace
