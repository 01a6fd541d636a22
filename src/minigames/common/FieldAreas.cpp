/*
 * Divides a rectangle centred on the origin among one to six players and answers geometric
 * questions about the parts: who owns a point, where a seat's home and middle lie, and where the
 * dividing lines run. Every function works from its arguments alone. OwnerAt, HomeOf and MiddleOf
 * share one seat numbering, and Borders draws the same divisions that OwnerAt tests, so a change
 * to one layout has to be made in all four.
 */
#include "FieldAreas.h"

#include <algorithm>
#include <cmath>

namespace {
// The rows of the three- and six-player fields are a third of the height.
constexpr float kThird = 0.167f;

// The field's diagonals cut it into four triangles, with seats 0 bottom, 1 top, 2 left and 3
// right. Points on an axis are settled first, which also keeps p.x from being zero in the
// division; the exact centre belongs to nobody. On a 4 by 2 field s is 0.5, so (1, 0.4) goes to
// the right seat.
int OwnerOn4PlayersField(Vector2 fieldSize, Vector2 p) {
    const float s = fieldSize.y / fieldSize.x;
    if (p.y == 0) return p.x < 0 ? 2 : (p.x > 0 ? 3 : -1);
    if (p.x == 0) return p.y < 0 ? 0 : 1;
    // Steeper than the diagonal: top or bottom; exactly on it too.
    const bool beside = std::fabs(p.y) / std::fabs(p.x) < s;
    if (beside) return p.x < 0 ? 2 : 3;
    return p.y < 0 ? 0 : 1;
}
} // namespace

bool FieldAreas::IsInside(Vector2 size, Vector2 p) {
    return std::fabs(p.x) <= 0.5f * size.x && std::fabs(p.y) <= 0.5f * size.y;
}

int FieldAreas::OwnerAt(int players, Vector2 size, Vector2 p) {
    if (!IsInside(size, p)) return -1;
    const float h = size.y;
    switch (players) {
    case 1: return 0;
    case 2: return p.y < 0 ? 0 : 1;
    case 3: return p.y < -kThird * h ? 0 : (p.x < 0 ? 1 : 2);
    case 4: return OwnerOn4PlayersField(size, p);
    case 5:
        // A central diamond whose tips lie h / 4 from the centre, tested before the quarters
        // because it overlaps all four. Its outline already counts as the quarters.
        if (std::fabs(p.x) + std::fabs(p.y) < h / 4) return 4;
        if (p.y > 0) return p.x < 0 ? 0 : 2;
        return p.x < 0 ? 1 : 3;
    // Seats run down the left column and then down the right one; a point exactly on a row border
    // falls to the row below.
    case 6:
        if (p.y > kThird * h) return p.x < 0 ? 0 : 3;
        if (p.y > -kThird * h) return p.x < 0 ? 1 : 4;
        return p.x < 0 ? 2 : 5;
    default: return -1;
    }
}

// d is the distance kept from the field's edges. One player, an unsupported count or a seat out of
// range gives the centre.
Vector2 FieldAreas::HomeOf(int players, int seat, Vector2 size, float d) {
    const float w = size.x, h = size.y;
    const float left = d - w / 2, right = w / 2 - d, bottom = d - h / 2, top = h / 2 - d;
    switch (players) {
    case 2: {
        const Vector2 homes[] = {{0, bottom}, {0, top}};
        if (seat >= 0 && seat < 2) return homes[seat];
        break;
    }
    case 3: {
        // The upper two areas span from -h / 6 to h / 2, so their middle height is about h / 6,
        // which is kThird * h.
        const Vector2 homes[] = {{0, bottom}, {left, kThird * h}, {right, kThird * h}};
        if (seat >= 0 && seat < 3) return homes[seat];
        break;
    }
    case 4: {
        const Vector2 homes[] = {{0, bottom}, {0, top}, {left, 0}, {right, 0}};
        if (seat >= 0 && seat < 4) return homes[seat];
        break;
    }
    case 5: {
        const Vector2 homes[] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}, {0, 0}};
        if (seat >= 0 && seat < 5) return homes[seat];
        break;
    }
    case 6: {
        const Vector2 homes[] = {{left, top}, {left, 0}, {left, bottom}, {right, top}, {right, 0}, {right, bottom}};
        if (seat >= 0 && seat < 6) return homes[seat];
        break;
    }
    default: break;
    }
    return {0, 0};
}

