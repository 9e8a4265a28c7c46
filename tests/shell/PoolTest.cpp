/*
 * Checks that CreatePooled takes its template from the runtime that owns the parent object's
 * scene, even when several runtimes exist or one has ended. Each runtime registers the same
 * template path with a differently named child, and that name reveals the source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "shell/Pool.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::TestRuntime;

// A runtime whose template "Fx/Spark" builds a child named after the runtime.
std::unique_ptr<TestRuntime> RuntimeWithSpark(const char* mark) {
  auto t = std::make_unique<TestRuntime>();
  t->runtime.Templates().Register("Fx/Spark", [mark](engine::SceneObject& root) { root.AddChild(mark); });
  t->Load([](engine::Scene& s) { s.CreateObject("Parent"); });
  return t;
}

// The cache starts empty on every call, so a new copy has to be made and no earlier one can hide a
// wrong template.
std::string PooledMark(TestRuntime& t) {
  std::vector<engine::SceneObject*> cache;
  engine::SceneObject* copy = orchard::CreatePooled(cache, "Fx/Spark", *t.Scene().Roots()[0]);
  return copy ? copy->Child(std::size_t{0})->Name() : "none";
}

TEST(Pool, CopiesTheTemplateOfTheRuntimeRunningItsSceneWhateverOthersExist) {
  auto first = RuntimeWithSpark("first");
  auto second = RuntimeWithSpark("second");
  EXPECT_EQ(PooledMark(*first), "first");
  first.reset();  // runtimes may end in any order
  EXPECT_EQ(PooledMark(*second), "second");
  auto third = RuntimeWithSpark("third");
  EXPECT_EQ(PooledMark(*second), "second");
}

}  // namespace
