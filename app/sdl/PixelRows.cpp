/*
 * Blends 32-bit pixels in two interpolation passes and composites the result over a frame.
 * BlendRows mixes two source rows into wide 16-bit channels, the format BlendColumns reads to mix
 * neighbouring pixels and narrow them back to bytes; BlendOnto works on packed pixels alone. Each
 * loop takes whole vectors while they fit, then a scalar tail carries on from the same index with
 * the same arithmetic, so a pixel's value does not depend on which half handled it. Nothing is
 * kept between calls, and a count of zero or less writes nothing.
 */
#include "app/sdl/PixelRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orchard::app::pixel_rows {

namespace {

#if defined(__SSE2__)
// Left undefined without SSE2, which #if reads as 0: the scalar loops then start at index 0 and do
// all the work.
#define ORCHARD_PIXEL_VECTORS 1

// The vector, its operations named for what they do to 16-bit channels.
using Vector = __m128i;
// Unaligned, so rows may start at any pixel.
inline Vector Load(const void* p) { return _mm_loadu_si128(static_cast<const Vector*>(p)); }
inline void Store(void* p, Vector v) { _mm_storeu_si128(static_cast<Vector*>(p), v); }
inline Vector Lanes16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
inline Vector Lanes32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
inline Vector Lanes64(std::uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
inline Vector Add(Vector a, Vector b) { return _mm_add_epi16(a, b); }
inline Vector Subtract(Vector a, Vector b) { return _mm_sub_epi16(a, b); }
inline Vector Multiply(Vector a, Vector b) { return _mm_mullo_epi16(a, b); }
// Keeps the sign, as Mix needs for a falling channel; Shift below fills with zeros, as blend needs
// for sums above 32767.
inline Vector ShiftSigned(Vector a, int bits) { return _mm_srai_epi16(a, bits); }
inline Vector Shift(Vector a, int bits) { return _mm_srli_epi16(a, bits); }
inline Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
inline Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
inline bool AllEqual(Vector a, Vector b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xffff; }
// 0xff picks the highest of the four channels in each half, so each widened pixel holds its own
// alpha four times.
inline Vector SpreadAlpha(Vector v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff); }
inline Vector WidenFirst(Vector v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline Vector WidenSecond(Vector v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
inline Vector Narrow(Vector first, Vector second) { return _mm_packus_epi16(first, second); }

constexpr int kVectorPixels = static_cast<int>(sizeof(Vector) / 4);

// From `a` toward `b` by `weight`/128 of the way, channel by channel.
inline Vector Mix(Vector a, Vector b, Vector weight) {
  // The product stays within 255 * 128 = 32640 either way. From 200 toward 100 at weight 32: -3200
  // >> 7 = -25, giving 175. Fractions round down, for negative steps too.
  return Add(a, ShiftSigned(Multiply(Subtract(b, a), weight), kWeightShift));
}
#endif

void BlendRowsLoop(const std::uint32_t* top, const std::uint32_t* bottom, int weight, int count, Channels* out) {
  int i = 0;
#if ORCHARD_PIXEL_VECTORS
  const Vector w = Lanes16(weight);
  for (; i + kVectorPixels <= count; i += kVectorPixels) {
    const Vector a = Load(top + i), b = Load(bottom + i);
    // Widening doubles the size, so four pixels fill two vectors of two.
    Store(out + i, Mix(WidenFirst(a), WidenFirst(b), w));
    Store(out + i + kVectorPixels / 2, Mix(WidenSecond(a), WidenSecond(b), w));
  }
#endif
  for (; i < count; ++i) {
    Channels mixed = 0;
    for (int k = 0; k < 32; k += 8) {
      const int a = static_cast<int>((top[i] >> k) & 0xffu), b = static_cast<int>((bottom[i] >> k) & 0xffu);
      // Doubling the shift moves a byte at bit 8 to the 16-bit lane at bit 16.
      mixed |= static_cast<Channels>(a + ((b - a) * weight >> kWeightShift)) << (2 * k);
    }
    out[i] = mixed;
  }
}

void BlendColumnsLoop(const Channels* row, const std::int32_t* at, const Channels* weights, int count,
                      std::uint32_t* out) {
  int x = 0;
#if ORCHARD_PIXEL_VECTORS
  // Two pixels at a time: each reads a pair of its own.
  for (; x + 2 <= count; x += 2) {
    // Loads the pixel at the index and the one after it, so row must be readable at at[x] + 1 even
    // where the weight is 0.
    const __m128i one = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at[x]));
    const __m128i other = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at[x + 1]));
    // Regroups the two pairs: both first pixels in one vector, both second pixels in the other.
    const __m128i from = _mm_unpacklo_epi64(one, other), to = _mm_unpackhi_epi64(one, other);
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + x));
    const __m128i mixed =
        _mm_add_epi16(from, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(to, from), w), kWeightShift));
    // Stores only the low eight bytes, two pixels, so nothing past out[x + 1] is touched.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(mixed, mixed));
  }
