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
  UiPlacement shown;  // over the button
  float titleSize;    // of "Continue"; 0: the score alone
  UiPlacement score;
  float scoreSize;
  Color scoreBack;  // the score's band, which grows with it on a small phone
  UiPlacement newGame;
  // Its caption's band grows from its foot, by the button's top edge, away from the button.
  UiPlacement newGameCaption;
  const char* newGameText;
  float newGameCaptionSize;
};

void AddUnfinishedParts(engine::Button& board, const char* sceneName, const char* title, const char* scoreCaption,
                        const UnfinishedLook& look) {
  SceneObject& button = board.Owner();
  auto& unfinished = button.Add<UnfinishedGameButton>();
  unfinished.sceneName = sceneName;
  unfinished.title = title;
  unfinished.scoreCaption = scoreCaption;
  SceneObject& shown = AddUi(button, "Continue", look.shown);
  if (look.titleSize > 0)
    AddLabel(shown, "Title", UiPlacement::At({0.5f, 0.5f}, {560, look.titleSize * 1.3f}, {0, look.titleSize * 0.55f}),
             "Continue", look.titleSize, kWhite)
        .bold = true;
  AddLabelOnBand(shown, "Score", look.score, "", look.scoreSize, kWhite, look.scoreBack).bold = look.titleSize <= 0;
  shown.SwitchOff();
  SceneObject& newGame = AddButton(button, "NewGame", look.newGame, "ui/button_again").Owner();
  AddLabelOnBand(newGame, "Caption", look.newGameCaption, look.newGameText, look.newGameCaptionSize, kWhite, kShade)
      .bold = true;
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
  // The pill's name makes way for "Continue", left of a "New game" button at its right end,
  // captioned above it where the gap between the pills leaves room at the readable size.
  const UnfinishedLook pill{{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-190, 0}, {-95, 0}},
                            58,
                            UiPlacement::At({0.5f, 0.5f}, {560, 38 * 1.3f}, {0, -38}),
                            38,
                            kClear,
                            UiPlacement::At({1, 0.5f}, {112, 112}, {-116, 0}),
                            {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {150, 40}, {0, 4}},
                            "New game",
                            26};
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
    // A round button's unfinished game shows its score on a shaded ribbon across its foot,
    // narrow enough that grown on a small phone it keeps off the board's name and the other
    // button; "New game" sits above the name, beside the pills, captioned over it.
    const UnfinishedLook round{UiPlacement::Fill(),
                               0,
                               UiPlacement::At({0.5f, 0}, {116, 40}, {0, 32}),
                               30,
                               kShade,
                               UiPlacement::At({0.5f, 0.5f}, {84, 84}, {outward * 345, 166}),
                               {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {80, 62}, {0, 4}},
                               "New\ngame",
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
