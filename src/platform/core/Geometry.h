/*
 * Provides plain values for points, colours and rectangles that other code copies and combines
 * freely; nothing here owns memory or keeps shared state. A Vector2 turns into a Vector3 by itself
 * with z at 0, and xy() drops z on the way back, while Rect returns its centre and size as
 * Vector2. Equality is exact float comparison with no tolerance. The arithmetic checks nothing,
 * and range is enforced at one point, the conversion of a colour channel to a byte.
 */
#pragma once
// Small value types shared by every layer: vectors, colours and rectangles.
#include <cmath>
#include <cstdint>

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    // The divisor is not checked: a zero k yields infinities or NaN under the usual IEEE floats,
    // so callers must rule it out.
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    // Needs no square root, so it suits comparing lengths: (3, 4) gives 25 here and 5 from
    // Magnitude.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit on purpose of use: a Vector2 can be passed wherever a Vector3 is expected, and
    // lands on z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

// Colour with four floats in 0..1 (straight alpha).
struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included, so two half-transparent colours give an alpha of
    // 0.25. Inputs within 0..1 stay within 0..1.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }
    // Clamps first, because a value outside 0..255 would wrap in the cast to a byte, then rounds
    // to the nearest step: 0.5 becomes 127.5 and so 128, and 1.2 becomes 255. Bytes passed through
    // FromRgba8 come back unchanged.
    static uint8_t To8(float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.f)); }
};

// Axis-aligned rectangle: (x, y) is the minimum corner (in world units y grows upwards).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // Takes corners rather than a size: MinMax(2, 3, 5, 7) has width 3 and height 4. Swapped
    // corners are not reordered and give a negative size, for which Contains is false everywhere.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two neighbouring
    // rectangles is in both, and a rectangle of zero size still contains its own corner.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // Edges are inclusive here too: rectangles that merely touch, such as x ranges 0..2 and 2..4,
    // overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
inline constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
