// On the phone screens players have, every button is a fingertip across and every text is
// readable, in every scene: the page tells the game its pixels per CSS pixel. Grown
// buttons stay on the screen and clear of one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Ui.h"
#include "tests/support/DrawnBounds.h"

namespace {

using orchard::app::DrawItem;
using orchard::app::GameHost;
using orchard::app::GameStart;
using testing_support::Bounds;
using testing_support::OnScreen;

bool IsButton(const DrawItem& item) { return item.picture.rfind("ui/button_", 0) == 0; }

TEST(TouchSizes, EveryButtonIsAFingertipAcrossAndEveryTextReadableOnEveryPhone) {
  struct Phone {
    float width, height, density;  // CSS pixels, and game pixels per CSS pixel
  } phones[] = {{360, 800, 2}, {412, 915, 2}, {390, 844, 2}, {820, 1180, 2}, {320, 480, 2}, {360, 640, 1}};
  for (const char* scene : {"Scene0x0", "Scene6x1", "Scene6x2", "Scene2x1", "Scene1x1", "Scene3x1", "Scene10000x2x1"}) {
    for (const Phone& phone : phones) {
      SCOPED_TRACE(::testing::Message() << scene << " on " << phone.width << "x" << phone.height << " CSS pixels");
      GameHost host;
      GameStart start;
      start.scene = scene;
      start.seed = 3;
      start.screenSize = {phone.width * phone.density, phone.height * phone.density};
      ASSERT_TRUE(host.Start(std::move(start)));
      host.SetPixelDensity(phone.density);
      for (int frame = 0; frame < 120; ++frame) host.StepFrame();  // panels and popups have settled
      const Bounds screen{0, 0, phone.width * phone.density, phone.height * phone.density};
      const float touch = engine::Canvas::kTouchPoints * phone.density;
      std::vector<Bounds> buttons;
      for (const DrawItem& item : host.Draw().items) {
        const Bounds b = OnScreen(item);
        if (item.kind == DrawItem::Kind::Text) {
          const float scale =
              std::sqrt(std::abs(item.toScreen.a * item.toScreen.d - item.toScreen.b * item.toScreen.c));
          if (item.color.a > 0 && !item.text.empty()) {
            EXPECT_GE(item.fontSize * scale, engine::Canvas::kTextPoints * phone.density - 0.01f) << item.text;
          }
          continue;
        }
        if (!IsButton(item)) continue;
        SCOPED_TRACE(item.picture);
        EXPECT_GE(std::min(b.Width(), b.Height()), touch - 0.01f);
        EXPECT_TRUE(b.Inside(screen, 0.5f));
        for (const Bounds& other : buttons) EXPECT_FALSE(b.Overlaps(other));
        buttons.push_back(b);
      }
    }
  }
}

}  // namespace
