#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameHost.h"

namespace {

using orchard::app::GameHost;
using orchard::app::GameStart;

// Plays the clip named after the frame it is in: "1", "2", ...
class FrameCaller : public engine::SoundSource {
 public:
  std::vector<engine::SoundClip> clips = std::vector<engine::SoundClip>(20);
  int frame = 0;
  void Tick(float) override {
    ++frame;
    clips[frame].name = std::to_string(frame);
    PlayOneShot(clips[frame]);
  }
};

struct HostFixture {
  GameHost host;
  explicit HostFixture(bool playsSounds = false) {
    host.Runtime().RegisterScene("Fixture", [](engine::Scene& s) { s.CreateObject("Caller").Add<FrameCaller>(); });
    GameStart start;
    start.scene = "Fixture";
    start.playsSounds = playsSounds;
    EXPECT_TRUE(host.Start(std::move(start)));
  }
};

TEST(GameHost, RealTimeBecomesWholeFixedFramesAndAStallSlowsTheGameDown) {
  HostFixture f;
  struct Step {
    double seconds;
    int maxFrames;
    int frames;  // expected
  } steps[] = {
      {0.01, 4, 0},  // less than one frame of 1/60 s
      {0.01, 4, 1},  // the leftover carries into the next call
      {0.05, 4, 3},  // 0.0533 s: three frames and a little over
      {1.0, 4, 4},   // a stall runs only the most frames asked for...
      {0.01, 4, 1},  // ...and is not made up later: at most one frame was kept
      {0.0, 4, 0},
  };
  long total = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.seconds);
    EXPECT_EQ(f.host.Advance(s.seconds, s.maxFrames), s.frames);
    total += s.frames;
    EXPECT_EQ(f.host.Runtime().FrameCount(), total);
  }
  EXPECT_NEAR(f.host.Runtime().Time(), static_cast<double>(total) / 60, 1e-6);  // every frame is 1/60 s
}

TEST(GameHost, SoundsOfEveryFrameSinceTheLastTakeComeInOrder) {
  HostFixture f(true);
  f.host.Advance(3.5 / 60, 4);
  std::vector<std::string> names;
  for (const engine::SoundClip* clip : f.host.TakeSounds()) names.push_back(clip->name);
  EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(f.host.TakeSounds().empty());

  HostFixture silent(false);  // a front end that plays nothing gets nothing kept for it
  silent.host.StepFrame();
  EXPECT_TRUE(silent.host.TakeSounds().empty());
}

TEST(GameHost, AnUnknownSceneDoesNotStartAndTheTraceIsKeptOnlyWhenAsked) {
  GameHost host;
  EXPECT_TRUE(host.HasScene("Scene0x0"));
  GameStart unknown;
  unknown.scene = "Nowhere";
  EXPECT_FALSE(host.Start(std::move(unknown)));

  GameStart traced;
  traced.trace = true;
  ASSERT_TRUE(host.Start(std::move(traced)));
  host.StepFrame();
  EXPECT_EQ(host.LastTrace()["scene"], "Scene0x0");
  EXPECT_EQ(host.LastTrace()["frame"], 0);
}

}  // namespace

namespace {

// A front end's notice (a replay's verdict) lies over whatever the game shows, on a band
// across the top inside the safe area, its words within the band; none until asked.
TEST(GameHost, ANoticeIsDrawnOnABandAcrossTheTopInsideTheSafeArea) {
  GameHost host;
  GameStart start;
  start.screenSize = {540, 960};
  ASSERT_TRUE(host.Start(std::move(start)));
  engine::ScreenInsets notch;
  notch.top = 40;
  host.SetSafeArea(notch);
  host.StepFrame();
  const std::size_t plain = host.Draw().items.size();
  host.ShowNotice("Verified: the replay reaches the score of 758 its link claims");
  const orchard::app::DrawList& drawn = host.Draw();
  ASSERT_EQ(drawn.items.size(), plain + 2);
  const orchard::app::DrawItem& band = drawn.items[plain];
  const orchard::app::DrawItem& words = drawn.items.back();
  EXPECT_EQ(words.text, "Verified: the replay reaches the score of 758 its link claims");
  EXPECT_EQ(band.rect.min.x, 0);
  EXPECT_EQ(band.rect.size.x, 540);
  EXPECT_EQ(band.rect.min.y + band.rect.size.y, 960 - 40);
  EXPECT_GE(words.rect.min.x, band.rect.min.x);
  EXPECT_LE(words.rect.min.x + words.rect.size.x, band.rect.size.x);
  EXPECT_GE(words.rect.size.y, 2 * words.fontSize);  // room for two lines
  host.ShowNotice("");
  EXPECT_EQ(host.Draw().items.size(), plain);
}

}  // namespace

namespace {

std::vector<engine::Vector2> FingerDiscCentres(const orchard::app::DrawList& list) {
  std::vector<engine::Vector2> centres;
  for (const orchard::app::DrawItem& item : list.items)
    if (item.picture == "ui/finger") centres.push_back(item.rect.Center());
  return centres;
}

// A replay shows each of its fingers while it is down, where it is, in the host's draw list
// (so a window and a headless screenshot draw the same discs); two fingers, two discs.
TEST(GameHost, AReplayDrawsADiscWhereEachOfItsFingersIsDown) {
  using Kind = orchard::app::InputCommand::Kind;
  HostFixture f;
  orchard::app::Journal journal;
  const auto at = [](long frame, Kind kind, float x, float y, int pointer) {
    orchard::app::InputCommand c;
    c.frame = frame;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.pointer = pointer;
    return c;
  };
  journal.script.commands = {at(1, Kind::Down, 100, 200, 1), at(2, Kind::Down, 300, 400, 2),
                             at(3, Kind::Drag, 150, 250, 1), at(4, Kind::Up, 150, 250, 1),
                             at(5, Kind::Up, 300, 400, 2)};
  f.host.Replay(journal);
  using Centres = std::vector<engine::Vector2>;
  const Centres afterEachFrame[] = {
      {}, {{100, 200}}, {{100, 200}, {300, 400}}, {{150, 250}, {300, 400}}, {{300, 400}}, {},
  };
  for (const Centres& expected : afterEachFrame) {
    f.host.StepFrame();
    EXPECT_EQ(FingerDiscCentres(f.host.Draw()), expected) << "frame " << f.host.Runtime().FrameCount();
  }
}

}  // namespace
