#pragma once
// The shared tile shadow code; included by each board's shadow source, which instantiates it.

#include <cmath>

#include "shell/Tool.h"
#include "turn/TileShadow.h"

namespace orchard {

namespace tile_shadow {
inline constexpr engine::Vector3 kPopInScale{0.001f, 0.001f, 1};
inline constexpr float kMergeResultGrowth = 2.5f;
inline constexpr float kMergeResultRate = 3;
inline constexpr float kPopInArrival = 0.05f;
inline constexpr float kShrinkInArrival = 0.01f;
}  // namespace tile_shadow

template <class Rules>
void TileShadow<Rules>::OnCreate() {
  scaleStart = Owner().transform.localScale;
}

// Not at creation: a copied tile is only put under the board after its creation step.
template <class Rules>
void TileShadow<Rules>::OnStart() {
  Board();
}

template <class Rules>
void TileShadow<Rules>::OnSwitchedOn() {
  const int spin = Tool::Sign();
  scaleSpeed = Tool::RandomIxF(40.0f, 60.0f) * static_cast<float>(spin);
  Owner().transform.localScale = tile_shadow::kPopInScale;
  S = StartRoutine(Scale());
}

template <class Rules>
void TileShadow<Rules>::Tick(float dt) {
  Owner().transform.localRotation += scaleSpeed * dt;
}

template <class Rules>
void TileShadow<Rules>::GenerateNew() {
  Owner().transform.localScale = scaleStart * tile_shadow::kMergeResultGrowth;
  if (S) StopRoutine(S);
  speedStart = tile_shadow::kMergeResultRate;
  StartRoutine(ScaleSmall());
}

template <class Rules>
void TileShadow<Rules>::ScaleStart(float speed) {
  speedStart = speed;
  StartRoutine(Scale());
}

template <class Rules>
engine::Routine TileShadow<Rules>::Scale() {
  while (Owner().transform.localScale.x < scaleStart.x - tile_shadow::kPopInArrival) {
    ApproachRestScale();
    co_await engine::NextFrame{};
  }
  Owner().transform.localScale = scaleStart;
  Settle();
}

template <class Rules>
engine::Routine TileShadow<Rules>::ScaleSmall() {
  while (Owner().transform.localScale.x > scaleStart.x + tile_shadow::kShrinkInArrival) {
    ApproachRestScale();
    co_await engine::NextFrame{};
  }
  Owner().transform.localScale = scaleStart;
  Settle();
}

template <class Rules>
void TileShadow<Rules>::ApproachRestScale() {
  engine::Vector3& scale = Owner().transform.localScale;
  scale = engine::Approach(scale, scaleStart, engine::Clamp01(speedStart * FrameTime()));
}

// The tile is registered only where the board grid places it: a tile that settles while
// it glides or flies would otherwise take the settled place of another tile.
template <class Rules>
void TileShadow<Rules>::Settle() {
  engine::SceneObject* tile = Owner().Parent();
  typename Rules::Manager* board = Board();
  if (!tile || !board) return;
  const engine::Vector3 at = Owner().WorldPosition();
  const int c = static_cast<int>(std::lround(at.x));
  const int r = static_cast<int>(std::lround(at.y));
  if (OnBoard(c, r) && board->map[c][r] == tile) board->mapCopy[c][r] = tile;
}

// A pop-in that ends before the start step (a template with a tiny rest scale) still
// finds its board.
template <class Rules>
typename Rules::Manager* TileShadow<Rules>::Board() {
  if (!gom) gom = Owner().Root().template Get<typename Rules::Manager>();
  return gom;
}

}  // namespace orchard
