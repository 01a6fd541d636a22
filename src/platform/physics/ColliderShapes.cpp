/*
 * Converts collider settings into Box2D shapes expressed in the body's frame, and separately
 * checks the raw settings for a message to log. Build fills member storage and returns a list of
 * pointers into it, so one result must be used up before the next call. Polygons go through a
 * convex hull both when built and when checked. Input that cannot form a shape adds nothing to the
 * list instead of failing.
 */
#include "ColliderShapes.h"

#include <algorithm>
#include <cmath>

#include "Box2DConvert.h"

namespace {
constexpr int kMaxPoints = b2_maxPolygonVertices;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the three are
// in line.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops points closer than Box2D's weld distance to an earlier one, then keeps the convex hull
// (counter-clockwise, collinear points removed). Returns the hull's size; fewer than 3 = degenerate.
int ConvexHull(b2Vec2* pts, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = b2DistanceSquared(pts[i], pts[j]) >= ColliderShapes::kMinExtent * ColliderShapes::kMinExtent;
        if (unique) pts[n++] = pts[i];
    }
    if (n < 3) return n;
    std::sort(pts, pts + n, [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The two passes push at most n and n - 1 points, so twice the input limit is enough room.
    b2Vec2 hull[2 * kMaxPoints];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain runs back from right to left. Starting `lower` at k + 1 keeps this pass from
    // popping the last point of the lower chain, where the two chains join.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    const int size = k - 1;  // the last point repeats the first
    float area2 = 0;
    for (int i = 0; i < size; ++i) area2 += Cross(hull[0], hull[i], hull[(i + 1) % size]);
    // A sliver can keep three corners and still have no usable area, so its result is capped at 2
    // to read as degenerate. A unit square gives area2 = 2 and passes.
    if (size < 3 || area2 <= 2 * b2_epsilon) return std::min(size, 2);
    std::copy(hull, hull + size, pts);
    return size;
}
} // namespace

void ColliderShapes::BuildPolygon(const Collider2DDef& def, const ColliderPlacement& placement) {
    b2Vec2 pts[kMaxPoints];
    const int count = static_cast<int>(def.points.size());
    if (count < 3) return;
    int n = 0;
    if (count > kMaxPoints) {
        // Too many for Box2D: the points' bounding box stands in.
        Vector2 lo = def.points[0], hi = def.points[0];
        for (Vector2 p : def.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        for (Vector2 c : {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}}) pts[n++] = ToB2(placement.Apply(c));
    } else {
        for (Vector2 p : def.points) pts[n++] = ToB2(placement.Apply(p));
    }
    for (int i = 0; i < n; ++i)
        if (!pts[i].IsValid()) return;
    // The hull is taken after placement: a negative scale that reverses the winding still ends
    // counter-clockwise, and corners squeezed together by a small scale are merged.
    n = ConvexHull(pts, n);
    if (n < 3) return;
    polygon_.Set(pts, n);
    shapes_.push_back(&polygon_);
}

const std::vector<const b2Shape*>& ColliderShapes::Build(const Collider2DDef& def, const ColliderPlacement& placement) {
    shapes_.clear();
    edges_.clear();
    switch (def.shape) {
    case ColliderShape::Box: {
        // A mirrored object has a negative scale, but extents must be positive: size 2 x 1 at
        // scale (-3, 1) gives 6 x 1, passed on as half extents 3 and 0.5.
        const float w = std::fabs(def.size.x * placement.scale.x), h = std::fabs(def.size.y * placement.scale.y);
        const Vector2 c = placement.Apply(def.offset);
        // The negated comparison also rejects NaN, which a plain `<` test would let through.
        if (!(w >= kMinExtent && h >= kMinExtent) || !std::isfinite(w) || !std::isfinite(h) || !Finite(c)) break;
        polygon_.SetAsBox(w / 2, h / 2, ToB2(c), placement.angleDeg * kDegToRad);
        shapes_.push_back(&polygon_);
        break;
    }
    case ColliderShape::Circle: {
        // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3)
        // gives 1.5.
        const float r = def.radius * std::max(std::fabs(placement.scale.x), std::fabs(placement.scale.y));
        const Vector2 c = placement.Apply(def.offset);
        if (!(r >= kMinExtent / 2) || !std::isfinite(r) || !Finite(c)) break;
        circle_.m_radius = r;
        circle_.m_p = ToB2(c);
        shapes_.push_back(&circle_);
        break;
    }
    case ColliderShape::Polygon: BuildPolygon(def, placement); break;
    case ColliderShape::Edge: {
        for (size_t i = 1; i < def.points.size(); ++i) {
            const b2Vec2 a = ToB2(placement.Apply(def.points[i - 1])), b = ToB2(placement.Apply(def.points[i]));
            if (!a.IsValid() || !b.IsValid() || b2Distance(a, b) < kMinExtent) continue;
            edges_.emplace_back();
            edges_.back().SetTwoSided(a, b);
        }
        // Pointers are taken only once the edges are all in place, because emplace_back may move
        // the earlier ones.
        for (auto& e : edges_) shapes_.push_back(&e);
        break;
    }
    }
    return shapes_;
}

// Returns only the first problem found. It looks at unscaled settings, so a shape that passes here
// can still be left out by Build when its object is scaled very small.
std::string ColliderShapes::Problem(const Collider2DDef& def) {
    auto bad = [](float v) { return !std::isfinite(v) || v < 0; };
    if (bad(def.density) || bad(def.friction) || bad(def.bounciness))
        return "density, friction and bounciness must be finite and not negative (0 is used instead)";
    if (!Finite(def.offset)) return "the offset is not a finite point";
    for (Vector2 p : def.points)
        if (!Finite(p)) return "a point is not finite";
    const int count = static_cast<int>(def.points.size());
    switch (def.shape) {
    case ColliderShape::Box:
        if (!(def.size.x > 0 && def.size.y > 0) || !Finite(def.size)) return "a box needs a positive size";
        break;
    case ColliderShape::Circle:
        if (!(def.radius > 0) || !std::isfinite(def.radius)) return "a circle needs a positive radius";
        break;
    case ColliderShape::Polygon: {
        if (count < 3) return "a polygon needs at least 3 points";
        // This return must come before the copy below, since pts has room for only kMaxPoints.
        if (count > kMaxPoints) return "a polygon has at most 8 points: its bounding box is used instead";
        b2Vec2 pts[kMaxPoints];
        for (int i = 0; i < count; ++i) pts[i] = ToB2(def.points[static_cast<size_t>(i)]);
        const int hull = ConvexHull(pts, count);
        if (hull < 3) return "the polygon's points do not enclose an area";
        if (hull < count) return "the polygon is not strictly convex (a point lies inside it or on a straight side): its convex hull is used";
        break;
    }
    case ColliderShape::Edge:
        if (count < 2) return "an edge needs at least 2 points";
        break;
    }
    return {};
}
