#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using testing_support::TestRuntime;

// Writes one letter and the whole-number x of each event into a single string, so one comparison
// covers which events arrived, in what order and where.
class Pad : public engine::Behaviour, public engine::PointerHandler {
 public:
  std::string log;
  void OnPointerDown(const engine::PointerEvent& e) override { log += "d" + std::to_string(int(e.position.x)); }
  void OnDrag(const engine::PointerEvent& e) override { log += "m" + std::to_string(int(e.position.x)); }
  void OnPointerUp(const engine::PointerEvent& e) override { log += "u" + std::to_string(int(e.position.x)); }
};

SceneObject& AddRect(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
  SceneObject& o = parent.AddChild(name);
  auto& r = o.Add<engine::RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.sizeDelta = size;
  r.SetAnchoredPosition({0, 0});
  return o;
}

struct UiFixture {
  TestRuntime t;
  Pad* pad = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
  UiFixture() {
    t.Load([this](engine::Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      canvas.Add<engine::RectTransform>().sizeDelta = {1080, 1920};
      canvas.Add<engine::Canvas>();
      pad = &AddRect(canvas, "Zone", {0, 0}, {1, 1}, {0, 0}).Add<Pad>();
      // A 200x100 button 100 below the middle of the top edge, drawn above the zone.
      SceneObject& b = AddRect(canvas, "Button", {0.5f, 1}, {0.5f, 1}, {200, 100});
      b.Get<engine::RectTransform>()->SetAnchoredPosition({0, -100});
      button = &b.Add<engine::Button>();
      b.Get<engine::RectTransform>()->touchTarget = true;
      button->onClick.Add([this] { ++clicks; });
    });
  }
};

TEST(Ui, CanvasFitsTheReferenceResolutionIntoTheScreen) {
  struct Case {
    Vector2 screen;
    float scale;
    Vector2 buttonCentre;  // on screen, in pixels
  } cases[] = {
      {{1080, 1920}, 1, {540, 1820}},   // the reference size
      {{540, 960}, 0.5f, {270, 910}},   // half size
      {{1080, 2400}, 1, {540, 2300}},   // a taller phone: anchored to the top edge
      {{2160, 1920}, 1, {1080, 1820}},  // wider than tall: height decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    UiFixture f;
    f.t.runtime.SetScreenSize(c.screen);
    auto* canvas = f.t.Scene().FindBehaviour<engine::Canvas>();
    // The smaller of the two screen-to-reference ratios wins: 2160x1920 gives 2 and 1, so the
    // scale is 1. At 540x960 the 100 offset shrinks to 50 pixels, putting the centre at 960 - 50 =
    // 910.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
    const Vector2 centre = f.button->Owner().Get<engine::RectTransform>()->ScreenCenter();
    EXPECT_NEAR(centre.x, c.buttonCentre.x, 1e-3);
    EXPECT_NEAR(centre.y, c.buttonCentre.y, 1e-3);
  }
}

TEST(Ui, OnAScreenOfKnownDensityAButtonIsAFingertipAcrossAndATextReadable) {
  struct Case {
    Vector2 screen;
    float density;       // screen pixels per point
    Vector2 buttonSize;  // on screen, in pixels: 200x100 canvas units as laid out
    float fontPixels;    // a 20-unit label on screen
  } cases[] = {
      {{540, 960}, 0, {100, 50}, 10},     // density not known: as laid out
      {{540, 960}, 1, {100, 50}, 12},     // 44 points fit already; the text grows to 12
      {{540, 960}, 2, {176, 88}, 24},     // both sides grow alike to 44 points
      {{1080, 1920}, 2, {200, 100}, 24},  // large enough as it is
      {{270, 480}, 3, {264, 132}, 36},    // a tiny screen of dense pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << " at density " << c.density);
    UiFixture f;
    engine::Text& label = AddRect(f.button->Owner(), "Label", {0, 0}, {1, 1}, {0, 0}).Add<engine::Text>();
    label.fontSize = 20;
    f.t.runtime.SetScreenSize(c.screen);
    f.t.runtime.SetPixelDensity(c.density);
    const auto* canvas = f.t.Scene().FindBehaviour<engine::Canvas>();
    const auto* rect = f.button->Owner().Get<engine::RectTransform>();
    EXPECT_NEAR(rect->Size().x * canvas->ScaleFactor(), c.buttonSize.x, 1e-3);
    EXPECT_NEAR(rect->Size().y * canvas->ScaleFactor(), c.buttonSize.y, 1e-3);
    EXPECT_NEAR(label.ShownFontSize() * canvas->ScaleFactor(), c.fontPixels, 1e-3);
    // The label's box grows with its text, so the text breaks into the lines it had.
    const float textGrowth = c.fontPixels / (20 * canvas->ScaleFactor());
    EXPECT_NEAR(label.Owner().Get<engine::RectTransform>()->Size().x * canvas->ScaleFactor(),
                c.buttonSize.x * textGrowth, 1e-2);
    // It grows about its centre, which stays where the layout put it; so does its hit area.
    const Vector2 centre = rect->ScreenCenter();
    EXPECT_NEAR(centre.x, c.screen.x / 2, 1e-3);
    EXPECT_NEAR(centre.y, c.screen.y - 100 * canvas->ScaleFactor(), 1e-3);
    EXPECT_TRUE(rect->ContainsScreenPoint(centre + Vector2{c.buttonSize.x / 2 - 1, c.buttonSize.y / 2 - 1}));
    EXPECT_FALSE(rect->ContainsScreenPoint(centre + Vector2{c.buttonSize.x / 2 + 1, 0}));
  }
}

TEST(Ui, PointerGoesToTheTopmostHandlerAndDragAndUpFollowTheDown) {
  UiFixture f;
  f.t.Down(100, 100);
  f.t.Drag(540, 1820);  // over the button now, but the zone got the down
  f.t.Up(540, 1820);
  f.t.Step();
  EXPECT_EQ(f.pad->log, "d100m540u540");
  EXPECT_EQ(f.clicks, 0);
}

TEST(Ui, ClickIsADownAndAnUpOnTheSameButton) {
  struct Case {
    Vector2 down, up;
    int clicks;
  } cases[] = {
      {{540, 1820}, {560, 1800}, 1},  // both on the button
      {{540, 1820}, {540, 1000}, 0},  // slid off before lifting
      {{540, 1000}, {540, 1820}, 0},  // went down on the zone
  };
  for (const Case& c : cases) {
    UiFixture f;
    f.t.Down(c.down.x, c.down.y);
    f.t.Up(c.up.x, c.up.y);
    f.t.Step();
    EXPECT_EQ(f.clicks, c.clicks);
  }
}

TEST(Ui, SwitchedOffHandlersGetNoPointers) {
  UiFixture f;
  // With the button off, the same press falls through to the zone beneath it.
  f.button->Owner().SwitchOff();
  f.t.Down(540, 1820);
  f.t.Up(540, 1820);
  f.t.Step();
  EXPECT_EQ(f.pad->log, "d540u540");
  EXPECT_EQ(f.clicks, 0);
}

TEST(Ui, AnchoredPositionFollowsLocalPosition) {
  UiFixture f;
  auto* rect = f.button->Owner().Get<engine::RectTransform>();
  f.button->Owner().transform.localPosition.y += 30;  // a pop-up rising
  // -100 + 30 = -70: the anchored position has to be worked out from the current local position,
  // as a value remembered from SetAnchoredPosition would still read -100.
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -70);
}

}  // namespace
