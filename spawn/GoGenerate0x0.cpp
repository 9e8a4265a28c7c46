/*
 * Hands out fruits for a ladder value. Generate finds the value's Create method, which passes its
 * own pool to CreateAtStart; that builds the template path from goPath, takes an object through
 * the shared pool lookup and places it. goPath must be set before the first fruit is requested.
 */
#include "spawn/GoGenerate0x0.h"

#include "shell/Pool.h"
#include "shell/Tool.h"
#include "spawn/ValueLadder.h"

namespace orchard {

engine::SceneObject* GoGenerate0x0::Generate(int index) {
  using CreateOperation = engine::SceneObject* (GoGenerate0x0::*)();
  struct Rung {
    int value;
    CreateOperation create;
  };
  // Maps each value to its method: 64 calls Create64, which uses go64, while 3 matches no row and
  // gives null. A new value needs a row here, a Create method and a pool.
  static constexpr Rung kRungs[] = {
      {1, &GoGenerate0x0::Create1},     {2, &GoGenerate0x0::Create2},       {4, &GoGenerate0x0::Create4},
      {8, &GoGenerate0x0::Create8},     {16, &GoGenerate0x0::Create16},     {32, &GoGenerate0x0::Create32},
      {64, &GoGenerate0x0::Create64},   {128, &GoGenerate0x0::Create128},   {256, &GoGenerate0x0::Create256},
      {512, &GoGenerate0x0::Create512}, {1024, &GoGenerate0x0::Create1024}, {2048, &GoGenerate0x0::Create2048},
  };
  for (const Rung& rung : kRungs)
    if (rung.value == index) return (this->*rung.create)();
  return nullptr;
}

engine::SceneObject* GoGenerate0x0::Create1() { return CreateAtStart(1, go1); }
engine::SceneObject* GoGenerate0x0::Create2() { return CreateAtStart(2, go2); }
engine::SceneObject* GoGenerate0x0::Create4() { return CreateAtStart(4, go4); }
engine::SceneObject* GoGenerate0x0::Create8() { return CreateAtStart(8, go8); }
engine::SceneObject* GoGenerate0x0::Create16() { return CreateAtStart(16, go16); }
engine::SceneObject* GoGenerate0x0::Create32() { return CreateAtStart(32, go32); }
engine::SceneObject* GoGenerate0x0::Create64() { return CreateAtStart(64, go64); }
engine::SceneObject* GoGenerate0x0::Create128() { return CreateAtStart(128, go128); }
engine::SceneObject* GoGenerate0x0::Create256() { return CreateAtStart(256, go256); }
engine::SceneObject* GoGenerate0x0::Create512() { return CreateAtStart(512, go512); }
engine::SceneObject* GoGenerate0x0::Create1024() { return CreateAtStart(1024, go1024); }
engine::SceneObject* GoGenerate0x0::Create2048() { return CreateAtStart(2048, go2048); }

// The path matters only when no cached object is free, so each cache must serve a single path.
// Changing goPath later would still hand out the old skin's free fruits.
engine::SceneObject* GoGenerate0x0::Create(const std::string& SkinName, std::vector<engine::SceneObject*>& cache) {
  return CreatePooled(cache, SkinName, Owner());
}

engine::SceneObject* GoGenerate0x0::CreateEffect1() { return Create("Effect/Effect1", goEffect1); }

engine::Color GoGenerate0x0::ColorName(int index) const { return LadderColor(index); }

// The whole-number arguments select the int overload of RandomIxF, so the column is one of 0, 1,
// 2, 3 or 4 and never a fraction.
engine::Vector3 GoGenerate0x0::StartPosition() const { return {static_cast<float>(Tool::RandomIxF(0, 4)), 8.2f, 0}; }

engine::SceneObject* GoGenerate0x0::CreateAtStart(int value, std::vector<engine::SceneObject*>& pool) {
  engine::SceneObject* fruit = Create(TemplatePath(goPath, value), pool);
  // Set for new and reused fruits alike: a reused one still has the position it was switched off
  // at, and a new one has its template's placement. The fruit is already switched on at this
  // point.
  if (fruit) fruit->transform.localPosition = StartPosition();
  return fruit;
}

}  // namespace orchard
