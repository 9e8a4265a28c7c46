#include "app/sdl/PixelRows.h"

#include "app/sdl/PixelRowKernels.h"

namespace orchard::app::pixel_rows {

namespace {

bool ProcessorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();  // this may run before the constructor that would
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

const Loops* const kWide = ProcessorHasAvx2() ? Avx2LoopsIfBuilt() : nullptr;
const Loops& kChosen = kWide ? *kWide : kLoopsHere;

}  // namespace

const Loops& NarrowLoops() { return kLoopsHere; }
const Loops* WideLoops() { return kWide; }

void BlendRows(const std::uint32_t* top, const std::uint32_t* bottom, int weight, int count, Channels* out) {
  kChosen.blendRows(top, bottom, weight, count, out);
}

void BlendColumns(const Channels* row, const std::int32_t* at, const Channels* weights, int count, std::uint32_t* out) {
  kChosen.blendColumns(row, at, weights, count, out);
}

void BlendOnto(std::uint32_t* frame, const std::uint32_t* pixels, int count) {
  kChosen.blendOnto(frame, pixels, count);
}

}  // namespace orchard::app::pixel_rows
