#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

using namespace physics_test;
using Type = RigidbodyType2D;

// Settings made by the scene builder, before the body exists, are the ones the body starts with.
TEST_F(PhysicsFixture, BodiesMoveFromTheirBuilderSettingsAndTheirObjectsFollow) {
    struct Case {
        const char* name;
        Type type;
        float gravityScale;
        Vector2 velocity;
        float spin;  // degrees per second
        bool freezeRotation;
        Vector2 after1s;
        float rotationAfter1s;
    };
    // Box2D integrates velocity first: 50 steps under g fall g * dt^2 * (1 + ... + 50) = 5.003 m.
    const Case cases[] = {
        {"dynamic falls", Type::Dynamic, 1, {0, 0}, 0, false, {0, 10 - 5.003f}, 0},
        {"half gravity", Type::Dynamic, 0.5f, {0, 0}, 0, false, {0, 10 - 2.5015f}, 0},
        {"thrown without gravity", Type::Dynamic, 0, {2, -1}, 0, false, {2, 9}, 0},
        {"spinning", Type::Dynamic, 0, {0, 0}, 90, false, {0, 10}, 90},
        {"spin frozen", Type::Dynamic, 0, {0, 0}, 90, true, {0, 10}, 0},
        {"kinematic ignores gravity", Type::Kinematic, 1, {1, 1}, 0, false, {1, 11}, 0},
        {"static stays", Type::Static, 1, {3, 3}, 0, false, {0, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](Scene& s) {
            Object& o = s.CreateObject("body");
            o.SetPosition({0, 10, 2});
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.SetBodyType(c.type);
            rb.SetGravityScale(c.gravityScale);
            rb.SetVelocity(c.velocity);
            rb.SetAngularVelocity(c.spin);
            rb.SetAngularDrag(0);
            rb.SetFreezeRotation(c.freezeRotation);
            o.AddComponent<Collider2D>(Collider2D::Circle(0.5f));
        });
        Object& o = *scene->Find("body");
        Tick(50);
        EXPECT_NEAR(o.position().x, c.after1s.x, 0.01f);
        EXPECT_NEAR(o.position().y, c.after1s.y, 0.01f);
        EXPECT_EQ(o.position().z, 2.f);
        EXPECT_NEAR(o.rotation(), c.rotationAfter1s, 0.1f);
        const Vector2 p = o.GetComponent<Rigidbody2D>()->position();
        EXPECT_NEAR(p.x, o.position().x, 1e-5f);
        EXPECT_NEAR(p.y, o.position().y, 1e-5f);
    }
}

TEST_F(PhysicsFixture, InstantiatedCopiesHaveBodiesOfTheirOwnAndTemplatesNone) {
    Object& crate = scene->CreateTemplate("crate");
    crate.AddComponent<Rigidbody2D>().SetGravityScale(0);
    crate.AddComponent<Collider2D>(Collider2D::Box({2, 1}));
    Tick();
    EXPECT_EQ(world->OverlapPoint({0, 0}), nullptr);

    Object& a = scene->Instantiate(crate, {0, 0, 0});
    Object& b = scene->Instantiate(crate, {5, 0, 0});
    auto* ra = a.GetComponent<Rigidbody2D>();
    auto* rb = b.GetComponent<Rigidbody2D>();
    EXPECT_EQ(a.GetComponent<Collider2D>()->attachedRigidbody(), ra);
    EXPECT_NEAR(ra->mass(), 2.f, 1e-4f);
    EXPECT_EQ(crate.GetComponent<Rigidbody2D>()->mass(), 0.f);

    ra->SetVelocity({1, 0});
    Tick(50);
    EXPECT_NEAR(a.position().x, 1.f, 1e-3f);
    EXPECT_EQ(b.position().x, 5.f);
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    EXPECT_EQ(world->OverlapPoint({5, 0}), b.GetComponent<Collider2D>());

    a.Destroy();
    Tick();
    EXPECT_EQ(world->OverlapPoint({1, 0}), nullptr);
    EXPECT_EQ(world->OverlapPoint({5, 0}), b.GetComponent<Collider2D>());
}

