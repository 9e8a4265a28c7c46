#include "content/HostPages.h"
#include "content/ModeScene.h"
#include "shell/LoadSceneButton.h"
#include "shell/SceneLoadClick.h"
#include "shell/SceneNames.h"

namespace orchard::content {

namespace {
const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kBand{1, 0.98f, 0.92f, 0.8f};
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
  AddButton(menu, "Play2x1", UiPlacement::At({0.5f, 1}, {760, 200}, {0, -100}), "ui/button_green", "Drop & merge", 64);
  AddButton(menu, "Play6x1", UiPlacement::At({0.5f, 0.5f}, {760, 200}), "ui/button_orange", "Turn board", 64);
  AddButton(menu, "Play6x2", UiPlacement::At({0.5f, 0}, {760, 200}, {0, 100}), "ui/button_purple", "Turn board II", 64);
  menu.Add<SceneLoadClick>();

  // The drop board in its other two skins, a row of round buttons under the three modes,
  // each with its board's name on its outer side, as the results title it, on a light
  // band so it reads over the trees.
  SceneObject& more = AddUi(canvas, "MoreBoards", UiPlacement::At({0.5f, 0.45f}, {760, 200}, {0, -500}));
  for (const auto& [name, board, picture, x, caption] :
       {std::tuple{"PlayDrop1", scenes::kDropSkin1, "ui/button_drop1", -120.0f, "Drop & merge:\nfirst orchard"},
        std::tuple{"PlayDrop3", scenes::kDropLarge, "ui/button_drop3", 120.0f, "Drop & merge:\nbig fruit"}}) {
    AddButton(more, name, UiPlacement::At({0.5f, 0.5f}, {180, 180}, {x, 0}), picture)
        .Owner()
        .Add<LoadSceneButton>()
        .sceneName = board;
    const float outward = x < 0 ? -1.0f : 1.0f;
    SceneObject& band = AddImage(more, std::string(name) + "Caption",
                                 UiPlacement::At({0.5f, 0.5f}, {280, 96}, {x + outward * 245, 0}), "", kBand)
                            .Owner();
    AddLabel(band, "Text", UiPlacement::Fill(), caption, 32, kInk).bold = true;
  }
  AddSoundButton(canvas, UiPlacement::At({1, 1}, {150, 150}, {-120, -135}));
  // The How to play page is the host's (content/HostPages.h): the menu only shows its button.
  SceneObject& howTo =
      AddHostButton(canvas, kHowToPlayButton, UiPlacement::At({0, 1}, {150, 150}, {135, -135}), "ui/button_help")
          .Owner();
  AddLabel(howTo, "Caption", UiPlacement::At({0.5f, 0}, {300, 50}, {0, -30}), "How to play", 36, kInk).bold = true;

  // The key help sits on a light band so it reads over the trees.
  SceneObject& help = AddImage(canvas, "Help", UiPlacement::At({0.5f, 0.08f}, {1080, 170}), "", kBand).Owner();
  help.tag = kKeyHelpTag;
  AddLabel(help, "Keys", UiPlacement::Fill(10),
           "Swipe, or use the arrow keys\nP: pause   Esc: home   M: mute   F11: full screen", 40, kInk);
}

}  // namespace orchard::content
