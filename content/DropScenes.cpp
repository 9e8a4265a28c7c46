// The drop boards "Scene2x1", "Scene1x1" and "Scene3x1": one builder, the scene's name picks
// the background (the generator picks the fruit skin from the same name).
#include <string>

#include "content/ModeScene.h"
#include "drop/CountdownDigit.h"
#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "drop/GreenSprite2x1.h"
#include "drop/MapManager2x1.h"
#include "drop/OverflowFruitShown.h"
#include "drop/PlayerManager2x1.h"
#include "effects/Effect1.h"
#include "effects/EffectE3.h"
#include "effects/EffectE3Parent.h"
#include "shell/SceneNames.h"
#include "spawn/GoGenerate1x1.h"
#include "spawn/ValueLadder.h"

namespace orchard::content {

namespace {

// Cells (c, r) lie at world (c, r): the 6x10 grid spans x -0.5..5.5 and y -0.5..9.5. The view
// is 14 units high (7.9 wide on a 9:16 screen) and leaves about 2.5 units above the grid for
// the score display.
constexpr Vector3 kViewCentre{2.5f, 5.0f, -10};
constexpr float kViewHalfHeight = 7;
constexpr Vector3 kGridCentre{2.5f, 4.5f, 0};
// The well's picture reaches this far above the top row, so a fruit coming in at the top
// (9.2, half a fruit high) stays inside its border.
constexpr float kWellLip = 0.25f;
constexpr float kDangerLineY = 7.5f;  // between rows 7 and 8
constexpr Color kSky{0.95f, 0.92f, 0.85f, 1};

enum SortingOrder { kGrid = -50, kDangerLine = -10, kFruit = 0, kBurst = 10, kWarning = 20, kCountdown = 30 };

std::string BackgroundOf(const std::string& sceneName) {
  if (sceneName == scenes::kDropSkin1) return "ui/bg_drop1";
  if (sceneName == scenes::kDropLarge) return "ui/bg_drop3";
  return "ui/bg_drop2";
}

SceneObject& AddWorldSprite(engine::Scene& scene, const std::string& name, Vector3 position, const std::string& picture,
                            Vector2 size, int sortingOrder) {
  SceneObject& object = scene.CreateObject(name);
  object.transform.localPosition = position;
  AddSprite(object, picture, size, sortingOrder);
  return object;
}

// The line under the two danger rows, with a warning mark pulsing at each end.
void AddDangerLine(engine::Scene& scene) {
  SceneObject& line = scene.CreateObject("DangerLine");
  line.transform.localPosition = {kGridCentre.x, kDangerLineY, 0};
  line.Add<MapManager2x1>();
  AddSprite(line.AddChild("Line"), "ui/danger_line", {6.4f, 0.5f}, kDangerLine);
  for (float x : {-3.2f, 3.2f}) {
    SceneObject& warning = line.AddChild(x < 0 ? "WarningLeft" : "WarningRight");
    warning.transform.localPosition = {x, 0, 0};
    // Resting below 0.2 the mark flashes the warning colour only while it is swollen.
    warning.transform.localScale = {0.16f, 0.16f, 1};
    AddSprite(warning, "ui/warning", {2.4f, 2.4f}, kWarning);
    warning.Add<GreenSprite2x1>();
  }
}

void BuildFruit(SceneObject& root, const std::string& skin, int value) {
  AddSprite(root, TemplatePath("fruits/" + skin, value), {0.95f, 0.95f}, kFruit);
  root.Add<FruitCtrl2x1>();
}

void BuildBurst(SceneObject& root) {
  root.Add<Effect1>();
  AddSprite(root.AddChild("E1"), "ui/burst_e1", {0.75f, 0.75f}, kBurst);
  SceneObject& e2 = root.AddChild("E2");
  e2.transform.localScale = {0.3f, 0.3f, 1};  // the size every later showing starts from
  AddSprite(e2, "ui/burst_e2", {0.85f, 0.85f}, kBurst + 1);
  SceneObject& group = root.AddChild("Particles");
  group.Add<EffectE3Parent>();
  for (int i = 0; i < 6; ++i) {
    SceneObject& particle = group.AddChild("Particle" + std::to_string(i));
    particle.Add<EffectE3>();
    AddSprite(particle.AddChild("E3"), "ui/particle", {0.22f, 0.13f}, kBurst + 2);
    particle.SwitchOff();
  }
}

}  // namespace

void BuildDropScene(engine::Scene& scene) {
  AddCamera(scene, kViewCentre, kViewHalfHeight, kSky);
  AddBackdrop(scene, BackgroundOf(scene.Name()));
  AddWorldSprite(scene, "Grid", kGridCentre + Vector3{0, kWellLip / 2, 0}, "ui/drop_grid", {6, 10 + kWellLip}, kGrid);

  SceneObject& board = scene.CreateObject("Board");
  board.Add<GoGenerate1x1>();
  board.Add<GoManager2x1>();

  SceneObject& player = scene.CreateObject("Player");
  player.tag = "Player";
  player.Add<PlayerManager2x1>();

  AddDangerLine(scene);
  scene.CreateObject("OverflowShown").Add<OverflowFruitShown>();
  // The countdown's seconds, large over the middle of the well: a hollow digit, its white line
  // tinted red, through which the fruits the player must clear still read.
  SceneObject& countdown =
      AddWorldSprite(scene, "Countdown", {kGridCentre.x, 4.2f, 0}, "ui/countdown_5", {2.6f, 3.9f}, kCountdown);
  countdown.Get<engine::SpriteRenderer>()->color = {1, 0.38f, 0.32f, 0};
  countdown.Add<CountdownDigit>().pictures = "ui/countdown_";
  // Under the well, between its foot and the screen's bottom edge: the first fruit falls in
  // plain sight, and the well stays clear to see where it can go.
  AddFirstPlayHint(scene, {kGridCentre.x, -1.22f, 0}, "ui/hint_drop", {2.1f, 1.4f});
  SceneObject& canvas = AddModeSceneFrame(scene, StickKind::Steering);
  const int won = FruitCtrl2x1::kTopValue;
  ShowWinFruit(canvas, won, "fruits/" + TemplatePath(GoGenerate1x1::SkinOf(scene.Name()), won));
}

void RegisterDropTemplates(engine::TemplateStore& store) {
  for (const char* skin : {"Scene1", "Scene2", "Scene3"})
    for (int value = 1; value <= 4096; value *= 2)
      store.Register(TemplatePath(skin, value),
                     [skin = std::string(skin), value](SceneObject& root) { BuildFruit(root, skin, value); });
  store.Register("Effect/Effect1", BuildBurst);
}

}  // namespace orchard::content
