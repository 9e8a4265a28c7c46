#pragma once
// A turn board in a small fixture scene: the board root with manager and spawner, the
// "Player" locator, a stick, a score keeper, a sound player and a frame scaler, and one
// tiny tile template per ladder value under the board's skin (a mover on the root, a
// shadow with rest scale 1 on its first child). Boards are set through the public grids.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "controls/FloatingJoystick6x1.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Ui.h"
#include "score/Score6x2.h"
#include "score/Winer6x2.h"
#include "shell/AudioManager.h"
#include "spawn/GoGenerate6x1.h"
#include "spawn/GoGenerate6x2.h"
#include "spawn/ValueLadder.h"
#include "tests/support/TestRuntime.h"
#include "turn/FruitCtrl6x1.h"
#include "turn/FruitCtrl6x2.h"
#include "turn/FruitCtrlShadow6x1.h"
#include "turn/FruitCtrlShadow6x2.h"
#include "turn/GoManager6x1.h"
#include "turn/GoManager6x2.h"
#include "turn/MapCtrl6x2.h"
#include "turn/PlayerManager6x2.h"

namespace turn_fixture {

using orchard::TileCell;

// A board as it is seen: rows[0] is the top row (r = 2), each row from column 0 to 2.
using Rows = std::array<std::array<int, 3>, 3>;

inline const engine::SoundClip& MergeClip() {
  static const engine::SoundClip clip{"merge", 44100, {}};
  return clip;
}
inline const engine::SoundClip& GameOverClip() {
  static const engine::SoundClip clip{"game over", 44100, {}};
  return clip;
}

template <class Rules>
void RegisterTiles(engine::TemplateStore& store) {
  for (int value : orchard::kLadder)
    store.Register(orchard::TemplatePath(Rules::kSkin, value), [](engine::SceneObject& root) {
      root.Add<typename Rules::Mover>();
      root.AddChild("Shadow").Add<typename Rules::Shadow>();
    });
}

template <class Rules>
class TurnBoard {
 public:
  using Manager = typename Rules::Manager;
  using Spawner = typename Rules::Spawner;

  testing_support::TestRuntime t;
  Manager* manager = nullptr;
  Spawner* spawner = nullptr;
  orchard::FloatingJoystick6x1* stick = nullptr;
  orchard::Score6x2* score = nullptr;
  orchard::MapCtrl6x2* frame = nullptr;
  orchard::Winer6x2* winPanel = nullptr;

  explicit TurnBoard(std::uint64_t seed = 1) {
    engine::Rng().Seed(seed);
    RegisterTiles<Rules>(t.runtime.Templates());
    engine::Scene& scene = t.Load([](engine::Scene& s) {
      engine::SceneObject& player = s.CreateObject("Player");
      player.tag = "Player";
      player.Add<orchard::PlayerManager6x2>();
      engine::SceneObject& canvas = s.CreateObject("Canvas");
      canvas.Add<engine::RectTransform>();
      canvas.Add<engine::Canvas>();
      engine::SceneObject& stickObject = canvas.AddChild("Stick");
      stickObject.Add<engine::RectTransform>();
      stickObject.Add<orchard::FloatingJoystick6x1>();
      // The win panel: closed at the start, it closes again by itself about 2.8 s after opening.
      engine::SceneObject& panel = canvas.AddChild("WinPanel");
      panel.Add<engine::RectTransform>();
      panel.Add<engine::Button>();
      panel.Add<orchard::Winer6x2>();
      panel.AddChild("Grows").Add<engine::RectTransform>();
      panel.SwitchOff();
      s.CreateObject("ScoreDisplay").Add<orchard::Score6x2>();
      engine::SceneObject& audio = s.CreateObject("Audio");
      audio.Add<engine::SoundSource>();
      audio.Add<orchard::AudioManager>().clips = {&MergeClip(), &GameOverClip()};
      s.CreateObject("Frame").Add<orchard::MapCtrl6x2>().Owner().transform.localScale = {0.8f, 0.8f, 0.8f};
      engine::SceneObject& board = s.CreateObject("Board");
      board.Add<Manager>();
      board.Add<Spawner>();
    });
    manager = scene.FindBehaviour<Manager>();
    spawner = scene.FindBehaviour<Spawner>();
    stick = scene.FindBehaviour<orchard::FloatingJoystick6x1>();
    score = scene.FindBehaviour<orchard::Score6x2>();
    frame = scene.FindBehaviour<orchard::MapCtrl6x2>();
    winPanel = scene.FindBehaviour<orchard::Winer6x2>(engine::Inactive::Include);
  }

  engine::SceneObject*& Tile(int c, int r) const { return manager->map[c][r]; }
  engine::SceneObject* Settled(int c, int r) const { return manager->mapCopy[c][r]; }

  // A cell's value as the trace shows it: 0 empty, negative for a switched-off tile.
  int ValueAt(int c, int r) const {
    const engine::SceneObject* tile = Tile(c, r);
    if (!tile) return 0;
    const int value = Manager::IntName(tile->Name());
    return tile->IsActive() ? value : -value;
  }

  void RunInitialFill() {
    t.StepUntil([this] { return Tile(2, 2) != nullptr; }, 60);
  }

