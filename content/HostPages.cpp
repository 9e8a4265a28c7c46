#include "content/HostPages.h"

#include <string>

#include "content/Layout.h"

namespace orchard::content {

namespace {

const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kLeaf{0.30f, 0.55f, 0.22f, 1};
const Color kCream{1, 0.98f, 0.92f, 1};

// A line of a card of the How to play page, left-aligned, centred `fromTop` under the
// card's top; room for two lines.
void AddLine(SceneObject& card, const std::string& name, float fromTop, const std::string& text) {
  AddLabel(card, name, UiPlacement::At({0.5f, 1}, {860, 100}, {0, fromTop}), text, 36, kInk).align =
      engine::Text::Align::Left;
}

struct Control {
  const char* picture;
  const char* caption;
};

// A row of control pictures across a card, centred `fromTop` under its top, each with its
// caption (one or two lines) under it.
template <std::size_t N>
void AddControls(SceneObject& card, float fromTop, const Control (&controls)[N]) {
  constexpr float kSide = 170, kCaption = 90;
  const float step = 900.0f / N;
  for (std::size_t i = 0; i < N; ++i) {
    const float x = -450 + step * (static_cast<float>(i) + 0.5f);
    const std::string name = std::string("Control") + std::to_string(i);
    AddImage(card, name, UiPlacement::At({0.5f, 1}, {kSide, kSide}, {x, fromTop}), controls[i].picture);
    AddLabel(card, name + "Caption",
             UiPlacement::At({0.5f, 1}, {step, kCaption}, {x, fromTop - kSide / 2 - kCaption / 2 - 5}),
             controls[i].caption, 32, kLeaf)
        .bold = true;
  }
}

// A card of the page, `top` pixels under the page's top; its picture is drawn at its size.
SceneObject& AddCard(SceneObject& canvas, const std::string& name, float top, float height, const std::string& picture,
                     const std::string& heading) {
  SceneObject& card =
      AddImage(canvas, name, UiPlacement::At({0.5f, 1}, {1000, height}, {0, -top - height / 2}), picture).Owner();
  AddLabel(card, "Heading", UiPlacement::At({0.5f, 1}, {900, 70}, {0, -70}), heading, 48, kInk).bold = true;
  return card;
}

}  // namespace

void BuildPausedPage(engine::Scene& scene, bool keys) {
  SceneObject& canvas = AddCanvas(scene);
  // Dims the board without hiding it: the player sees where the game stands.
  AddImage(canvas, "Shade", UiPlacement::Fill(), "", {0.16f, 0.10f, 0.12f, 0.45f});
  SceneObject& panel = AddImage(canvas, "Panel", UiPlacement::At({0.5f, 0.5f}, {800, 960}), "ui/panel_pause").Owner();
  AddLabel(panel, "Title", UiPlacement::At({0.5f, 1}, {560, 110}, {0, -95}), "Paused", 68, kCream).bold = true;
  const struct {
    const char* name;
    const char* picture;
    const char* caption;
    float y;
  } buttons[] = {{"Resume", "ui/button_green", "Resume", 190},
                 {"HowToPlay", "ui/button_orange", "How to play", -10},
                 {"Home", "ui/button_purple", "Home", -210}};
  for (const auto& b : buttons)
    AddButton(panel, b.name, UiPlacement::At({0.5f, 0.5f}, {640, 168}, {0, b.y}), b.picture, b.caption, 56);
  if (keys)
    AddLabel(panel, "Keys", UiPlacement::At({0.5f, 0.5f}, {700, 50}, {0, -325}), "P or Space resumes", 34, kLeaf);
}

void BuildHowToPlayPage(engine::Scene& scene, bool keys) {
  SceneObject& canvas = AddCanvas(scene);
  AddImage(canvas, "Page", UiPlacement::Fill(), "", {0.98f, 0.95f, 0.87f, 1});
  AddLabel(canvas, "Title", UiPlacement::At({0.5f, 1}, {1000, 110}, {0, -85}), "How to play", 80, kInk).bold = true;

  // The block each swipe turns: up the top left, right the top right, down the bottom
  // right, left the bottom left (drawn in the pictures).
  SceneObject& turn = AddCard(canvas, "TurnBoards", 150, 720, "ui/panel_help_turn", "Turn board and Turn board II");
  const Control turns[] = {{"ui/help_turn_up", "Swipe up"},
                           {"ui/help_turn_right", "Swipe right"},
                           {"ui/help_turn_down", "Swipe down"},
                           {"ui/help_turn_left", "Swipe left"}};
  AddControls(turn, -200, turns);
  AddLine(turn, "Moves", -410, "A swipe turns the gold block a quarter turn; equal neighbours merge.");
  AddLine(turn, "Goal", -515, "Win a round: 2048 on Turn board, 1024 on Turn board II.");
  AddLine(turn, "End", -615, "Game over: nine different fruits, and no merge left.");

  SceneObject& drop = AddCard(canvas, "DropBoards", 890, 680, "ui/panel_help_drop", "Drop & merge");
  const Control drops[] = {{"ui/help_drop_steer", "Swipe sideways:\nsteer a column"},
                           {"ui/help_drop_hold", "Hold:\nkeep steering"},
                           {"ui/help_drop_drop", "Swipe down:\ndrop"}};
  AddControls(drop, -200, drops);
  AddLine(drop, "Goal", -440, "Win a round: reach 1024.");
  AddLine(drop, "End", -540, "Game over: a fruit rests in the top two rows for five seconds, or a column is full.");

  if (keys)
    AddLabel(canvas, "Keys", UiPlacement::At({0.5f, 0}, {1040, 100}, {0, 290}),
             "Arrow keys: swipe, and steer while held\nP or Space: pause   Esc: home   M: sound   F11: full screen", 34,
             kInk);
  AddButton(canvas, "Back", UiPlacement::At({0.5f, 0}, {560, 148}, {0, 110}), "ui/button_green", "Back", 56);
}

}  // namespace orchard::content
