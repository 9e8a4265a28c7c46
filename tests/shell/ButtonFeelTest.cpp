#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "shell/ButtonFeel.h"
#include "tests/support/TestRuntime.h"

namespace {

// A 200-pixel button in the middle of a 1080x1920 screen, with a tinted picture.
struct FeltButton {
  testing_support::TestRuntime t;
  engine::Image* image = nullptr;
  engine::SoundClip click{"click", 44100, {0.1f}};
  int clicks = 0;

  FeltButton() {
    t.Load([this](engine::Scene& scene) {
      engine::SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.Add<engine::RectTransform>().sizeDelta = {1080, 1920};
      canvas.Add<engine::Canvas>();
      engine::SceneObject& object = canvas.AddChild("Button");
      object.Add<engine::RectTransform>().sizeDelta = {200, 200};
      image = &object.Add<engine::Image>();
      image->color = {1, 0.5f, 0.5f, 0.9f};
      object.Add<engine::Button>().onClick.Add([this] { ++clicks; });
      object.Add<engine::SoundSource>();
      object.Add<orchard::ButtonFeel>().click = &click;
    });
    t.Step();
  }
};

TEST(ButtonFeel, AHeldButtonDarkensAndAClickSoundsAndReleasesTheShade) {
  FeltButton f;
  f.t.Down(540, 960);
  f.t.Step();
  EXPECT_FLOAT_EQ(f.image->color.r, 0.78f);
  EXPECT_FLOAT_EQ(f.image->color.g, 0.39f);
  EXPECT_FLOAT_EQ(f.image->color.a, 0.9f);  // only the shade changes
  EXPECT_EQ(f.t.SoundsLastFrame(), std::vector<std::string>{});
  f.t.Up(540, 960);
  f.t.Step();
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.t.SoundsLastFrame(), std::vector<std::string>{"click"});
  EXPECT_FLOAT_EQ(f.image->color.r, 1);
  EXPECT_FLOAT_EQ(f.image->color.g, 0.5f);

  // Slid off before the release: no click, no sound, and the shade lifts all the same.
  f.t.Down(540, 960);
  f.t.Step();
  f.t.Up(900, 300);
  f.t.Step();
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.t.SoundsLastFrame(), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(f.image->color.r, 1);
}

}  // namespace
