/*
 * Builds the object trees that the score tests load. AddRect makes a child with a rectangle,
 * AddText puts a label on such a child, and the larger builders combine the two. Child names
 * matter, because tests reach objects by path, as LabelAt does with "Best/1". Labels start as
 * "authored", so text written by the code under test can be told from text it left alone.
 */
#include "tests/score/ScoreFixture.h"

#include "score/NewBestRibbon.h"
#include "score/ScorePlus2x1.h"
#include "score/Settlement6x2.h"
#include "score/SettlementCtrl6x2.h"
#include "score/Winer6x2.h"
#include "shell/AudioManager.h"

namespace score_fixture {

SceneObject& AddRect(SceneObject& parent, const std::string& name, engine::Vector2 size) {
  SceneObject& o = parent.AddChild(name);
  o.Add<engine::RectTransform>().sizeDelta = size;
  return o;
}

engine::Text& AddText(SceneObject& parent, const std::string& name, const std::string& text) {
  auto& label = AddRect(parent, name).Add<engine::Text>();
  label.text = text;
  return label;
}

void RegisterScorePlus(engine::TemplateStore& store) {
  store.Register("Effect/ScorePlus", [](SceneObject& root) {
    root.Add<engine::RectTransform>();
    root.Add<orchard::ScorePlus2x1>();
    AddText(root, "ScorePlus");
    root.SwitchOff();
  });
}

SceneObject& AddDisplay(engine::Scene& scene, float canvasScale) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.Add<engine::RectTransform>().sizeDelta = {1080, 1920};
  canvas.transform.localPosition = {540, 960, 0};
  canvas.transform.localScale = {canvasScale, canvasScale, 1};
  SceneObject& display = AddRect(canvas, "ScoreBoard", {1080, 300});
  // The offset is scaled with the canvas: the display's centre is at y 960 + 800 = 1760 at scale
  // 1, and at 960 + 400 = 1360 at scale 0.5.
  display.transform.localPosition = {0, 800, 0};
  SceneObject& plate = AddRect(display, "Score", {500, 200});
  AddText(plate, "Score", "authored");
  AddRect(display, "Button").Add<engine::Button>();
  return display;
}

void AddSoundPlayer(engine::Scene& scene) {
  // Static, because the player keeps only the addresses of the clips, which must outlive every
  // scene that uses them.
  static const engine::SoundClip merge{"merge", 44100, {0.1f}}, over{"gameover", 44100, {0.1f}};
  SceneObject& player = scene.CreateObject("Audio");
  player.Add<engine::SoundSource>();
  player.Add<orchard::AudioManager>().clips = {&merge, &over};
}

SceneObject& AddWinPanel(SceneObject& parent) {
  SceneObject& panel = AddRect(parent, "WinPanel", {800, 700});
  panel.Add<engine::Button>();
  panel.Add<orchard::Winer6x2>();
  AddRect(panel, "Panel", {800, 700});
  panel.SwitchOff();
  return panel;
}

SceneObject& AddResultsScreen(engine::Scene& scene, std::initializer_list<const char*> sceneNames) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.Add<engine::RectTransform>().sizeDelta = {1080, 1920};
  SceneObject& screen = AddRect(canvas, "Settlement");
  screen.Add<orchard::Settlement6x2>();
  AddRect(screen, "Button").Add<engine::Button>();
  AddRect(screen, "Button1").Add<engine::Button>();
  SceneObject& panels = AddRect(screen, "Score");
  for (const char* name : sceneNames) {
    // The panel bears the scene's name, so a test finds it by the sceneName of its record.
    SceneObject& panel = AddRect(panels, name);
    panel.Add<orchard::NewBestRibbon>();
    panel.Add<orchard::SettlementCtrl6x2>();
    AddRect(panel, "NewBest").SwitchOff();
    SceneObject& score = AddText(panel, "Score", "authored").Owner();
    // Both "0" and "1" start switched off, so one found active was switched on by the code under
    // test.
    AddRect(score, "0").SwitchOff();
    SceneObject& wins = AddRect(score, "1");
    AddText(wins, "1", "authored");
    wins.SwitchOff();
    AddText(panel, "BestCaption", "Best");
    SceneObject& previous = AddText(panel, "PreviousBest", "Previous best").Owner();
    previous.SwitchOff();
    SceneObject& best = AddText(panel, "Best", "authored").Owner();
    AddText(best, "1", "authored");
    panel.SwitchOff();
  }
  return screen;
}

std::string LabelAt(const SceneObject& from, const std::string& path) {
  const SceneObject* o = from.Child(path);
  // A missing object and an object without a label both give "<missing>", so a wrong path fails as
  // a text mismatch, not as a null dereference.
  const engine::Text* label = o ? o->Get<engine::Text>() : nullptr;
  return label ? label->text : "<missing>";
}

}  // namespace score_fixture
