#pragma once
// The resampler's inner loops over rows of 32-bit ARGB pixels, four at a time (SSE2, which
// every x86-64 processor has; one at a time elsewhere).

#include <cstdint>

namespace orchard::app::pixel_rows {

// Weights of the bilinear blend in 1/128: small enough that a channel's difference times
// one fits 16 signed bits.
constexpr int kWeightShift = 7;
constexpr int kWeightOne = 1 << kWeightShift;

// A pixel as four 16-bit channels, in the byte order of the ARGB pixel in memory.
using Channels = std::uint64_t;

// Source row pairs blended by `weight`/128 of the way from `top` to `bottom`, `count` pixels.
void BlendRows(const std::uint32_t* top, const std::uint32_t* bottom, int weight, int count, Channels* out);

// Each target pixel between two of the blended row's pixels: `at` holds the first's index,
// `weights` the second's weight in each of four 16-bit lanes.
void BlendColumns(const Channels* row, const std::int32_t* at, const Channels* weights, int count, std::uint32_t* out);

// Blends `count` ARGB pixels over the frame's: each channel moves toward the pixel's by its
// alpha (rounded, as x/255), the frame's alpha toward opaque.
void BlendOnto(std::uint32_t* frame, const std::uint32_t* pixels, int count);

}  // namespace orchard::app::pixel_rows
