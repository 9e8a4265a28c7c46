#include "content/HostPages.h"
#include "content/ModeScene.h"
#include "shell/LoadSceneButton.h"
#include "shell/NewGameConfirm.h"
#include "shell/SceneLoadClick.h"
#include "shell/SceneNames.h"
#include "shell/UnfinishedGameButton.h"

namespace orchard::content {

namespace {
const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kBand{1, 0.98f, 0.92f, 0.8f};
const Color kWhite{1, 1, 1, 1};
const Color kCream{0.98f, 0.94f, 0.84f, 1};
const Color kClear{0, 0, 0, 0};
const Color kShade{0.28f, 0.17f, 0.08f, 0.78f};  // under white words over a picture

// What a board's button shows once the host says its game was left unfinished, switched off
// until then: "Continue" and the score in place of its name, and a "New game" button.
struct UnfinishedLook {
  UiPlacement shown;  // "Continue", over the button
  Color shownBack;
  float titleSize, scoreSize;
  UiPlacement newGame;
  UiPlacement newGameCaption;  // on the "New game" button
  Color captionBack;
  float newGameCaptionSize;
};

void AddUnfinishedParts(engine::Button& board, const char* sceneName, const char* title, const char* scoreCaption,
                        const UnfinishedLook& look) {
  SceneObject& button = board.Owner();
  auto& unfinished = button.Add<UnfinishedGameButton>();
  unfinished.sceneName = sceneName;
  unfinished.title = title;
  unfinished.scoreCaption = scoreCaption;
  SceneObject& shown = AddImage(button, "Continue", look.shown, "", look.shownBack).Owner();
  AddLabel(shown, "Title", UiPlacement::At({0.5f, 0.5f}, {560, look.titleSize * 1.3f}, {0, look.titleSize * 0.45f}),
           "Continue", look.titleSize, kWhite)
      .bold = true;
  AddLabel(shown, "Score", UiPlacement::At({0.5f, 0.5f}, {560, look.scoreSize * 1.3f}, {0, -look.scoreSize * 0.75f}),
           "", look.scoreSize, kWhite);
  shown.SwitchOff();
  SceneObject& newGame = AddButton(button, "NewGame", look.newGame, "ui/button_again").Owner();
  SceneObject& caption = AddImage(newGame, "Caption", look.newGameCaption, "", look.captionBack).Owner();
  AddLabel(caption, "Text", UiPlacement::Fill(), "New game", look.newGameCaptionSize, kWhite).bold = true;
  newGame.SwitchOff();
}

// The question before a new game drops a board's unfinished game, over the whole menu.
void AddNewGameQuestion(SceneObject& canvas) {
  SceneObject& question = AddUi(canvas, "NewGameQuestion", UiPlacement::Fill());
  question.Add<NewGameConfirm>();
  AddImage(question, "Backdrop", UiPlacement::Fill(), "", {0.12f, 0.08f, 0.04f, 0.55f}).Owner().Add<engine::Button>();
  AddImage(question, "Card", UiPlacement::At({0.5f, 0.5f}, {940, 760}), "", kCream);
  AddLabel(question, "Question", UiPlacement::At({0.5f, 0.5f}, {860, 240}, {0, 190}), "", 48, kInk);
  AddButton(question, "Yes", UiPlacement::At({0.5f, 0.5f}, {640, 168}, {0, -20}), "ui/button_green", "New game", 58);
  AddButton(question, "No", UiPlacement::At({0.5f, 0.5f}, {640, 168}, {0, -220}), "ui/button_orange", "Keep my game",
            58);
  question.SwitchOff();
}
}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  AddCamera(scene, {0, 0, -10}, 5, {0.98f, 0.94f, 0.84f, 1});
  AddBackdrop(scene, "ui/bg_menu");
  SceneObject& canvas = AddCanvas(scene);
  AddLabel(canvas, "Title", UiPlacement::At({0.5f, 0.82f}, {1000, 220}), "Orchard", 150, kInk).bold = true;
  AddLabel(canvas, "Subtitle", UiPlacement::At({0.5f, 0.74f}, {1000, 80}), "merge the fruit, grow the orchard", 44,
           kInk);

