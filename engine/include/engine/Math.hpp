#pragma once
// Small value types of the layout space: points and sizes in reference units
// (or world units where a name says so).
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(const Vec2&, const Vec2&) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

// A world position. The engine is 2D: z is carried for callers that keep a
// depth of their own and is never used for layout.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Positions read back from layout pass through reference units and back,
    // so equality allows a hundred-thousandth of a world unit.
    friend bool operator==(const Vec3& a, const Vec3& b) { return (a - b).length() < 1e-5f; }
};

// Moves `from` toward `to` by at most `maxStep`; a step that would pass the
// target ends exactly on it.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 delta = to - from;
    const float distance = delta.length();
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta * (maxStep / distance);
}

// One world unit in reference units: the screen is 10 world units high.
inline constexpr float kReferenceUnitsPerWorldUnit = 192.0f;

}  // namespace engine
