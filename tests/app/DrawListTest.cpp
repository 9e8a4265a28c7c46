// The draw list keeps room for everything its scene may draw: a frame that draws more than
// any before (pooled fruits all switched on at once) allocates nothing. A count, kept by
// replacing the global allocator in this test program.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/DrawList.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::allocations;

TEST(DrawList, DrawingEveryPooledSpriteAtOnceAllocatesNothing) {
  testing_support::TestRuntime t;
  std::vector<engine::SceneObject*> pooled;
  t.Load([&](engine::Scene& s) {
    s.CreateObject("Camera").Add<engine::Camera>();
    for (int i = 0; i < 40; ++i) {
      engine::SceneObject& fruit = s.CreateObject("Fruit");
      fruit.Add<engine::SpriteRenderer>().picture = "fruits/apple";
      fruit.SwitchOff();
      pooled.push_back(&fruit);
    }
  });
  t.Step();
  orchard::app::DrawList list;
  orchard::app::BuildDrawList(t.Scene(), {1080, 1920}, list);
  EXPECT_TRUE(list.items.empty());
  for (engine::SceneObject* fruit : pooled) fruit->SwitchOn();
  const long before = allocations;
  orchard::app::BuildDrawList(t.Scene(), {1080, 1920}, list);
  EXPECT_EQ(allocations - before, 0);
  EXPECT_EQ(list.items.size(), pooled.size());
}

// A still scene builds a list that shows the same frame, however the list's spare storage
// grew; any change to what is drawn (a move, a tint, a picture) shows another.
TEST(DrawList, AListShowsTheSameFrameUntilWhatItDrawsChanges) {
  testing_support::TestRuntime t;
  engine::SceneObject* fruit = nullptr;
  t.Load([&](engine::Scene& s) {
    s.CreateObject("Camera").Add<engine::Camera>();
    fruit = &s.CreateObject("Fruit");
    fruit->Add<engine::SpriteRenderer>().picture = "fruits/apple";
  });
  t.Step();
  orchard::app::DrawList before, now;
  orchard::app::BuildDrawList(t.Scene(), {1080, 1920}, before);
  orchard::app::BuildDrawList(t.Scene(), {1080, 1920}, now);
  orchard::app::BuildDrawList(t.Scene(), {1080, 1920}, now);
  EXPECT_TRUE(orchard::app::ShowsTheSame(now, before));
  auto& sprite = *fruit->Get<engine::SpriteRenderer>();
  const struct {
    const char* change;
    std::function<void()> make, undo;
  } changes[] = {
      {"moved", [&] { fruit->transform.localPosition.x += 0.01f; }, [&] { fruit->transform.localPosition.x -= 0.01f; }},
      {"tinted", [&] { sprite.color.g = 0.5f; }, [&] { sprite.color.g = 1; }},
      {"another picture", [&] { sprite.picture = "fruits/pear"; }, [&] { sprite.picture = "fruits/apple"; }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    c.make();
    orchard::app::BuildDrawList(t.Scene(), {1080, 1920}, now);
    EXPECT_FALSE(orchard::app::ShowsTheSame(now, before));
    c.undo();
  }
}

}  // namespace
