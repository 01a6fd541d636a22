/*
 * Checks what the physics world answers when asked about shapes: points, circles, boxes, rays and
 * touching pairs. Each test places colliders through the fixture and compares the answers with
 * positions worked out by hand. Several ask without a Tick after moving, hiding or destroying an
 * object, because answers have to reflect the change at once. The last test feeds in unusable
 * shapes and arguments and expects a logged warning or an empty answer, with the simulation
 * staying finite.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;
using Type = RigidbodyType2D;

namespace {
// Runs a function in its object's Update, i.e. in the middle of a frame.
class OnUpdate : public ComponentBase<OnUpdate> {
public:
    explicit OnUpdate(std::function<void()> fn = {}) : run(std::move(fn)) {}
    std::function<void()> run;
    void Update() override {
        // A default-constructed component holds an empty function, and calling that would throw.
        if (run) run();
    }
};
} // namespace

TEST_F(PhysicsFixture, ShapesFollowOffsetRotationAndWorldScale) {
    struct Case {
        const char* name;
        Collider2DDef def;
        Vector3 scale;
        float rotation;
        Vector2 inside, outside;
        Rect bounds;
    };
    // Points and bounds are relative to the object. The 2 by 1 box turned by 90 degrees reaches
    // 0.5 in x and 1 in y, so (0, 0.9) is inside and (0.9, 0) is not. The circle under scale (2,
    // 1) gets radius 0.5 * 2 = 1 while its offset stays (0, 1), which gives bounds from (-1, 0) to
    // (1, 2).
    const Case cases[] = {
        {"offset box", Collider2D::Box({2, 1}, {1, 0}), {1, 1, 1}, 0, {1.9f, 0.4f}, {-0.1f, 0}, Rect::MinMax(0, -0.5f, 2, 0.5f)},
        {"box rotated a quarter turn", Collider2D::Box({2, 1}), {1, 1, 1}, 90, {0, 0.9f}, {0.9f, 0}, Rect::MinMax(-0.5f, -1, 0.5f, 1)},
        {"box scaled", Collider2D::Box({1, 1}), {3, 2, 1}, 0, {1.4f, 0.9f}, {1.6f, 0}, Rect::MinMax(-1.5f, -1, 1.5f, 1)},
        {"mirrored box keeps its offset mirrored", Collider2D::Box({1, 1}, {1, 0}), {-1, 1, 1}, 0, {-1, 0}, {1, 0}, Rect::MinMax(-1.5f, -0.5f, -0.5f, 0.5f)},
        {"circle takes the larger scale", Collider2D::Circle(0.5f, {0, 1}), {2, 1, 1}, 0, {0, 1.9f}, {0, -0.1f}, Rect::MinMax(-1, 0, 1, 2)},
        {"triangle", Collider2D::Polygon({{0, 0}, {2, 0}, {0, 2}}), {1, 1, 1}, 0, {0.5f, 0.5f}, {1.2f, 1.2f}, Rect::MinMax(0, 0, 2, 2)},
        {"triangle scaled", Collider2D::Polygon({{0, 0}, {1, 0}, {0, 1}}), {2, 2, 1}, 0, {0.9f, 0.9f}, {1.1f, 1.1f}, Rect::MinMax(0, 0, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({});
        Object& parent = scene->CreateObject("parent");
        parent.SetPosition({5, 5});
        // The object shares its parent's position, so its local offset is zero and the scale and
        // rotation set below turn it in place around (5, 5).
        Object& o = Add("o", {5, 5}, std::nullopt, c.def, &parent);
        o.SetLocalScale(c.scale);
        o.SetLocalRotation(c.rotation);
        auto* col = o.GetComponent<Collider2D>();
        const Vector2 at{5, 5};
        EXPECT_TRUE(col->OverlapPoint(at + c.inside));
        EXPECT_FALSE(col->OverlapPoint(at + c.outside));
        // The collider's own test and the world's search are separate ways to the same answer, so
        // both are asked.
        EXPECT_EQ(world->OverlapPoint(at + c.inside), col);
        const Rect r = col->bounds();
        EXPECT_NEAR(r.xMin(), c.bounds.xMin() + 5, 1e-4f);
        EXPECT_NEAR(r.yMin(), c.bounds.yMin() + 5, 1e-4f);
        EXPECT_NEAR(r.xMax(), c.bounds.xMax() + 5, 1e-4f);
        EXPECT_NEAR(r.yMax(), c.bounds.yMax() + 5, 1e-4f);
    }
}

TEST_F(PhysicsFixture, EdgeChainsAreTwoSidedLinesWithoutArea) {
    // One chain of two edges: along the x axis from -2 to 0, then up the y axis to 2, with the
    // corner at the origin.
    Object& wall = Add("wall", {0, 0}, std::nullopt, Collider2D::Edge({{-2, 0}, {0, 0}, {0, 2}}));
    auto* col = wall.GetComponent<Collider2D>();
    std::vector<Collider2D*> found;
    EXPECT_FALSE(col->OverlapPoint({-1, 0.5f}));
    // The centre is 0.2 from the line and the radius 0.3, so the circle reaches it; the last query
    // below is 1 away from both edges and finds nothing.
    EXPECT_EQ(world->OverlapCircleAll({-1, 0.2f}, 0.3f, found), 1u);
    EXPECT_EQ(world->OverlapCircleAll({0.2f, 1}, 0.3f, found), 1u);
    EXPECT_EQ(world->OverlapCircleAll({0, 0}, 0.1f, found), 1u) << "one collider even where two edges meet";
    EXPECT_EQ(world->OverlapCircleAll({-1, 1}, 0.3f, found), 0u);
    // Balls fall onto it from either side.
    for (float y : {3.f, -3.f}) {
        Object& ball = Add("ball", {-1, y}, Type::Dynamic, Collider2D::Circle(0.25f));
        // A negative scale turns gravity round, so the lower ball rises to the line. Either ball
        // comes to rest one radius, 0.25, away from it, and the first stays on its own side, out
        // of the second one's way.
        ball.GetComponent<Rigidbody2D>()->SetGravityScale(y > 0 ? 1.f : -1.f);
        Tick(100);
        EXPECT_NEAR(std::fabs(ball.position().y), 0.25f, 0.02f);
    }
}

TEST_F(PhysicsFixture, QueriesSkipHiddenAndDestroyedObjects) {
    Object& near = Add("near", {2, 0}, std::nullopt, Collider2D::Box({1, 1}));
    Object& far = Add("far", {5, 0}, Type::Kinematic, Trigger(Collider2D::Circle(0.5f)));
    Object& hidden = Add("hidden", {3.5f, 0}, std::nullopt, Collider2D::Box({1, 1}));
    hidden.SetActive(false);
    auto* nearC = near.GetComponent<Collider2D>();
    auto* farC = far.GetComponent<Collider2D>();
    std::vector<Collider2D*> found;

    // The direction has length 2 on purpose: the distance must still come back in world units. The
    // near box spans x from 1.5 to 2.5, so the hit is at 1.5 and not at 0.75.
    auto hit = world->Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, nearC);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-4f);
    // The near face is at 1.5, so a ray of length 1.4 ends just short of it.
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 1.4f).has_value());
    hit = world->Raycast({3.5f, 0}, {1, 0}, 10);  // starts inside the hidden box: passes through it
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, farC);

    // The box covers x from 1.5 to 5.5 and so all three objects; the hidden one is left out and
    // the trigger counts. The two smaller queries below touch the hidden box alone and find
    // nothing.
    EXPECT_EQ(world->OverlapBoxAll({3.5f, 0}, {4, 1}, 0, found), 2u);
    EXPECT_EQ(world->OverlapCircleAll({3.5f, 0}, 0.4f, found), 0u);
    EXPECT_EQ(world->OverlapBoxAll({3.5f, 0}, {0.2f, 0.2f}, 45, found), 0u);

    near.Destroy();  // pending until the frame ends, but no longer found
    EXPECT_EQ(world->OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(world->Raycast({0, 0}, {1, 0}, 10)->collider, farC);
    EXPECT_EQ(world->OverlapBoxAll({3.5f, 0}, {4, 1}, 0, found), 1u);
    EXPECT_EQ(found.at(0), farC);
}

// Game code moves objects by setting their transforms; a query in the same frame already sees it.
TEST_F(PhysicsFixture, TeleportedCollidersAreFoundAtTheirNewPlaceInTheSameFrame) {
    struct Case {
        const char* name;
        std::optional<Type> body;
        bool moveParent;
    };
    const Case cases[] = {
        {"kinematic trigger", Type::Kinematic, false},
        {"collider without rigidbody", std::nullopt, false},
        {"child of a moved parent", Type::Kinematic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({});
        Object& parent = scene->CreateObject("parent");
        Object& piece = Add("piece", {0, 0}, c.body, Trigger(Collider2D::Box({1, 1})), &parent);
        auto* col = piece.GetComponent<Collider2D>();
        // Lets the body settle at the origin first, so that the move in the next frame is a real
        // change of place.
        Tick();
        Collider2D* atNew = nullptr;
        // Both results start out as the wrong answer, so the test also fails if the mover's Update
        // never runs.
        Collider2D* atOld = col;
        // The lambda captures the locals by reference; that holds because the Tick that runs it
        // comes while they are still in scope.
        scene->CreateObject("mover").AddComponent<OnUpdate>([&] {
            (c.moveParent ? parent : piece).SetPosition({7, 3});
            atNew = world->OverlapPoint({7, 3});
            atOld = world->OverlapPoint({0, 0});
        });
        Tick();
        EXPECT_EQ(atNew, col);
        EXPECT_EQ(atOld, nullptr);
    }
}

TEST_F(PhysicsFixture, IsTouchingAnswersForPairsBox2DNeverCollides) {
    // Box2D makes no contacts between two kinematic bodies, so the answer has to come from the
    // shapes themselves. The circle ends at x = 0.5 and the box begins at 0.9 - 0.5 = 0.4, an
    // overlap; moved to 1.2 the box begins at 0.7, clear of it. No Tick runs in between, and a
    // collider never touches itself.
    Object& a = Add("a", {0, 0}, Type::Kinematic, Collider2D::Circle(0.5f));
    Object& b = Add("b", {0.9f, 0}, Type::Kinematic, Collider2D::Box({1, 1}));
    auto* ac = a.GetComponent<Collider2D>();
    auto* bc = b.GetComponent<Collider2D>();
    EXPECT_TRUE(world->IsTouching(*ac, *bc));
    b.SetPosition({1.2f, 0});
    EXPECT_FALSE(world->IsTouching(*ac, *bc));
    EXPECT_FALSE(world->IsTouching(*ac, *ac));
}

TEST_F(PhysicsFixture, BadShapesAndQueriesAreLoggedAndHarmless) {
    struct Case {
        const char* name;
        Collider2DDef def;
        const char* logged;
        bool solid;  // whether a usable shape still results
    };
    Collider2DDef negativeDensity = Collider2D::Box({1, 1});
    negativeDensity.density = -2;
    // Shapes that can be repaired stay solid, the others yield nothing to hit. The concave outline
    // becomes its hull, a square from -1 to 1. Ten points are more than the eight Box2D allows in
    // a polygon, so that one becomes its bounding box.
    const Case cases[] = {
        {"flat box", Collider2D::Box({0, 1}), "positive size", false},
        {"circle without radius", Collider2D::Circle(NAN), "positive radius", false},
        {"polygon of two points", Collider2D::Polygon({{0, 0}, {1, 0}}), "at least 3 points", false},
        {"collinear polygon", Collider2D::Polygon({{0, 0}, {1, 0}, {2, 0}}), "do not enclose", false},
        {"concave polygon", Collider2D::Polygon({{-1, -1}, {1, -1}, {0, -0.5f}, {1, 1}, {-1, 1}}), "convex hull", true},
        {"polygon of ten points",
         Collider2D::Polygon({{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-0.5f, -1}, {0.5f, 1}}),
         "bounding box", true},
        {"edge of one point", Collider2D::Edge({{0, 0}}), "at least 2 points", false},
        {"negative density", negativeDensity, "not negative", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({});
        // Drops earlier messages, so that the warning found below comes from this case's shape.
        Log::ClearCaptured();
        Object& o = Add("o", {0, 0}, Type::Dynamic, c.def);
        EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Warning));
        Tick(2);
        // The body is weightless and stays at the origin, so (0.1, 0.1) is inside each shape that
        // was kept or repaired.
        EXPECT_EQ(o.GetComponent<Collider2D>()->OverlapPoint({0.1f, 0.1f}), c.solid);
        EXPECT_TRUE(std::isfinite(o.position().y));
    }

    Log::ClearCaptured();
    // Starts with an entry in it, so that the check for emptiness proves a refused query still
    // clears the caller's list.
    std::vector<Collider2D*> found{nullptr};
    EXPECT_FALSE(world->Raycast({0, 0}, {0, 0}, 5).has_value());
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, NAN).has_value());
    EXPECT_EQ(world->OverlapCircleAll({0, 0}, -1, found), 0u);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(world->OverlapPoint({NAN, 0}), nullptr);
    world->SetGravity({0, INFINITY});
    // A gravity that is not finite is refused and the former value stays in force.
    EXPECT_EQ(world->gravity().y, -9.81f);
    EXPECT_TRUE(Log::Contains("radius", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("gravity", LogLevel::Warning));
}