#endif
  for (; x < count; ++x) {
    const Channels from = row[at[x]], to = row[at[x] + 1];
    // One lane is enough here, while the vector path multiplies by all four, so they must be
    // equal.
    const int weight = static_cast<int>(weights[x] & 0xffffu);
    std::uint32_t pixel = 0;
    for (int k = 0; k < 64; k += 16) {
      const int a = static_cast<int>((from >> k) & 0xffu), b = static_cast<int>((to >> k) & 0xffu);
      pixel |= static_cast<std::uint32_t>(a + ((b - a) * weight >> kWeightShift)) << (k / 2);
    }
    out[x] = pixel;
  }
}

// Wholly opaque or transparent runs of a vector are stored or left as they are.
void BlendOntoLoop(std::uint32_t* frame, const std::uint32_t* pixels, int count) {
  int x = 0;
#if ORCHARD_PIXEL_VECTORS
  const Vector none = Lanes32(0), alphas = Lanes32(0xff000000u), full = Lanes16(255), half = Lanes16(128);
  const Vector opaque = Lanes64(std::uint64_t{255} << 48);  // the alpha channel of each pixel
  const auto blend = [&](Vector source, Vector target) {
    const Vector alpha = SpreadAlpha(source);
    // Sums reach at most 255 * 255, and 65153 with the rounding half, which still fits 16 unsigned
    // bits.
    const Vector sum = Add(Multiply(Or(source, opaque), alpha), Multiply(target, Subtract(full, alpha)));
    const Vector rounded = Add(sum, half);
    return Shift(Add(rounded, Shift(rounded, 8)), 8);
  };
  for (; x + kVectorPixels <= count; x += kVectorPixels) {
    const Vector source = Load(pixels + x), alpha = And(source, alphas);
    if (AllEqual(alpha, none)) continue;
    if (AllEqual(alpha, alphas)) {
      Store(frame + x, source);
      continue;
    }
    const Vector target = Load(frame + x);
    Store(frame + x,
          Narrow(blend(WidenFirst(source), WidenFirst(target)), blend(WidenSecond(source), WidenSecond(target))));
  }
#endif
  for (; x < count; ++x) {
    const std::uint32_t source = pixels[x], alpha = source >> 24;
    std::uint32_t pixel = 0;
    for (int k = 0; k < 32; k += 8) {
      const std::uint32_t from = k == 24 ? 255 : (source >> k) & 0xffu, to = (frame[x] >> k) & 0xffu;
      // Divides by 255 without a division: 200 over 100 at alpha 128 gives 25600 + 12700 + 128 =
      // 38428, then (38428 + 150) >> 8 = 150. Alpha 0 returns the frame's channel exactly and 255
      // the source's, matching the vector shortcuts.
      const std::uint32_t rounded = from * alpha + to * (255 - alpha) + 128;
      pixel |= ((rounded + (rounded >> 8)) >> 8) << k;
    }
    frame[x] = pixel;
  }
}

}  // namespace

void BlendRows(const std::uint32_t* top, const std::uint32_t* bottom, int weight, int count, Channels* out) {
  BlendRowsLoop(top, bottom, weight, count, out);
}

void BlendColumns(const Channels* row, const std::int32_t* at, const Channels* weights, int count, std::uint32_t* out) {
  BlendColumnsLoop(row, at, weights, count, out);
}

void BlendOnto(std::uint32_t* frame, const std::uint32_t* pixels, int count) { BlendOntoLoop(frame, pixels, count); }

}  // namespace orchard::app::pixel_rows
