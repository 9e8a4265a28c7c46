#pragma once
// The pooled fruit factory of the turn boards: one pool per ladder value and one of
// merge bursts. Everything it creates becomes a child of its own scene object and is
// never destroyed; an object switched off anywhere is free for its pool again.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace orchard {

class GoGenerate0x0 : public engine::Behaviour {
 public:
  // The skin: the folder part of every fruit template path, set by the board's spawner.
  std::string goPath;

  // The fruit of a ladder value (Create1 ... Create2048); null for any other value.
  engine::SceneObject* Generate(int index);

  // A switched-on fruit of the value, at the spawn position relative to this object.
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

  // A switched-on object of the template at `SkinName`, reused from `cache` when one is free.
  engine::SceneObject* Create(const std::string& SkinName, std::vector<engine::SceneObject*>& cache);
  // A switched-on merge burst; its position is left as it was.
  engine::SceneObject* CreateEffect1();
  // The burst colour of a ladder value, white for any other value.
  engine::Color ColorName(int index) const;
  // (random whole column 0 to 4, 8.2, 0): above the drop board, where a new fruit starts.
  engine::Vector3 StartPosition() const;

 private:
  engine::SceneObject* CreateAtStart(int value, std::vector<engine::SceneObject*>& pool);

  std::vector<engine::SceneObject*> go1, go2, go4, go8, go16, go32, go64, go128, go256, go512, go1024, go2048;
  std::vector<engine::SceneObject*> goEffect1;
};

}  // namespace orchard
