#pragma once
// A rectangle of grid cells given by its edges.
struct RectInt {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr RectInt() = default;
    constexpr RectInt(int left_, int top_, int right_, int bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_) {}
    constexpr bool operator==(const RectInt&) const = default;
};