  // After the initial fill, replaces every tile with a settled one of the given value.
  void SetBoard(const Rows& rows) {
    RunInitialFill();
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r)
        if (Tile(c, r)) Tile(c, r)->SwitchOff();
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) {
        engine::SceneObject* tile = spawner->Generate(rows[2 - r][c]);
        tile->SetWorldPosition({static_cast<float>(c), static_cast<float>(r), 0});
        manager->map[c][r] = manager->mapCopy[c][r] = tile;
      }
  }

  bool WinPanelOpen() const { return winPanel->Owner().IsActive(); }
  void StepUntilWinPanelCloses() {
    t.StepUntil([this] { return !WinPanelOpen(); }, 600);
  }

  int StepUntilIdle(int maxFrames = 600) {
    return t.StepUntil([this] { return manager->IsIdle(); }, maxFrames);
  }

  bool EveryCellHoldsALiveTile() const {
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r)
        if (ValueAt(c, r) <= 0) return false;
    return true;
  }

  // Tiles on screen: the switched-on children of the board root.
  int LiveTiles() const {
    int live = 0;
    const engine::SceneObject& board = manager->Owner();
    for (std::size_t i = 0; i < board.ChildCount(); ++i)
      if (board.Child(i)->IsActive()) ++live;
    return live;
  }

  int MergeSoundsLastFrame() const {
    int n = 0;
    for (const std::string& name : t.SoundsLastFrame())
      if (name == MergeClip().name) ++n;
    return n;
  }
};

// One merge from a fixture board, as the next frame's merge pass makes it.
struct MergeCase {
  const char* what;
  Rows board;
  TileCell centre;
  int merged;
  std::vector<TileCell> absorbed;
  bool wins;
};

template <class Rules>
void ExpectMerge(const MergeCase& m) {
  SCOPED_TRACE(m.what);
  TurnBoard<Rules> b;
  b.SetBoard(m.board);
  b.t.Step();

  EXPECT_EQ(b.score->score, m.merged);
  EXPECT_EQ(b.MergeSoundsLastFrame(), 1);
  EXPECT_FLOAT_EQ(b.frame->Owner().transform.localScale.x, 0.6f);
  EXPECT_EQ(b.manager->isMerge, static_cast<int>(m.absorbed.size()));
  for (const TileCell cell : m.absorbed) {
    EXPECT_EQ(b.Tile(cell.x, cell.y), nullptr);
    EXPECT_EQ(b.Settled(cell.x, cell.y), nullptr);
  }
  EXPECT_EQ(b.Settled(m.centre.x, m.centre.y), nullptr);
  if (m.wins) {
    EXPECT_EQ(b.score->gua, 1);
    EXPECT_TRUE(b.WinPanelOpen());
    EXPECT_EQ(b.ValueAt(m.centre.x, m.centre.y), -(m.merged >> m.absorbed.size()));
    EXPECT_TRUE(b.manager->AwaitsWinRefill(m.centre.x, m.centre.y));
  } else {
    EXPECT_EQ(b.score->gua, 0);
    EXPECT_EQ(b.ValueAt(m.centre.x, m.centre.y), m.merged);
  }

  b.StepUntilIdle();
  b.t.Step();  // a landed tile may stay on screen one more frame
  for (const TileCell cell : m.absorbed) EXPECT_GT(b.ValueAt(cell.x, cell.y), 0) << "refilled";
  EXPECT_EQ(b.score->score, m.merged) << "one merge only";
  if (m.wins) {
    EXPECT_EQ(b.ValueAt(m.centre.x, m.centre.y), -(m.merged >> m.absorbed.size())) << "until the panel closes";
    b.StepUntilWinPanelCloses();
    EXPECT_FALSE(b.manager->AwaitsWinRefill(m.centre.x, m.centre.y));
  }
  EXPECT_TRUE(b.EveryCellHoldsALiveTile());
  EXPECT_EQ(b.LiveTiles(), 9);
}

// Many draws of the board's new-tile table against the chances in twelfths.
template <class Rules>
void ExpectNewTileShares(const std::map<int, int>& twelfths) {
  TurnBoard<Rules> b;
  constexpr int kDraws = 12000;
  std::map<int, int> drawn;
  for (int i = 0; i < kDraws; ++i) ++drawn[b.manager->GetIndex()];
  EXPECT_EQ(drawn.size(), twelfths.size()) << "no other value is ever drawn";
  for (const auto& [value, share] : twelfths) EXPECT_NEAR(drawn[value], kDraws * share / 12, 150) << value;
}

// The merge flight of (0,1) into (1,1) on a board where only that pair matches: it lands
// `movingSteps` frames after the merge; the cell it left is refilled and the board idle
// in that frame, and the tile is switched off then or, where it lingers, one frame later.
template <class Rules>
void ExpectMergeFlight(int movingSteps) {
  TurnBoard<Rules> b;
  b.SetBoard({{{1, 2, 16}, {4, 4, 64}, {2, 16, 1}}});
  engine::SceneObject* flying = b.Tile(0, 1);
  b.t.Step();
  ASSERT_EQ(b.manager->isMerge, 1);
  b.t.Step(movingSteps - 1);
  EXPECT_EQ(b.manager->isMerge, 1);
  EXPECT_EQ(b.Tile(0, 1), nullptr);

  b.t.Step();
  EXPECT_EQ(b.manager->isMerge, 0);
  EXPECT_GT(b.ValueAt(0, 1), 0) << "refilled on landing";
  EXPECT_EQ(flying->WorldPosition(), (engine::Vector3{1, 1, 0}));
  EXPECT_EQ(flying->IsActive(), Rules::kFlightLingersOneFrame);
  b.t.Step();
  EXPECT_FALSE(flying->IsActive());
}

}  // namespace turn_fixture
