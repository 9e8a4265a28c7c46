#pragma once
// A fixture scene for the stick tests: a canvas with one stick zone, its ring
// "Background" (radius 100 canvas units unless a case says otherwise) and the knob
// "Handle" under it. The scene has run its start steps when the constructor returns.

#include <functional>

#include "controls/OnScreenStick.h"
#include "engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

namespace stick_scene {

using engine::Vector2;

struct StickSetup {
  float fps = 60;
  Vector2 screen{1080, 1920};
  // The zone's placement in the canvas; by default stretched over all of it.
  Vector2 anchorMin{0, 0};
  Vector2 anchorMax{1, 1};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size{0, 0};
  Vector2 position{0, 0};
  Vector2 ringSize{200, 200};
  bool inCanvas = true;  // else the zone lies under a plain rectangle
  bool withRing = true;  // else the zone has no "Background" and "Handle"
  std::function<void(orchard::OnScreenStick&)> configure = {};
};

inline engine::RectTransform& AddRect(engine::SceneObject& parent, const char* name, Vector2 anchorMin,
                                      Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 position) {
  auto& rect = parent.AddChild(name).Add<engine::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return rect;
}

template <class Stick>
struct StickScene {
  testing_support::TestRuntime t;
  Stick* stick = nullptr;
  engine::RectTransform* ring = nullptr;
  engine::RectTransform* knob = nullptr;

  explicit StickScene(const StickSetup& setup = {}) : t(setup.fps) {
    t.runtime.SetScreenSize(setup.screen);
    t.Load([&](engine::Scene& scene) {
      engine::SceneObject& root = scene.CreateObject(setup.inCanvas ? "Canvas" : "Root");
      root.Add<engine::RectTransform>().sizeDelta = {1080, 1920};
      if (setup.inCanvas)
        root.Add<engine::Canvas>();
      else
        root.transform.localPosition = {540, 960, 0};
      const Vector2 middle{0.5f, 0.5f};
      engine::RectTransform& zone =
          AddRect(root, "Stick", setup.anchorMin, setup.anchorMax, setup.pivot, setup.size, setup.position);
      if (setup.withRing) {
        ring = &AddRect(zone.Owner(), "Background", middle, middle, middle, setup.ringSize, {0, 0});
        knob = &AddRect(ring->Owner(), "Handle", middle, middle, middle, {80, 80}, {0, 0});
      }
      stick = &zone.Owner().template Add<Stick>();
      // Sticks that find their ring by name replace these; the others need them set.
      stick->ring = ring;
      stick->knob = knob;
      if (setup.configure) setup.configure(*stick);
    });
    t.Step();
  }

  Vector2 Centre() const { return t.runtime.ScreenSize() * 0.5f; }
  bool RingShown() const { return ring->Owner().IsActive(); }

  // Each pointer event is delivered in a frame of its own.
  void Down(Vector2 p) { Send(&testing_support::TestRuntime::Down, p); }
  void Drag(Vector2 p) { Send(&testing_support::TestRuntime::Drag, p); }
  void Up(Vector2 p) { Send(&testing_support::TestRuntime::Up, p); }

 private:
  void Send(void (testing_support::TestRuntime::*phase)(float, float, int), Vector2 p) {
    (t.*phase)(p.x, p.y, 0);
    t.Step();
  }
};

}  // namespace stick_scene