TEST_F(PhysicsFixture, CollidersJoinTheBodyAboveThemAndLeaveItWhenMovedAway) {
    Object& ship = scene->CreateObject("ship");
    auto& rb = ship.AddComponent<Rigidbody2D>(Type::Dynamic);
    rb.SetGravityScale(0);
    ship.AddComponent<Collider2D>(Collider2D::Box({2, 1}));
    Object& pod = Add("pod", {3, 0}, std::nullopt, Collider2D::Circle(0.5f), &ship);
    auto* podC = pod.GetComponent<Collider2D>();
    EXPECT_EQ(podC->attachedRigidbody(), &rb);
    EXPECT_NEAR(rb.mass(), 2.f + 0.25f * 3.14159265f, 1e-3f);
    podC->SetDensity(4);
    EXPECT_NEAR(rb.mass(), 2.f + 0.25f * 3.14159265f * 4, 1e-3f);

    rb.SetVelocity({0, 2});
    Tick(50);
    EXPECT_NEAR(pod.position().y, 2.f, 1e-3f);
    EXPECT_EQ(world->OverlapPoint({3, 2}), podC);

    pod.SetParent(nullptr);  // leaves the ship and stays where it is
    Tick(50);
    EXPECT_EQ(podC->attachedRigidbody(), nullptr);
    EXPECT_NEAR(pod.position().y, 2.f, 1e-3f);
    EXPECT_EQ(world->OverlapPoint({3, 2}), podC);
    EXPECT_NEAR(rb.mass(), 2.f, 1e-3f);

    // A rigidbody added later takes over the colliders already on its object.
    pod.AddComponent<Rigidbody2D>().SetVelocity({0, -1});
    pod.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Tick(50);
    EXPECT_NEAR(pod.position().y, 1.f, 1e-3f);
    EXPECT_EQ(world->OverlapPoint({3, 1}), podC);
    EXPECT_EQ(world->OverlapPoint({3, 2.6f}), nullptr) << "its old static body is gone";
}

TEST_F(PhysicsFixture, MovePositionReachesTheTargetInOneStepAndKeepsTheVelocity) {
    // Short moves travel through the step; long ones exceed what Box2D moves in a step.
    for (Vector2 target : {Vector2{0.5f, 0.2f}, Vector2{3, -2}}) {
        for (Type type : {Type::Kinematic, Type::Dynamic}) {
            SCOPED_TRACE(target.x);
            Load({});
            Object& o = Add("body", {0, 0}, type);
            auto* rb = o.GetComponent<Rigidbody2D>();
            rb->SetVelocity({0, 1});
            rb->MovePosition(target);
            Tick();
            EXPECT_NEAR(o.position().x, target.x, 1e-4f);
            EXPECT_NEAR(o.position().y, target.y, 1e-4f);
            EXPECT_EQ(rb->velocity(), Vector2(0, 1));
        }
    }
}

TEST_F(PhysicsFixture, GravityChangeWakesRestingBodies) {
    Add("ground", {0, 0}, std::nullopt, Collider2D::Box({10, 1}));
    Object& ball = Add("ball", {0, 1}, Type::Dynamic, Collider2D::Circle(0.5f));
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(1);
    Tick(200);  // long enough for Box2D to put it to sleep
    const float rest = ball.position().y;
    world->SetGravity({0, 9.81f});
    Tick(10);
    EXPECT_GT(ball.position().y, rest + 0.1f);
}

// An object kept across a scene change leaves the old world with it and gets a body in the new one.
TEST_F(PhysicsFixture, PersistentObjectsGetBodiesInTheNextScene) {
    Object& ball = Add("ball", {0, 5}, Type::Dynamic, Collider2D::Circle(0.5f));
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(1);
    ball.DontDestroyOnLoad();
    Tick(5);
    ASSERT_TRUE(engine.LoadScene("PhysicsTestNext"));
    Scene* next = engine.activeScene();
    ASSERT_NE(next, scene);
    const float y0 = ball.position().y;
    Tick();
    EXPECT_LT(ball.GetComponent<Rigidbody2D>()->velocity().y, -1.f) << "keeps falling at the speed it had";
    Tick(9);
    EXPECT_LT(ball.position().y, y0 - 0.1f);
    auto& nextWorld = next->Extension<PhysicsWorld>();
    EXPECT_EQ(nextWorld.OverlapPoint(ball.position().xy()), ball.GetComponent<Collider2D>());
}

