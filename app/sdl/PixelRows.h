#pragma once
// The resampler's inner loops over rows of 32-bit ARGB pixels, four or (where the processor
// has AVX2) eight pixels at a time. Both widths give the same pixels.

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

// The loops of one width: the functions above call the widest the processor has.
struct Loops {
  void (*blendRows)(const std::uint32_t* top, const std::uint32_t* bottom, int weight, int count, Channels* out);
  void (*blendColumns)(const Channels* row, const std::int32_t* at, const Channels* weights, int count,
                       std::uint32_t* out);
  void (*blendOnto)(std::uint32_t* frame, const std::uint32_t* pixels, int count);
};
const Loops& NarrowLoops();  // four pixels at a time (SSE2), or one where there is none
const Loops* WideLoops();    // eight (AVX2); null unless built for it and the processor has it

}  // namespace orchard::app::pixel_rows
