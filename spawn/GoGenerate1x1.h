#pragma once
// The drop board's fruit factory, on the board object beside the board manager.
//
// It picks the skin from the active scene's name in its start step and spawns the first
// fruit half a second later; after that it only answers requests: the next fruit, a fruit of
// any of the thirteen values 1..4096, a merge burst, a burst colour. Every object it makes is
// pooled (one list per kind), becomes a child of the board object and is never destroyed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace orchard {

class GoGenerate1x1 : public engine::Behaviour {
 public:
  GoGenerate1x1();

  // Sets the skin from the active scene's name ("Scene1x1" -> "Scene1", ...); other names keep it.
  void Path();
  // The skin of a drop board's scene name; "" for any other name.
  static std::string SkinOf(std::string_view sceneName);
  // Spawns one fruit of 1..64 (the board's next fruit).
  void GenerateStart();
  // Spawns one fruit of 128..1024 (the first fruit of "Scene3x1").
  void GenerateStart3x1();

  // A fruit of `index` for the thirteen values 1, 2, 4 ... 4096; null for any other value.
  engine::SceneObject* Generate(int index);
  // Each returns a switched-on fruit of its value at the spawn position: a random column of
  // the top row, in the board object's space.
  engine::SceneObject* Create1();
  engine::SceneObject* Create2();
  engine::SceneObject* Create4();
  engine::SceneObject* Create8();
  engine::SceneObject* Create16();
  engine::SceneObject* Create32();
  engine::SceneObject* Create64();
  engine::SceneObject* Create128();
  engine::SceneObject* Create256();
  engine::SceneObject* Create512();
  engine::SceneObject* Create1024();
  engine::SceneObject* Create2048();
  engine::SceneObject* Create4096();
  // A switched-on merge burst, unplaced.
  engine::SceneObject* CreateEffect1();
  // The first free object of `cache`, else a new copy of the template at `skinName`.
  engine::SceneObject* Create(const std::string& skinName, std::vector<engine::SceneObject*>& cache);
  // The burst colour of a value; white outside 1..2048 (4096 included).
  engine::Color ColorName(int index) const;

 protected:
  void OnStart() override;

 private:
  engine::SceneObject* CreateFruit(int value, std::vector<engine::SceneObject*>& pool);

  std::string goPath;
  std::vector<engine::SceneObject*> go1, go2, go4, go8, go16, go32, go64, go128, go256, go512, go1024, go2048, go4096;
  std::vector<engine::SceneObject*> goEffect1;
};

}  // namespace orchard