// A body left still long enough falls asleep (Box2D: 0.5 s under its sleep tolerances). Whatever
// then changes how it moves must wake it, or it hangs in the air until something touches it.
TEST_F(PhysicsFixture, ChangesToHowASleepingBodyMovesWakeIt) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody2D&)> change;
        bool expectFall;
    };
    const Case cases[] = {
        {"gravity scale given back", [](Rigidbody2D& rb) { rb.SetGravityScale(1); }, true},
        {"made dynamic from kinematic",
         [](Rigidbody2D& rb) {
             rb.SetBodyType(Type::Kinematic);
             rb.SetGravityScale(1);
             rb.SetBodyType(Type::Dynamic);
         },
         true},
        {"zero velocity set with gravity back",
         [](Rigidbody2D& rb) {
             rb.SetGravityScale(1);
             rb.SetVelocity({0, 0});
         },
         true},
        {"shown again after hiding",
         [](Rigidbody2D& rb) {
             rb.SetGravityScale(1);
             rb.object()->SetActive(false);
             rb.object()->SetActive(true);
         },
         true},
        {"nothing changed", [](Rigidbody2D&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](Scene& s) {
            Object& o = s.CreateObject("runner");
            o.SetPosition({0, 0, 0});
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.SetGravityScale(0);
            o.AddComponent<Collider2D>(Collider2D::Circle(0.1f));
        });
        Object& o = *scene->Find("runner");
        Tick(100);  // 2 s frozen: long past the time to sleep
        ASSERT_EQ(o.position().y, 0.f);
        c.change(*o.GetComponent<Rigidbody2D>());
        Tick(25);
        if (c.expectFall)
            EXPECT_LT(o.position().y, -0.5f);
        else
            EXPECT_EQ(o.position().y, 0.f);
    }
}

TEST_F(PhysicsFixture, AStillKinematicBodyOnAChildOfAMovingBodyRidesItWhicheverWasMadeFirst) {
    // A rider standing still on a moving carrier, as a jumper on its platform: made before the
    // carrier's body, and made after it (a body that changes its type is made anew).
    for (bool riderFirst : {true, false}) {
        SCOPED_TRACE(riderFirst);
        Load({});
        Object& carrier = scene->CreateObject("carrier");
        Object* rider = nullptr;
        if (riderFirst) rider = &Add("rider", {0, 0.5f}, Type::Kinematic, Collider2D::Box({0.2f, 0.2f}));
        carrier.AddComponent<Rigidbody2D>(Type::Kinematic).SetVelocity({1, -0.5f});
        carrier.AddComponent<Collider2D>(Collider2D::Box({1, 0.2f}));
        if (!riderFirst) rider = &Add("rider", {0, 0.5f}, Type::Kinematic, Collider2D::Box({0.2f, 0.2f}));
        rider->SetParent(&carrier);
        Tick(50);
        EXPECT_NEAR(carrier.position().x, 1, 1e-4f);
        EXPECT_NEAR(rider->position().x, 1, 1e-4f);
        EXPECT_NEAR(rider->position().y - carrier.position().y, 0.5f, 1e-4f);
    }
}

// A window may sleep only while no body moves: a moving body keeps the world awake, one that came to
// rest lets it sleep, static bodies never count.
TEST_F(PhysicsFixture, TheWorldIsStillOnlyWhileNoBodyMoves) {
    Add("wall", {0, -5}, RigidbodyType2D::Static);
    Tick(2);
    EXPECT_TRUE(world->IsStill()) << "static bodies only";
    Object& ball = Add("ball", {0, 0}, RigidbodyType2D::Dynamic);
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    Tick();
    EXPECT_FALSE(world->IsStill());
    EXPECT_EQ(engine.StillSeconds(), 0.f);
    rb->SetVelocity({0, 0});
    Tick(200);  // Box2D puts a body at rest to sleep after half a second
    EXPECT_TRUE(world->IsStill());
}

// Box2D drops the bounce of contacts slower than its threshold; a slow elastic ball must still come back.
TEST_F(PhysicsFixture, ASlowElasticBallBouncesOnlyBelowItsOwnThreshold) {
    struct Case {
        const char* name;
        float threshold;
        bool bouncesBack;
    };
    const Case cases[] = {{"default threshold: stops dead", 1, false}, {"threshold 0: bounces", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({});
        Collider2DDef wallDef = Collider2D::Box({0.2f, 2});
        wallDef.bounciness = 1;
        wallDef.friction = 0;
        Add("wall", {1, 0}, std::nullopt, wallDef);
        Collider2DDef ballDef = Collider2D::Circle(0.1f);
        ballDef.bounciness = 1;
        ballDef.friction = 0;
        ballDef.bounceSpeedThreshold = c.threshold;
        Object& ball = Add("ball", {0, 0}, Type::Dynamic, ballDef);
        ball.GetComponent<Rigidbody2D>()->SetVelocity({0.5f, 0});
        Tick(150);
        const float vx = ball.GetComponent<Rigidbody2D>()->velocity().x;
        if (c.bouncesBack) EXPECT_NEAR(vx, -0.5f, 0.01f);
        else EXPECT_NEAR(vx, 0.f, 0.01f);
    }
}
