#pragma once
// Small value types of the runtime: 2D/3D float vectors and RGBA colours.
// Rotations are about the z axis only and are kept as angles in degrees.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
  float SquaredLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SquaredLength()); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vector3 a, Vector3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vector2 xy() const { return {x, y}; }
};

inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The animation step every routine of the game uses: close the fraction t of the gap.
inline Vector3 Approach(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  friend bool operator==(Color, Color) = default;
};

// A 2D affine map (scale, rotate about z, translate), used for the world placement of scene objects.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a x + c y, y' = b x + d y
  float tx = 0, ty = 0;

  static Affine Compose(Vector3 position, float rotationDegrees, Vector3 scale);
  Affine operator*(const Affine& inner) const;  // this ∘ inner
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyLinear(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine Inverse() const;
  friend bool operator==(const Affine&, const Affine&) = default;
};

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace engine
