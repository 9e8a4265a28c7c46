// The score display, the win and game-over panels of every mode scene, and the score pop-up.
#include "content/GameOverReason.h"
#include "content/HostPages.h"
#include "content/ModeScene.h"
#include "content/PopupSpacing.h"
#include "content/WinFanfare.h"
#include "engine/Audio.h"
#include "score/BestScoreShown.h"
#include "score/DailyShown.h"
#include "score/GameOver6x2.h"
#include "score/Score6x2.h"
#include "score/ScorePlus2x1.h"
#include "score/Winer6x2.h"
#include "shell/DigitNumber.h"

namespace orchard::content {

namespace {
const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kLeaf{0.30f, 0.55f, 0.22f, 1};
const Color kFruit{0.93f, 0.50f, 0.13f, 1};
const Color kPopupRim{0.24f, 0.11f, 0.05f, 0.9f};
const Color kCream{1, 0.97f, 0.90f, 1};

// A rectangle hanging from its top edge: pop-ups placed around its pivot start at that edge.
UiPlacement HangingFrom(Vector2 size, Vector2 position) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, size, position};
}
}  // namespace

// The best of the board beside the score's caption: a cup and the number, left-aligned.
void AddBestShown(SceneObject& plate) {
  AddImage(plate, "BestCup", UiPlacement::At({0.5f, 1}, {46, 46}, {25, -58}), "ui/best_cup");
  SceneObject& best = AddUi(plate, "BestShown", UiPlacement::At({0.5f, 1}, {150, 42}, {125, -58}));
  auto& number = best.Add<DigitNumber>();
  number.align = DigitNumber::Align::Left;
  number.color = kFruit;
  best.Add<BestScoreShown>();
}

void AddScoreDisplay(SceneObject& canvas) {
  // Across the top of the screen, whatever its width: the plate in the middle, the home
  // button at the left edge and the sound button beside it, the pause button at the right
  // edge (the host's own: its taps never reach the board). Above both boards: the turn
  // board ends near y 1300, the drop board near 1610 (of 1920).
  const UiPlacement acrossTop{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 340}, {0, -170}};
  SceneObject& board = AddUi(canvas, "ScoreBoard", acrossTop);
  board.Add<Score6x2>();

  SceneObject& plate = AddImage(board, "Score", HangingFrom({430, 210}, {0, 60}), "ui/score_plate").Owner();
  AddLabel(plate, "Caption", UiPlacement::At({0.5f, 1}, {200, 50}, {-90, -58}), "Score", 36, kLeaf).bold = true;
  AddLabel(plate, "Score", UiPlacement::At({0.5f, 0.5f}, {500, 120}, {0, -28}), "0", 100, kInk).bold = true;
  AddBestShown(plate);
  AddLabel(plate, "Daily", UiPlacement::At({0.5f, 0}, {400, 44}, {0, -30}), "Daily", 36, kLeaf)
      .Owner()
      .Add<DailyShown>();

  // Held by their facing edges, 7 apart: on a small screen, where buttons grow to a
  // fingertip, the home button grows to the left and the sound button to the right.
  AddButton(board, "Button", {{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {150, 150}, {185, -35}}, "ui/button_home");
  AddSoundButton(board, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {120, 120}, {192, -35}});
  AddHostButton(board, kPauseButton, UiPlacement::At({1, 0.5f}, {150, 150}, {-110, -35}), "ui/button_pause");
}

void AddWinPanel(SceneObject& canvas) {
  // Only the panel's own rectangle takes taps, so the board can still be swiped around it.
  SceneObject& panel = AddUi(canvas, "WinPanel", UiPlacement::At({0.5f, 0.5f}, {860, 760}));
  panel.Add<engine::Button>();
  panel.Add<Winer6x2>();

  panel.Add<engine::SoundSource>();
  panel.Add<WinFanfare>();

  SceneObject& grows = AddImage(panel, "Panel", UiPlacement::Fill(), "ui/panel_win").Owner();
  // On the ribbon, inside its band (scripts/draw-art.py): the fruit reached, set by ShowWinFruit.
  engine::Text& reached = AddLabel(grows, "Reached", UiPlacement::At({0.5f, 1}, {300, 62}, {0, -66}), "", 54, kCream);
  reached.bold = true;
  reached.decoration = true;
  AddImage(grows, "Fruit", UiPlacement::At({0.5f, 0.5f}, {270, 270}, {0, 140}), "");
  AddLabel(grows, "Title", UiPlacement::At({0.5f, 0.5f}, {800, 140}, {0, -60}), "You win!", 110, kInk).bold = true;
  AddLabel(grows, "Hint", UiPlacement::At({0.5f, 0.5f}, {800, 70}, {0, -200}), "Tap to keep growing", 44, kLeaf);
  panel.SwitchOff();
}

void ShowWinFruit(SceneObject& canvas, int value, const std::string& fruitPicture) {
  SceneObject* grows = canvas.Child("WinPanel/Panel");
  if (!grows) return;
  grows->Child("Reached")->Get<engine::Text>()->text = std::to_string(value) + "!";
  grows->Child("Fruit")->Get<engine::Image>()->picture = fruitPicture;
}

void AddGameOverPanel(SceneObject& canvas) {
  SceneObject& panel =
      AddImage(canvas, "GameOverPanel", UiPlacement::At({0.5f, 0.5f}, {860, 620}), "ui/panel_gameover").Owner();
  panel.Add<GameOver6x2>();
  AddLabel(panel, "Title", UiPlacement::At({0.5f, 0.5f}, {800, 140}, {0, 100}), "Game over", 110, kInk).bold = true;
  engine::Text& reason = AddLabel(panel, "Reason", UiPlacement::At({0.5f, 0.5f}, {800, 80}, {0, -15}), "", 58, kFruit);
  reason.bold = true;
  reason.decoration = true;
  reason.Owner().Add<GameOverReason>();
  AddLabel(panel, "Hint", UiPlacement::At({0.5f, 0.5f}, {800, 70}, {0, -120}), "Counting your harvest", 44, kLeaf);
  panel.SwitchOff();
}

void RegisterScoreTemplates(engine::TemplateStore& store) {
  store.Register("Effect/ScorePlus", [](SceneObject& root) {
    auto& rect = root.Add<engine::RectTransform>();
    rect.sizeDelta = {320, 64};  // a line of the label's text: pop-ups shown together stack this far apart
    root.Add<ScorePlus2x1>();
    root.Add<PopupSpacing>();  // after the pop-up has taken its place
    engine::Text& label = AddLabel(root, "ScorePlus", UiPlacement::Fill(), "", 60, kFruit);
    label.bold = true;
    label.outline = kPopupRim;  // reads on every background
    // Copied switched off, so that the pop-up draws its place only once it hangs under the
    // score, where it is measured, instead of at the scene root before the pool parents it.
    root.SwitchOff();
  });
}

}  // namespace orchard::content
