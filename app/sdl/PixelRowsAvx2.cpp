// The row loops for processors with AVX2: the build compiles this file with -mavx2 on x86.
#include "app/sdl/PixelRowKernels.h"

namespace orchard::app::pixel_rows {

const Loops* Avx2LoopsIfBuilt() {
#if defined(__AVX2__)
  return &kLoopsHere;
#else
  return nullptr;
#endif
}

}  // namespace orchard::app::pixel_rows
