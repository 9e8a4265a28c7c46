// The two 3x3 turn boards, "Scene6x1" and "Scene6x2", and their fruit templates.
// Cell (c, r) of a board lies at world (c, r); one cell is one world unit.
#include "content/ModeScene.h"
#include "content/NoMovesLeftShown.h"
#include "content/UprightSprite.h"
#include "spawn/GoGenerate6x1.h"
#include "spawn/GoGenerate6x2.h"
#include "spawn/ValueLadder.h"
#include "turn/FruitCtrl6x1.h"
#include "turn/FruitCtrl6x2.h"
#include "turn/FruitCtrlShadow6x1.h"
#include "turn/FruitCtrlShadow6x2.h"
#include "turn/GoManager6x1.h"
#include "turn/GoManager6x2.h"
#include "turn/MapCtrl6x2.h"
#include "turn/PlayerManager6x2.h"

namespace orchard::content {

namespace {

struct BoardLook {
  const char* background;
  const char* frame;
  Color sky;
};

constexpr Vector3 kBoardMiddle{1, 1, 0};
// 4.5 units across the portrait screen: the resting frame (4.35 units) with a little room
// each side. The view centre sits above the board's middle so the board lies in the middle
// of the space below the score display, which takes the top 340 of 1920 pixels.
constexpr float kViewWidth = 4.5f;
constexpr float kViewHeight = kViewWidth * kReference.y / kReference.x;
constexpr Vector3 kViewCentre{1, 1.71f, -10};

// The frame picture's tray is its middle 92%. The frame scaler shrinks the frame to 0.6 of
// its size and lets it creep back to 0.8: sized so that even at its smallest the tray still
// holds the three cells, the rim never covers a tile, and at rest the tray has room around them.
constexpr float kFrameRestScale = 0.8f;
constexpr float kFrameSmallestScale = 0.6f;
constexpr float kFrameTray = 0.92f;
constexpr float kFrameSize = 3 / (kFrameSmallestScale * kFrameTray);

constexpr float kHaloSize = 1;
constexpr float kFruitSize = 0.9f;

constexpr int kFrameOrder = -50;
constexpr int kHaloOrder = -10;
constexpr int kFruitOrder = 0;

const Color kCream{1, 0.97f, 0.90f, 1};
const Color kRim{0.24f, 0.11f, 0.05f, 0.9f};

// Between the score display and the board, whose top edge is some 260 canvas units above the
// view's centre.
template <class Manager>
void AddNoMovesLeft(SceneObject& canvas) {
  SceneObject& shown = AddUi(canvas, "NoMoves", UiPlacement::Fill());
  shown.Add<NoMovesLeftShown<Manager>>();
  engine::Text& label =
      AddLabel(shown, "Label", UiPlacement::At({0.5f, 0.5f}, {1000, 150}, {0, 430}), "No moves left", 100, kCream);
  label.bold = true;
  label.outline = kRim;
  label.decoration = true;
  label.Owner().SwitchOff();
}

template <class Rules>
void BuildTurnScene(engine::Scene& scene, const BoardLook& look) {
  AddCamera(scene, kViewCentre, kViewHeight / 2, look.sky);
  AddBackdrop(scene, look.background);

  // Tiles become children of the board root; the frame is a sibling, so its scaling never
  // moves them off their cells.
  SceneObject& board = scene.CreateObject("Board");
  board.Add<typename Rules::Manager>();
  board.Add<typename Rules::Spawner>();

  SceneObject& player = scene.CreateObject("Player");
  player.tag = "Player";
  player.Add<PlayerManager6x2>();

  SceneObject& frame = scene.CreateObject("BoardFrame");
  frame.transform.localPosition = kBoardMiddle;
  frame.transform.localScale = {kFrameRestScale, kFrameRestScale, kFrameRestScale};
  frame.Add<MapCtrl6x2>();
  AddSprite(frame, look.frame, {kFrameSize, kFrameSize}, kFrameOrder);

  AddFirstPlayHint(scene, kBoardMiddle, "ui/hint_turn", {3, 3});
  SceneObject& canvas = AddModeSceneFrame(scene, StickKind::FourWay);
  ShowWinFruit(canvas, Rules::kWinValue, "fruits/" + TemplatePath(Rules::kSkin, Rules::kWinValue));
  AddNoMovesLeft<typename Rules::Manager>(canvas);
}

// A tile: the mover on the root; the spinning halo with the tile shadow as first child;
// the fruit picture on the halo's child, kept upright.
template <class Rules>
void RegisterTiles(engine::TemplateStore& store) {
  for (int value : kLadder) {
    const std::string picture = "fruits/" + TemplatePath(Rules::kSkin, value);
    store.Register(TemplatePath(Rules::kSkin, value), [picture](SceneObject& root) {
      root.Add<typename Rules::Mover>();
      SceneObject& halo = root.AddChild("Shadow");
      halo.Add<typename Rules::Shadow>();
      AddSprite(halo, "ui/tile_shadow", {kHaloSize, kHaloSize}, kHaloOrder);
      SceneObject& fruit = halo.AddChild("Fruit");
      fruit.Add<UprightSprite>();
      AddSprite(fruit, picture, {kFruitSize, kFruitSize}, kFruitOrder);
    });
  }
}

}  // namespace

void BuildTurnScene6x1(engine::Scene& scene) {
  BuildTurnScene<FirstBoardRules>(scene, {"ui/bg_turn", "ui/board_frame", {0.47f, 0.77f, 0.78f, 1}});
}

void BuildTurnScene6x2(engine::Scene& scene) {
  BuildTurnScene<SecondBoardRules>(scene, {"ui/bg_turn2", "ui/board_frame2", {0.55f, 0.47f, 0.70f, 1}});
}

void RegisterTurnTemplates(engine::TemplateStore& store) {
  RegisterTiles<FirstBoardRules>(store);
  RegisterTiles<SecondBoardRules>(store);
}

}  // namespace orchard::content