  // The menu behaviour wires its first three children, in this order.
  SceneObject& menu = AddUi(canvas, "Menu", UiPlacement::At({0.5f, 0.45f}, {760, 760}));
  // The pill's name makes way for "Continue", left of a "New game" button at its right end.
  const UnfinishedLook pill{{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-190, 0}, {-95, 0}},
                            kClear,
                            58,
                            38,
                            UiPlacement::At({1, 0.5f}, {112, 112}, {-110, 22}),
                            UiPlacement::At({0.5f, 0}, {220, 36}, {0, -12}),
                            kClear,
                            28};
  for (const auto& [name, board, position, picture, title] :
       {std::tuple{"Play2x1", scenes::kDrop, 1.0f, "ui/button_green", "Drop & merge"},
        std::tuple{"Play6x1", scenes::kTurn1, 0.5f, "ui/button_orange", "Turn board"},
        std::tuple{"Play6x2", scenes::kTurn2, 0.0f, "ui/button_purple", "Turn board II"}}) {
    const float inset = position == 1 ? -100 : position == 0 ? 100 : 0;
    engine::Button& button =
        AddButton(menu, name, UiPlacement::At({0.5f, position}, {760, 200}, {0, inset}), picture, title, 64);
    AddUnfinishedParts(button, board, title, (std::string(title) + " \u00b7 ").c_str(), pill);
  }
  menu.Add<SceneLoadClick>();

  // The drop board in its other two skins, a row of round buttons under the three modes,
  // each with its board's name on its outer side, as the results title it, on a light
  // band so it reads over the trees.
  SceneObject& more = AddUi(canvas, "MoreBoards", UiPlacement::At({0.5f, 0.45f}, {760, 200}, {0, -500}));
  for (const auto& [name, board, picture, x, caption, title] :
       {std::tuple{"PlayDrop1", scenes::kDropSkin1, "ui/button_drop1", -120.0f, "Drop & merge:\nfirst orchard",
                   "Drop & merge: first orchard"},
        std::tuple{"PlayDrop3", scenes::kDropLarge, "ui/button_drop3", 120.0f, "Drop & merge:\nbig fruit",
                   "Drop & merge: big fruit"}}) {
    engine::Button& button = AddButton(more, name, UiPlacement::At({0.5f, 0.5f}, {180, 180}, {x, 0}), picture);
    button.Owner().Add<LoadSceneButton>().sceneName = board;
    const float outward = x < 0 ? -1.0f : 1.0f;
    // A round button's unfinished game shows on a shaded ribbon across its foot, "New game"
    // at its outer top corner, captioned on its outer side above the board's name.
    const UnfinishedLook round{UiPlacement::At({0.5f, 0}, {200, 76}, {0, 10}),
                               kShade,
                               30,
                               26,
                               UiPlacement::At({0.5f + outward * 0.5f, 1}, {84, 84}, {-outward * 6, -6}),
                               UiPlacement::At({0.5f + outward * 0.5f, 0.5f}, {150, 40}, {outward * 80, 0}),
                               kShade,
                               26};
    AddUnfinishedParts(button, board, title, "", round);
    // Grown to the readable size on a small phone, the band widens outward from its edge by
    // the button, and still ends inside the narrowest screen.
    SceneObject& place =
        AddUi(more, std::string(name) + "Caption", UiPlacement::At({0.5f, 0.5f}, {250, 96}, {x + outward * 220, 0}));
    const UiPlacement fromButton{{0, 0}, {1, 1}, {x < 0 ? 1.0f : 0.0f, 0.5f}, {0, 0}, {0, 0}};
    AddLabelOnBand(place, "Text", fromButton, caption, 32, kInk, kBand).bold = true;
  }
  AddSoundButton(canvas, UiPlacement::At({1, 1}, {150, 150}, {-120, -110}));
  // The How to play page is the host's (content/HostPages.h): the menu only shows its button.
  // Far enough from the edge, and the two apart, that their captions grown to the readable
  // size keep on the screen and clear of each other.
  SceneObject& howTo =
      AddHostButton(canvas, kHowToPlayButton, UiPlacement::At({0, 1}, {150, 150}, {160, -110}), "ui/button_help")
          .Owner();
  AddLabel(howTo, "Caption", UiPlacement::At({0.5f, 0}, {300, 50}, {0, -30}), "How to play", 36, kInk).bold = true;
  // So are the Statistics page,
  SceneObject& statistics =
      AddHostButton(canvas, kStatisticsButton, UiPlacement::At({0, 1}, {150, 150}, {460, -110}), "ui/best_cup").Owner();
  AddLabel(statistics, "Caption", UiPlacement::At({0.5f, 0}, {300, 50}, {0, -30}), "Statistics", 36, kInk).bold = true;
  // And the Daily page, mirroring it on the sound button's side.
  SceneObject& daily =
      AddHostButton(canvas, kDailyButton, UiPlacement::At({1, 1}, {150, 150}, {-400, -110}), "ui/button_daily").Owner();
  AddLabel(daily, "Caption", UiPlacement::At({0.5f, 0}, {300, 50}, {0, -30}), "Daily", 36, kInk).bold = true;

  // The key help sits on a light band so it reads over the trees.
  SceneObject& help = AddUi(canvas, "Help", UiPlacement::At({0.5f, 0.08f}, {1040, 170}));
  help.tag = kKeyHelpTag;
  AddLabelOnBand(help, "Keys", UiPlacement::Fill(),
                 "Swipe, or use the arrow keys\nP: pause   Esc: home   M: mute   F11: full screen", 40, kInk, kBand);
  AddNewGameQuestion(canvas);
}

}  // namespace orchard::content
