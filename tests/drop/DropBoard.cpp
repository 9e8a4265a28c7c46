/*
 * Builds the drop-board scene and gives tests ways to lay out fruits, step time and read the
 * result. The constructor registers the templates, loads the scene and runs one frame, after which
 * fruits can be made. Put, Spawn and Falling draw their fruits from the same generator and differ
 * in the state they leave them in. The readers look at the manager's map for landed fruits and at
 * the controllers for moving ones.
 */
#include "tests/drop/DropBoard.h"

#include "drop/GreenSprite2x1.h"
#include "drop/PlayerManager2x1.h"
#include "effects/Effect1.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "shell/AudioManager.h"
#include "spawn/ValueLadder.h"

namespace drop_fixture {

using engine::SceneObject;
using orchard::FruitCtrl2x1;

namespace {

// Doubling from 1 to 4096 gives 13 fruit templates. Asking the generator for a value off that
// ladder finds no template here.
void RegisterTemplates(engine::TemplateStore& store, bool burstSprites) {
  for (int value = 1; value <= 4096; value *= 2)
    store.Register(orchard::TemplatePath("Scene2", value), [](SceneObject& root) { root.Add<FruitCtrl2x1>(); });
  store.Register("Effect/Effect1", [burstSprites](SceneObject& root) {
    // ActiveBursts recognises bursts by this tag.
    root.tag = "burst";
    root.Add<orchard::Effect1>();
    if (!burstSprites) return;
    root.AddChild("E1").Add<engine::SpriteRenderer>();
    root.AddChild("E2").Add<engine::SpriteRenderer>();
  });
}

// The layout a stick expects: a rectangle on a canvas with a ring "Background" and a knob "Handle".
orchard::FloatingJoystick1x1& AddStick(engine::Scene& s) {
  SceneObject& canvas = s.CreateObject("Canvas");
  canvas.Add<engine::RectTransform>().sizeDelta = {1080, 1920};
  canvas.Add<engine::Canvas>();
  SceneObject& stick = canvas.AddChild("Stick");
  stick.Add<engine::RectTransform>().Fill();
  auto& fj = stick.Add<orchard::FloatingJoystick1x1>();
  stick.AddChild("Background").Add<engine::RectTransform>();
  stick.Child("Background")->AddChild("Handle").Add<engine::RectTransform>();
  return fj;
}

}  // namespace

// Parts left out by the options keep their null pointers: score without a score keeper, mm without
// a danger line manager. A test that drops a part must not read its pointer.
DropBoard::DropBoard(Options options) : t(options.fps) {
  RegisterTemplates(t.runtime.Templates(), options.burstSprites);
  t.Load(
      [&](engine::Scene& s) {
        SceneObject& audio = s.CreateObject("Audio");
        audio.Add<engine::SoundSource>();
        if (options.soundPlayer) audio.Add<orchard::AudioManager>().clips = {&merge, &over};
        fj = &AddStick(s);
        if (options.scoreKeeper) score = &s.CreateObject("ScoreBoard").Add<orchard::Score6x2>();
        if (options.player) {
          SceneObject& player = s.CreateObject("Player");
          player.tag = "Player";
          player.Add<orchard::PlayerManager2x1>();
        }
        // This object exists even without its manager, because the warning sprite hangs under it.
        SceneObject& line = s.CreateObject("DangerLine");
        if (options.dangerLine) mm = &line.Add<orchard::MapManager2x1>();
        if (options.warningSprite) {
          SceneObject& warning = line.AddChild("Warning");
          warning.transform.localScale = {0.16f, 0.16f, 1};
          if (options.warningPicture) warning.Add<engine::SpriteRenderer>();
          warning.Add<orchard::GreenSprite2x1>();
        }
        board = &s.CreateObject("Board");
        gog = &board->Add<orchard::GoGenerate1x1>();
        // Switched off before the first step, so the generator's own start never gets to spawn a
        // fruit.
        gog->SetEnabled(false);  // no first fruit of its own
        gom = &board->Add<orchard::GoManager2x1>();
      },
      "Scene2x1");
  // Called by hand, since the generator is disabled, and ahead of the first Generate.
  gog->Path();
  t.Step();  // start steps: the warning sprite registers and rests
}

// World units match cells, so cell (2, 3) lies at x 2, y 3. Writing the map directly bypasses the
// landing: nothing merges or scores, and a fruit already in the cell is overwritten in the map.
// The cell must lie inside the map.
SceneObject& DropBoard::Put(int value, int c, int r) {
  SceneObject& fruit = *gog->Generate(value);
  fruit.SetWorldPosition({static_cast<float>(c), static_cast<float>(r), 0});
  Ctrl(fruit).StateChange(2);
  gom->map[c][r] = &fruit;
  return fruit;
}

void DropBoard::Stack(int c, const std::vector<int>& values) {
  for (std::size_t r = 0; r < values.size(); ++r) Put(values[r], c, static_cast<int>(r));
}

SceneObject& DropBoard::Spawn(int value, int c, float y) {
  SceneObject& fruit = *gog->Generate(value);
  fruit.SetWorldPosition({static_cast<float>(c), y, 0});
  return fruit;
}

// State 1 skips the grow-in that a spawned fruit otherwise goes through.
SceneObject& DropBoard::Falling(int value, int c, float y) {
  SceneObject& fruit = Spawn(value, c, y);
  Ctrl(fruit).StateChange(1);
  return fruit;
}

// The value is read from the fruit's name; an empty cell gives 0.
int DropBoard::ValueAt(int c, int r) const { return At(c, r) ? FruitCtrl2x1::IntName(At(c, r)->Name()) : 0; }

// The result is a copy, so a test can keep it and compare after later frames. Values()[1][0] is
// the bottom cell of column 1.
std::vector<std::vector<int>> DropBoard::Values() const {
  std::vector<std::vector<int>> values(gom->map.size());
  for (std::size_t c = 0; c < values.size(); ++c)
    for (std::size_t r = 0; r < gom->map[c].size(); ++r)
      values[c].push_back(ValueAt(static_cast<int>(c), static_cast<int>(r)));
  return values;
}

// There is no filter here: the search itself must leave out landed fruits, whose controllers are
// off.
std::vector<SceneObject*> DropBoard::Moving() const {
  std::vector<SceneObject*> moving;
  for (FruitCtrl2x1* fruit : t.Scene().FindBehaviours<FruitCtrl2x1>()) moving.push_back(&fruit->Owner());
  return moving;
}

// Bursts come in the board's child order, which lets a test compare their places as a sequence.
std::vector<SceneObject*> DropBoard::ActiveBursts() const {
  std::vector<SceneObject*> bursts;
  for (std::size_t i = 0; i < board->ChildCount(); ++i)
    if (board->Child(i)->tag == "burst" && board->Child(i)->IsActive()) bursts.push_back(board->Child(i));
  return bursts;
}

// Repeats count, so three merges in one frame give 3.
int DropBoard::MergeSoundsLastFrame() const {
  int n = 0;
  for (const std::string& name : t.SoundsLastFrame()) n += name == "merge";
  return n;
}

// The exact comparison works because a fruit keeps its spawn height unchanged until its first fall
// step. A fruit from Spawn at the default height matches too while it grows in.
SceneObject* DropBoard::NextFruit() const {
  for (SceneObject* fruit : Moving())
    if (fruit->transform.localPosition.y == 9.2f) return fruit;
  return nullptr;
}

int DropBoard::StepUntilLanded(SceneObject& fruit, int maxFrames) {
  return t.StepUntil([&] { return !Ctrl(fruit).Enabled(); }, maxFrames);
}

int DropBoard::StepUntilNextFruit(int maxFrames) {
  return t.StepUntil([this] { return NextFruit() != nullptr; }, maxFrames);
}

}  // namespace drop_fixture
