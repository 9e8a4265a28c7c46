#pragma once
// Fixture pieces for the score tests: a mode scene's score display, panels and sound player,
// and a results screen, built the way the scenes build them, small enough to read.

#include <string>

#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Ui.h"

namespace score_fixture {

using engine::SceneObject;

// A UI rectangle child of `parent`, centred on the parent's pivot.
SceneObject& AddRect(SceneObject& parent, const std::string& name, engine::Vector2 size = {100, 100});
// A UI rectangle child with a text label.
engine::Text& AddText(SceneObject& parent, const std::string& name, const std::string& text = "");

// The pop-up template "Effect/ScorePlus": a rectangle with ScorePlus2x1 and a label child
// "ScorePlus", stored switched off like the game's own.
void RegisterScorePlus(engine::TemplateStore& store);

// A canvas root (scaled by `canvasScale`) holding the display object "ScoreBoard" with
// children "Score" (label child "Score" reading "authored") and "Button". Returns the display.
SceneObject& AddDisplay(engine::Scene& scene, float canvasScale = 1);

// The sound player: clip 0 "merge", clip 1 "gameover".
void AddSoundPlayer(engine::Scene& scene);

// A switched-off win panel: a button, Winer6x2, and the growing child "Panel".
SceneObject& AddWinPanel(SceneObject& parent);

// A results screen "Settlement" with Settlement6x2, buttons "Button" and "Button1", and under
// "Score" one switched-off SettlementCtrl6x2 panel for each of `sceneNames`.
SceneObject& AddResultsScreen(engine::Scene& scene, std::initializer_list<const char*> sceneNames);

// The label text of the object at `path` below `from`; "<missing>" when there is none.
std::string LabelAt(const SceneObject& from, const std::string& path);

}  // namespace score_fixture
