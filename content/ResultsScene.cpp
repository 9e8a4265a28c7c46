// The results scene: the game just played beside the best record of its mode scene.
#include <utility>

#include "content/ModeScene.h"
#include "content/ResultsPreview.h"
#include "score/DailyShown.h"
#include "score/NewBestRibbon.h"
#include "score/ScoreCountUp.h"
#include "score/Settlement6x2.h"
#include "score/SettlementCtrl6x2.h"
#include "score/ShareButton.h"
#include "shell/DigitNumber.h"
#include "shell/SceneNames.h"

namespace orchard::content {

namespace {
const Color kCream{0.98f, 0.94f, 0.84f, 1};
const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kSoftInk{0.55f, 0.42f, 0.30f, 1};
const Color kFruit{0.93f, 0.50f, 0.13f, 1};

// Every mode scene that can end in this scene, with the title its panel shows on its ribbon,
// in a size that keeps the longer titles to one line inside the ribbon's band.
struct ModeTitle {
  const char* sceneName;
  const char* title;
  float fontSize;
};
const ModeTitle kModes[] = {
    {scenes::kDrop, "Drop & merge", 68},
    {scenes::kTurn1, "Turn board", 68},
    {scenes::kTurn2, "Turn board II", 68},
    {scenes::kDropSkin1, "Drop & merge: first orchard", 44},
    {scenes::kDropLarge, "Drop & merge: big fruit", 52},
    {scenes::kNoBoard, "Open field", 68},
};

// Cream on the panel's green ribbon, inside its band (scripts/draw-art.py).
engine::Text& AddTitle(SceneObject& panel, const char* title, float fontSize) {
  engine::Text& label =
      AddLabel(panel, "Title", UiPlacement::At({0.5f, 1}, {660, 80}, {0, -90}), title, fontSize, kCream);
  label.bold = true;
  return label;
}

// Where the panel will show, its picture and title until it does.
void AddPreview(SceneObject& panels) {
  SceneObject& preview = AddImage(panels, "Preview", UiPlacement::Fill(), "ui/panel_results").Owner();
  AddTitle(preview, "", 68).decoration = true;
  preview.Add<ResultsPreview>();
}

void AddWinCount(SceneObject& parent, const UiPlacement& placement) {
  engine::Text& count = AddLabel(parent, "1", placement, "x0", 60, kFruit);
  count.bold = true;
  count.align = engine::Text::Align::Left;
}

// One mode's panel, switched off until the results screen picks it.
void AddResultsPanel(SceneObject& panels, const ModeTitle& mode) {
  const char* sceneName = mode.sceneName;
  SceneObject& panel = AddImage(panels, sceneName, UiPlacement::Fill(), "ui/panel_results").Owner();
  panel.Add<NewBestRibbon>();
  panel.Add<SettlementCtrl6x2>();
  panel.Add<ScoreCountUp>();
  AddImage(panel, "NewBest", UiPlacement::At({0.5f, 1}, {480, 135}, {0, 75}), "ui/new_best").Owner().SwitchOff();
  AddTitle(panel, mode.title, mode.fontSize);

  AddLabel(panel, "ScoreCaption", UiPlacement::At({0.5f, 1}, {600, 70}, {0, -215}), "Score", 52, kInk);
  SceneObject& score =
      AddLabel(panel, "Score", UiPlacement::At({0.5f, 1}, {800, 160}, {0, -320}), "0", 130, kInk).Owner();
  score.Get<engine::Text>()->bold = true;
  // The score counts up in digit pictures over the label, which turns transparent.
  auto& countUp = AddUi(score, "CountUp", UiPlacement::Fill(5)).Add<DigitNumber>();
  countUp.color = kFruit;
  SceneObject& noWins =
      AddLabel(score, "0", UiPlacement::At({0.5f, 0}, {700, 60}, {0, -45}), "no wins this time", 44, kSoftInk).Owner();
  noWins.SwitchOff();
  SceneObject& wins = AddImage(score, "1", UiPlacement::At({0.5f, 0}, {90, 90}, {-50, -55}), "ui/win_badge").Owner();
  AddWinCount(wins, UiPlacement::At({1, 0.5f}, {180, 90}, {100, 0}));
  wins.SwitchOff();

  const UiPlacement bestCaption = UiPlacement::At({0.5f, 1}, {600, 70}, {0, -560});
  AddLabel(panel, "BestCaption", bestCaption, "Best", 52, kInk);
  engine::Text& previous = AddLabel(panel, "PreviousBest", bestCaption, "Previous best", 52, kInk);
  previous.decoration = true;
  previous.Owner().SwitchOff();
  SceneObject& best =
      AddLabel(panel, "Best", UiPlacement::At({0.5f, 1}, {800, 130}, {0, -655}), "0", 100, kInk).Owner();
  best.Get<engine::Text>()->bold = true;
  AddImage(best, "Badge", UiPlacement::At({0.5f, 0}, {70, 70}, {-45, -45}), "ui/win_badge");
  AddWinCount(best, UiPlacement::At({0.5f, 0}, {160, 70}, {90, -45}));

  panel.SwitchOff();
}

void AddCaptionedButton(SceneObject& parent, const char* name, Vector2 position, const char* picture,
                        const char* caption) {
  engine::Button& button = AddButton(parent, name, UiPlacement::At({0.5f, 0}, {200, 200}, position), picture);
  AddLabel(button.Owner(), "Caption", UiPlacement::At({0.5f, 0}, {360, 60}, {0, -45}), caption, 44, kCream);
}
}  // namespace

void BuildResultsScene(engine::Scene& scene) {
  AddCamera(scene, {0, 0, -10}, 5, kCream);
  AddBackdrop(scene, "ui/bg_results");
  SceneObject& canvas = AddCanvas(scene);
  AddLabel(canvas, "Title", UiPlacement::At({0.5f, 1}, {1000, 160}, {0, -150}), "Your harvest", 110, kCream).bold =
      true;

  SceneObject& settlement = AddUi(canvas, "Settlement", UiPlacement::Fill());
  settlement.Add<Settlement6x2>();
  AddCaptionedButton(settlement, "Button", {-200, 300}, "ui/button_home", "Home");
  AddCaptionedButton(settlement, "Button1", {200, 300}, "ui/button_again", "Play again");
  // Only where the front end can share: a headless run's results stay as they were.
  engine::Button& share =
      AddButton(settlement, "Share", UiPlacement::At({0.5f, 0}, {260, 90}, {0, 470}), "ui/button_green");
  AddLabel(share.Owner(), "Caption", UiPlacement::Fill(), "Share", 48, kCream).bold = true;
  share.Owner().Add<ShareButton>();
  // Under the title, for a daily: after the settlement, which stores the game first.
  AddLabel(canvas, "Daily", UiPlacement::At({0.5f, 1}, {800, 60}, {0, -250}), "Daily", 48, kCream)
      .Owner()
      .Add<DailyShown>();
  // Smaller than elsewhere, in the corner the title leaves free.
  // Held by its corner: on a small screen, where buttons grow to a fingertip, it grows away from the edges.
  AddSoundButton(canvas, {{1, 1}, {1, 1}, {1, 1}, {120, 120}, {-25, -25}});
  SceneObject& panels = AddUi(settlement, "Score", UiPlacement::At({0.5f, 0.5f}, {900, 1000}, {0, 80}));
  AddPreview(panels);
  for (const ModeTitle& mode : kModes) AddResultsPanel(panels, mode);
}

}  // namespace orchard::content
