#pragma once
// What every mode scene shares, and the builders each subsystem's content provides.
//
// Layering of a mode scene's canvas, bottom to top: the stick's touch zone, the score
// display (its buttons above the zone), the win panel, the game-over panel.

#include "content/Layout.h"
#include "engine/Template.h"

namespace orchard::content {

enum class StickKind { FourWay, Steering };

// The canvas with stick, score display and panels, and the sound player with its clips;
// each board adds its own camera.
// Returns the canvas.
SceneObject& AddModeSceneFrame(engine::Scene& scene, StickKind stick);

// The sound player: an object with a sound source and AudioManager clips 0 merge, 1 game over.
void AddSoundPlayer(engine::Scene& scene);

// The hint drawn over a board the first time it is played, "Hint": a sprite above the
// fruits, gone at the first touch (which still plays).
void AddFirstPlayHint(engine::Scene& scene, Vector3 centre, const std::string& picture, Vector2 size);

// Score subsystem content (ScoreContent.cpp).
void AddScoreDisplay(SceneObject& canvas);
void AddWinPanel(SceneObject& canvas);
// The fruit a win reaches on the mode scene's win panel: its value on the ribbon and its picture.
void ShowWinFruit(SceneObject& canvas, int value, const std::string& fruitPicture);
void AddGameOverPanel(SceneObject& canvas);
void RegisterScoreTemplates(engine::TemplateStore& store);
void BuildResultsScene(engine::Scene& scene);

// Touch controls content (StickContent.cpp): a stick whose zone covers the board area.
void AddStick(SceneObject& canvas, StickKind kind);
void RegisterStickTemplates(engine::TemplateStore& store);

// Boards (TurnScenes.cpp, DropScenes.cpp).
void BuildTurnScene6x1(engine::Scene& scene);
void BuildTurnScene6x2(engine::Scene& scene);
void RegisterTurnTemplates(engine::TemplateStore& store);
void BuildDropScene(engine::Scene& scene);  // "Scene2x1", "Scene1x1", "Scene3x1": the name picks the skin
void RegisterDropTemplates(engine::TemplateStore& store);

// The menu (MenuScene.cpp).
void BuildMenuScene(engine::Scene& scene);

}  // namespace orchard::content
