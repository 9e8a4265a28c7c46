/*
 * Supplies fruits from one pool per value and brings out the first one shortly after the scene
 * starts. The scene name decides the skin, and the skin decides both the folder of the fruit
 * templates and which set of values the first draw uses. The drawn value goes through Generate to
 * its own pool, and CreateFruit places the result above a random column. OnStart has to call Path
 * first, since its choice of operation reads goPath.
 */
#include "spawn/GoGenerate1x1.h"

#include <utility>

#include "engine/Runtime.h"
#include "shell/Pool.h"
#include "shell/SceneNames.h"
#include "shell/Tool.h"
#include "spawn/ValueLadder.h"

namespace orchard {

namespace {

constexpr float kSpawnHeight = 9.2f;  // inside the top row of the 10-row grid
constexpr int kLastSpawnColumn = 5;

// A draw of `Tool::RandomIxF(first, ...)` picks the value at index draw - first.
struct Distribution {
  int first;
  std::vector<int> values;
};

// Repeats are weights: of 11 entries, 1, 2, 4 and 8 come up 2 times in 11 each, and 16, 32 and 64
// once in 11 each.
const Distribution kSmallValues{-1, {1, 1, 2, 2, 4, 4, 8, 8, 16, 32, 64}};
const Distribution kLargeValues{0, {128, 128, 256, 256, 512, 512, 512, 1024, 1024, 1024}};

int Draw(const Distribution& d) {
  // Both bounds are inclusive, hence the - 1. For kSmallValues the draw runs from -1 to 9, giving
  // indexes 0 to 10; the list must not be empty.
  const int a = Tool::RandomIxF(d.first, d.first + static_cast<int>(d.values.size()) - 1);
  return d.values[static_cast<std::size_t>(a - d.first)];
}

}  // namespace

GoGenerate1x1::GoGenerate1x1() {
  // These names must match the strings OnStart passes to CallLater.
  NameOperation("GenerateStart", [this] { GenerateStart(); });
  NameOperation("GenerateStart3x1", [this] { GenerateStart3x1(); });
}

void GoGenerate1x1::OnStart() {
  Path();
  CallLater(goPath == "Scene3" ? "GenerateStart3x1" : "GenerateStart", 0.5f);
}

void GoGenerate1x1::Path() {
  // A scene without a skin leaves goPath as it was set before.
  if (std::string skin = SkinOf(GetRuntime().ActiveSceneName()); !skin.empty()) goPath = std::move(skin);
}

std::string GoGenerate1x1::SkinOf(std::string_view sceneName) {
  if (sceneName == scenes::kDropSkin1) return "Scene1";
  if (sceneName == scenes::kDrop) return "Scene2";
  if (sceneName == scenes::kDropLarge) return "Scene3";
  return "";
}

void GoGenerate1x1::GenerateStart() { Generate(Draw(kSmallValues)); }

void GoGenerate1x1::GenerateStart3x1() { Generate(Draw(kLargeValues)); }

engine::SceneObject* GoGenerate1x1::Generate(int index) {
  switch (index) {
    case 1:
      return Create1();
    case 2:
      return Create2();
    case 4:
      return Create4();
    case 8:
      return Create8();
    case 16:
      return Create16();
    case 32:
      return Create32();
    case 64:
      return Create64();
    case 128:
      return Create128();
    case 256:
      return Create256();
    case 512:
      return Create512();
    case 1024:
      return Create1024();
    case 2048:
      return Create2048();
    case 4096:
      return Create4096();
    default:
      return nullptr;
  }
}

engine::SceneObject* GoGenerate1x1::Create1() { return CreateFruit(1, go1); }
engine::SceneObject* GoGenerate1x1::Create2() { return CreateFruit(2, go2); }
engine::SceneObject* GoGenerate1x1::Create4() { return CreateFruit(4, go4); }
engine::SceneObject* GoGenerate1x1::Create8() { return CreateFruit(8, go8); }
engine::SceneObject* GoGenerate1x1::Create16() { return CreateFruit(16, go16); }
engine::SceneObject* GoGenerate1x1::Create32() { return CreateFruit(32, go32); }
engine::SceneObject* GoGenerate1x1::Create64() { return CreateFruit(64, go64); }
engine::SceneObject* GoGenerate1x1::Create128() { return CreateFruit(128, go128); }
engine::SceneObject* GoGenerate1x1::Create256() { return CreateFruit(256, go256); }
engine::SceneObject* GoGenerate1x1::Create512() { return CreateFruit(512, go512); }
engine::SceneObject* GoGenerate1x1::Create1024() { return CreateFruit(1024, go1024); }
engine::SceneObject* GoGenerate1x1::Create2048() { return CreateFruit(2048, go2048); }
engine::SceneObject* GoGenerate1x1::Create4096() { return CreateFruit(4096, go4096); }

engine::SceneObject* GoGenerate1x1::CreateFruit(int value, std::vector<engine::SceneObject*>& pool) {
  engine::SceneObject* fruit = Create(TemplatePath(goPath, value), pool);
  // A reused fruit still has the position it was switched off at, so the start position is set on
  // every call, to a whole column from 0 to 5. It is null when the skin has no template for the
  // value.
  if (fruit)
    fruit->transform.localPosition = {static_cast<float>(Tool::RandomIxF(0, kLastSpawnColumn)), kSpawnHeight, 0};
  return fruit;
}

// Unlike a fruit, a burst gets no position here, so the caller has to place it.
engine::SceneObject* GoGenerate1x1::CreateEffect1() { return Create("Effect/Effect1", goEffect1); }

engine::SceneObject* GoGenerate1x1::Create(const std::string& skinName, std::vector<engine::SceneObject*>& cache) {
  return CreatePooled(cache, skinName, Owner());
}

engine::Color GoGenerate1x1::ColorName(int index) const { return LadderColor(index); }

}  // namespace orchard