Vector2 FieldAreas::MiddleOf(int players, int seat, Vector2 size) {
    const float w = size.x, h = size.y;
    switch (players) {
    case 2: {
        const Vector2 middles[] = {{0, -h / 4}, {0, h / 4}};
        if (seat >= 0 && seat < 2) return middles[seat];
        break;
    }
    case 3: {
        const Vector2 middles[] = {{0, -h / 4}, {-w / 4, kThird * h}, {w / 4, kThird * h}};
        if (seat >= 0 && seat < 3) return middles[seat];
        break;
    }
    case 4: {
        const Vector2 middles[] = {{0, -h / 4}, {0, h / 4}, {-w / 4, 0}, {w / 4, 0}};
        if (seat >= 0 && seat < 4) return middles[seat];
        break;
    }
    case 5: {
        const Vector2 middles[] = {{-w / 4, h / 4}, {-w / 4, -h / 4}, {w / 4, h / 4}, {w / 4, -h / 4}, {0, 0}};
        if (seat >= 0 && seat < 5) return middles[seat];
        break;
    }
    case 6: {
        const Vector2 middles[] = {{-w / 4, h / 4}, {-w / 4, 0}, {-w / 4, -h / 4},
                                   {w / 4, h / 4},  {w / 4, 0},  {w / 4, -h / 4}};
        if (seat >= 0 && seat < 6) return middles[seat];
        break;
    }
    default: break;
    }
    return {0, 0};
}

// The short side is fixed and the long side fills what the window shows beyond room, the space
// left around the field. For a 2000 by 1000 screen, shortSide 2 and room {1, 0.5}, the width is
// 2.5 * 2 - 1 = 4 before clamping. longMin must not exceed longMax, as std::clamp requires.
Vector2 FieldAreas::SizeForScreen(Vector2 screen, float shortSide, float longMin, float longMax, Vector2 room) {
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
    if (aspect < 1) return {shortSide, std::clamp((shortSide + room.x) / aspect - room.y, longMin, longMax)};
    return {std::clamp((shortSide + room.y) * aspect - room.x, longMin, longMax), shortSide};
}

// Each line is given by its centre, its angle in degrees and its length.
std::vector<FieldAreas::Line> FieldAreas::Borders(int players, Vector2 size) {
    const float w = size.x, h = size.y;
    switch (players) {
    case 2: return {{{0, 0}, 0, w}};
    case 3: return {{{0, -kThird * h}, 0, w}, {{0, kThird * h}, 90, 0.667f * h}};
    case 4: {
        const float a = std::atan(h / w) * kRadToDeg, length = std::sqrt(w * w + h * h);
        return {{{0, 0}, a, length}, {{0, 0}, -a, length}};
    }
    case 5: {
        // The side lines run from the diamond's tips at ±h / 4 to the field's edge. With w 6 and h
        // 4 they are centred at ±2 and 2 long, covering 1 to 3.
        const float side = w / 4 + h / 8, diamond = h / 4 * std::sqrt(2.f), q = h / 8;
        return {{{-side, 0}, 0, (w - h / 2) / 2}, {{side, 0}, 0, (w - h / 2) / 2},
                {{0, 0.375f * h}, 90, h / 4},     {{0, -0.375f * h}, 90, h / 4},
                {{-q, q}, 45, diamond},           {{-q, -q}, -45, diamond},
                {{q, -q}, 45, diamond},           {{q, q}, -45, diamond}};
    }
    case 6: return {{{0, kThird * h}, 0, w}, {{0, -kThird * h}, 0, w}, {{0, 0}, 90, h}};
    default: return {};
    }
}

// Walks the outline clockwise from the top left corner, taking each side's length off t until the
// rest falls within a side. On a 4 by 2 field t = -1 wraps to 11, leaves 1 for the left side and
// gives (-2, 0).
Vector2 FieldAreas::PerimeterPoint(Vector2 size, float t) {
    const float w = size.x, h = size.y, perimeter = 2 * (w + h);
    if (perimeter <= 0) return {0, 0};
    t = std::fmod(t, perimeter);
    // std::fmod keeps the sign of t, so a negative distance needs one more lap to count backwards
    // from the start.
    if (t < 0) t += perimeter;
    if (t < w) return {t - w / 2, h / 2};
    t -= w;
    if (t < h) return {w / 2, h / 2 - t};
    t -= h;
    if (t < w) return {w / 2 - t, -h / 2};
    t -= w;
    return {-w / 2, t - h / 2};
}
