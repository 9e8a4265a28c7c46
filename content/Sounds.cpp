#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace orchard::content {

namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.2831853f;

// One voice of a clip: a tone that glides from `hz` to `hzEnd`, shaped by an attack ramp and an
// exponential decay, and faded out over `release` seconds before its end so it never stops on a step.
struct Note {
  float start = 0;      // seconds into the clip
  float length = 0.1f;  // seconds
  float hz = 440;
  float hzEnd = 440;
  float gain = 1;
  float attack = 0.005f;  // seconds
  float decay = 0;        // per second
  float release = 0.02f;  // seconds
  float overtone = 0;     // share of the second harmonic
  float triangle = 0;     // share of a triangle wave at the fundamental, for a brighter edge
  float vibrato = 0;      // depth as a fraction of the pitch, at 5.5 Hz
};

// A triangle wave made of its first three partials only: the full wave's overtones would fold
// back below the top of the audible band as ugly aliases.
float SoftTriangle(float cycles) {
  const float x = kTwoPi * cycles;
  return 0.81f * (std::sin(x) - std::sin(3 * x) / 9 + std::sin(5 * x) / 25);
}

float Envelope(const Note& note, float t) {
  const float rise = std::min(1.f, t / note.attack);
  const float fall = std::min(1.f, (note.length - t) / note.release);
  return rise * std::max(0.f, fall) * std::exp(-note.decay * t);
}

void AddNote(std::vector<float>& samples, const Note& note) {
  const int first = static_cast<int>(note.start * kRate);
  const int count = static_cast<int>(note.length * kRate);
  samples.resize(std::max<std::size_t>(samples.size(), static_cast<std::size_t>(first + count)), 0.f);
  float cycles = 0;  // the phase is integrated so a glide or vibrato has no jumps
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float glide = note.hz + (note.hzEnd - note.hz) * std::min(1.f, t / note.length);
    cycles += glide * (1 + note.vibrato * std::sin(kTwoPi * 5.5f * t)) / kRate;
    const float tone = (1 - note.triangle) * std::sin(kTwoPi * cycles) + note.triangle * SoftTriangle(cycles) +
                       note.overtone * std::sin(2 * kTwoPi * cycles);
    samples[static_cast<std::size_t>(first + i)] += note.gain * Envelope(note, t) * tone;
  }
}

// Scales the clip so its loudest sample is `peak` and fades both ends over a few milliseconds.
void Finish(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0 ? peak / loudest : 0;
  const std::size_t fade = std::min<std::size_t>(samples.size() / 4, kRate * 3 / 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t fromEnd = samples.size() - 1 - i;
    const float edge = std::min({1.f, static_cast<float>(i) / fade, static_cast<float>(fromEnd) / fade});
    samples[i] *= scale * edge;
  }
}

std::vector<float> Voices(std::initializer_list<Note> notes) {
  std::vector<float> samples;
  for (const Note& note : notes) AddNote(samples, note);
  return samples;
}

// A bright pluck that slides up a fourth while it rings.
Note Pluck(float start, float length, float hz, float gain) {
  return {.start = start,
          .length = length,
          .hz = hz,
          .hzEnd = hz * 4 / 3,
          .gain = gain,
          .attack = 0.004f,
          .decay = 21,
          .release = 0.035f,
          .overtone = 0.22f,
          .triangle = 0.3f};
}

// Two quick plucks a fifth apart: a bright "pop" of fruit joining.
std::vector<float> BuildMerge() {
  std::vector<float> samples = Voices({Pluck(0, 0.13f, 660, 1), Pluck(0.06f, 0.15f, 990, 0.9f)});
  Finish(samples, 0.7f);
  return samples;
}

Note SoftNote(float start, float length, float hz) {
  return {.start = start,
          .length = length,
          .hz = hz,
          .hzEnd = hz,
          .attack = 0.015f,
          .decay = 3,
          .release = 0.08f,
          .overtone = 0.2f};
}

// Four soft notes stepping down (G, E, C, low G); the last one lingers, sags a little and wavers.
std::vector<float> BuildGameOver() {
  Note last = SoftNote(0.84f, 0.6f, 196);
  last.hzEnd = 190;
  last.gain = 1.1f;
  last.decay = 2.5f;
  last.release = 0.25f;
  last.vibrato = 0.006f;
  std::vector<float> samples =
      Voices({SoftNote(0, 0.36f, 392), SoftNote(0.28f, 0.36f, 329.6f), SoftNote(0.56f, 0.36f, 261.6f), last});
  Finish(samples, 0.6f);
  return samples;
}

// A short, soft tick: a fast-decaying high tone with a breath of noise at its onset.
std::vector<float> BuildClick() {
  std::vector<float> samples =
      Voices({{.length = 0.04f, .hz = 1800, .hzEnd = 1500, .attack = 0.001f, .decay = 110, .release = 0.01f}});
  std::uint32_t noise = 12345;  // its own generator, so the game's random draws stay untouched
  float low = 0;
  const std::size_t burst = kRate * 6 / 1000;
  for (std::size_t i = 0; i < burst; ++i) {
    noise = noise * 1664525u + 1013904223u;
    const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    low += 0.35f * (white - low);
    samples[i] += 0.5f * low * (1 - static_cast<float>(i) / burst);
  }
  Finish(samples, 0.5f);
  return samples;
}

// Plucks climbing a major chord (C, E, G, high C), the top one ringing on with a shimmer.
std::vector<float> BuildWin() {
  Note top = Pluck(0.27f, 0.5f, 1046.5f, 1);
  top.hzEnd = top.hz;
  top.decay = 5;
  top.release = 0.15f;
  top.vibrato = 0.004f;
  std::vector<float> samples =
      Voices({Pluck(0, 0.14f, 523.3f, 0.8f), Pluck(0.09f, 0.14f, 659.3f, 0.8f), Pluck(0.18f, 0.14f, 784, 0.85f), top});
  Finish(samples, 0.6f);
  return samples;
}

}  // namespace

const engine::SoundClip& MergeSound() {
  static const engine::SoundClip clip{"merge", kRate, {}, BuildMerge};
  return clip;
}

const engine::SoundClip& GameOverSound() {
  static const engine::SoundClip clip{"gameover", kRate, {}, BuildGameOver};
  return clip;
}

const engine::SoundClip& ClickSound() {
  static const engine::SoundClip clip{"click", kRate, {}, BuildClick};
  return clip;
}

const engine::SoundClip& WinSound() {
  static const engine::SoundClip clip{"win", kRate, {}, BuildWin};
  return clip;
}

}  // namespace orchard::content
