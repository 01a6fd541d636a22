// The field as a round is scheduled: jump buttons, runners and the camera framing.
#include <set>

#include "RunnersTestSupport.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "services/PlayersColors.h"
#include "support/QuietLog.h"

using namespace runners_test;

namespace {
// Compares red, green and blue within 1e-4 and leaves alpha out, so two colours that differ only
// in transparency count as the same.
void ExpectSameColor(Color a, Color b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
}

// The real scene with one runner shape taken out of its pool.
const bool fiveShapesRegistered = SceneRegistry::Add("TestRunnersFiveShapes", [](Scene& scene) {
    (*SceneRegistry::Find("GameRunners"))(scene);
    // The real builder has to run first, since it creates the component and fills the pool. Taking
    // the last of six shapes leaves five, which is enough for two players but not for six.
    scene.FindComponent<GameRunners>()->prefabRunnersPool.pop_back();
});

// The real scene whose first runner shape has lost its collider.
const bool shapeWithoutColliderRegistered = SceneRegistry::Add("TestRunnersShapeWithoutCollider", [](Scene& scene) {
    (*SceneRegistry::Find("GameRunners"))(scene);
    auto& game = *scene.FindComponent<GameRunners>();
    Object& ghost = scene.CreateTemplate("PrefabRunner_ghost");
    ghost.AddComponent<SpriteRenderer>().sprite = game.prefabRunnersPool[0]->GetComponent<SpriteRenderer>()->sprite;
    ghost.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    game.prefabRunnersPool[0] = &ghost;
});
} // namespace

TEST(RunnersField, EachPlayerGetsAJumpButtonInTheirColourWhereTheLayoutPutsIt) {
    // Row n - 1 holds the positions for n players, in player order. The first three buttons share
    // the bottom row at z = 1; players four to six go into a column at x = 0.9 and z = 0. That
    // column is respaced with the count: the fifth button is at y = 0.3 with five players, but at
    // 0.75 with six, where the sixth takes y = 0.
    const std::vector<std::vector<Vector3>> layouts{
        {{0, -1.2f, 1}},
        {{-0.9f, -1.2f, 1}, {0.9f, -1.2f, 1}},
        {{-0.9f, -1.2f, 1}, {0, -1.2f, 1}, {0.9f, -1.2f, 1}},
        {{-0.9f, -1.2f, 1}, {0, -1.2f, 1}, {0.9f, -1.2f, 1}, {0.9f, 1.5f, 0}},
        {{-0.9f, -1.2f, 1}, {0, -1.2f, 1}, {0.9f, -1.2f, 1}, {0.9f, 1.5f, 0}, {0.9f, 0.3f, 0}},
        {{-0.9f, -1.2f, 1}, {0, -1.2f, 1}, {0.9f, -1.2f, 1}, {0.9f, 1.5f, 0}, {0.9f, 0.75f, 0}, {0.9f, 0, 0}},
    };
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        QuietLog quiet;
        const auto& expected = layouts[static_cast<size_t>(n - 1)];
        SceneHarness h({.numPlayers = n});
        h.Load("GameRunners");
        auto& g = h.Controller<GameRunners>();
        // The loop below indexes jumpButtons by the expected row, so a wrong size has to stop the
        // test here.
        ASSERT_EQ(g.jumpButtons.size(), expected.size());
        for (size_t p = 0; p < expected.size(); ++p) {
            const Vector3 at = g.jumpButtons[p]->object()->position();
            EXPECT_FLOAT_EQ(at.x, expected[p].x) << p;
            EXPECT_FLOAT_EQ(at.y, expected[p].y) << p;
            EXPECT_FLOAT_EQ(at.z, expected[p].z) << p;
            ExpectSameColor(g.jumpButtons[p]->color, PlayersColors::GetColorOfPlayer(static_cast<int>(p)),
                            "button " + std::to_string(p));
        }
        EXPECT_EQ(QuietLog::Count(LogLevel::Error), 0) << Log::Captured().front().text;
    }
}

// The counts 0 and 7 lie just outside the supported range of 1 to 6. The result still has one
// entry per requested player, so callers can index it. For 0 the list is empty and the position
// loop checks nothing, which leaves the size and the logged error as the whole check.
TEST(RunnersField, AnUnexpectedPlayerCountLeavesEveryButtonAtTheOrigin) {
    for (int n : {0, 7}) {
        QuietLog quiet;
        const auto positions = GameRunners::CalculateJumpButtonsPositons(n);
        EXPECT_EQ(positions.size(), static_cast<size_t>(n));
        for (Vector3 p : positions) EXPECT_EQ(p, Vector3(0, 0, 0));
        EXPECT_TRUE(Log::Contains("Unexpected number of players: " + std::to_string(n), LogLevel::Error));
    }
}

TEST(RunnersField, TheWholeFieldAndEveryButtonStayOnScreenAtAnyWindowShape) {
    // Two wide windows, a nearly square one and an upright one: a camera framed for height alone
    // would cut off the sides in 720x1280. Six players are used because that layout has the most
    // buttons.
    for (Vector2 screen : {Vector2{1280, 720}, Vector2{2400, 1080}, Vector2{1024, 768}, Vector2{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        SceneHarness h({.numPlayers = 6, .screenSize = screen});
        h.Load("GameRunners");
        auto& g = h.Controller<GameRunners>();
        // Half a pixel of slack on each side allows for rounding in the projection of points that
        // lie exactly on the screen's edge.
        auto onScreen = [&](Vector3 world) {
            const Vector2 s = h.WorldToScreen(world);
            return s.x >= -0.5f && s.x <= screen.x + 0.5f && s.y >= -0.5f && s.y <= screen.y + 0.5f;
        };
        // Obstacles enter at x = 2 and leave at x = -2, over the ground and up to a high jump.
        for (float x : {-2.f, 2.f})
            for (float y : {Y(g.ground), 1.f}) EXPECT_TRUE(onScreen({x, y, 0})) << x << "," << y;
        // Two opposite corners of the bounds are enough for an upright rectangle: if both are on
        // screen, the other two share their x and y values and are as well.
        for (const SpriteRenderer* b : g.jumpButtons) {
            const Rect r = b->bounds();
            EXPECT_TRUE(onScreen({r.xMin(), r.yMin(), 0}) && onScreen({r.xMax(), r.yMax(), 0})) << b->object()->name();
        }
    }
}

TEST(RunnersField, ObstaclesComeAndGoBehindTheSideWallsWhileEveryRunnerStandsInTheOpen) {
    for (int n : {1, 6}) {
        SCOPED_TRACE(n);
        SceneHarness h({.numPlayers = n, .screenSize = {2400, 1080}});
        auto& g = StartRound(h, Hover);
        const SpriteRenderer* walls[] = {h.Find("GroundWallLeft")->GetComponent<SpriteRenderer>(),
                                         h.Find("GroundWallRight")->GetComponent<SpriteRenderer>()};
        // Hidden means that the wall is drawn later and its bounds contain the sprite's
        // completely. An equal sortingOrder does not count, as the drawing order would then not be
        // settled by it.
        auto hiddenBy = [](const SpriteRenderer* wall, const SpriteRenderer* s) {
            const Rect w = wall->bounds(), r = s->bounds();
            return wall->sortingOrder > s->sortingOrder && r.xMin() >= w.xMin() && r.xMax() <= w.xMax() &&
                   r.yMin() >= w.yMin() && r.yMax() <= w.yMax();
        };
        const auto* obstacle = g.obstacles[0]->object()->GetComponent<SpriteRenderer>();
        ASSERT_EQ(X(g.obstacles[0]), 2.f);  // just entered
        EXPECT_TRUE(hiddenBy(walls[1], obstacle));
        // No step follows this move, so the obstacle is examined just past the exit at x = -2,
        // before the game can place it back in the ring.
        MoveTo(g.obstacles[0], -2.001f, Y(g.obstacles[0]));  // about to leave
        EXPECT_TRUE(hiddenBy(walls[0], obstacle));
        for (const Collider2D* r : g.runners)
            for (const SpriteRenderer* wall : walls)
                EXPECT_FALSE(wall->bounds().Overlaps(r->object()->GetComponent<SpriteRenderer>()->bounds()));
    }
}

// The expected spacing is the smaller of 0.25 and 0.5 / (players - 1), where 0.5 is the room from
// -1 to -0.5. Three players need 2 * 0.25 = 0.5 and just fit; four get 0.5 / 3 = 1/6 and six get
// 0.5 / 5 = 0.1. A single runner stands at -1, so its spacing of 0 has no effect.
TEST(RunnersField, RunnersStandInARowWithDistinctShapesInTheirPlayersColours) {
    // With leftmost -1, rightmost -0.5 and 0.25 wanted, the spacing shrinks once 0.25 no longer fits.
    struct Case { int players; float spacing; };
    for (Case c : {Case{1, 0}, Case{2, 0.25f}, Case{3, 0.25f}, Case{4, 1 / 6.f}, Case{5, 1 / 8.f}, Case{6, 0.1f}}) {
        SCOPED_TRACE(c.players);
        SceneHarness h({.numPlayers = c.players});
        h.Load("GameRunners");
        auto& g = h.Controller<GameRunners>();
        g.leftmostRunnerXPos = -1;
        g.desiredDistanceBtwRunners = 0.25f;
        g.maxRightmostRunnerXPos = -0.5f;
        // Loading has already placed runners with the scene's own settings. Preparing the round
        // again places them by the three values set above.
        g.PrepareToStartNewRound();
        h.Step(30);  // frozen: nobody falls while the start dialog is up
        ASSERT_EQ(g.runners.size(), static_cast<size_t>(c.players));
        // Shapes are told apart by the address of their bitmap, so two runners with the same
        // bitmap add only one entry and the size falls short of the number of runners.
        std::set<const Bitmap*> shapes;
        for (size_t p = 0; p < g.runners.size(); ++p) {
            const Collider2D* r = g.runners[p];
            ASSERT_NE(r, nullptr);
            EXPECT_NEAR(X(r), -1 + static_cast<float>(p) * c.spacing, 1e-5f) << p;
            EXPECT_EQ(Y(r), 0.f) << p;
            EXPECT_TRUE(r->isTrigger());
            const auto* sprite = r->object()->GetComponent<SpriteRenderer>();
            ExpectSameColor(sprite->color, PlayersColors::GetColorOfPlayer(static_cast<int>(p)), "runner");
            shapes.insert(sprite->sprite->bitmap.get());
        }
        EXPECT_EQ(shapes.size(), g.runners.size());
    }
}

TEST(RunnersField, TooFewRunnerShapesAreReportedAndTheSceneStillRuns) {
    struct Case { int players; bool runnersMade; };
    // Both cases log the short pool, but only the second runs out: two distinct shapes can be
    // drawn from five, six cannot. Then no runner at all is made, rather than five of six.
    for (Case c : {Case{2, true}, Case{6, false}}) {
        SCOPED_TRACE(c.players);
        QuietLog quiet;
        SceneHarness h({.numPlayers = c.players});
        h.Load("TestRunnersFiveShapes");
        EXPECT_TRUE(h.Logged("prefabRunnersPool.Length=5!, must be at least 6", LogLevel::Error));
        auto& g = h.Controller<GameRunners>();
        const bool any = std::any_of(g.runners.begin(), g.runners.end(), [](auto* r) { return r != nullptr; });
        EXPECT_EQ(any, c.runnersMade);
        // Starting and stepping with a list that holds no live runner shows that the round neither
        // fails on the gaps nor ends at once.
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.Step(30);
        EXPECT_EQ(g.GetGameState(), RUNNING);
        if (!c.runnersMade) {
            EXPECT_TRUE(h.Logged("subsetSize=6 but sourceSet only has 5 elements!", LogLevel::Error));
        }
    }
}

TEST(RunnersField, ARunnerShapeWithoutAColliderIsReportedAndLeavesNothingBehind) {
    QuietLog quiet;
    SceneHarness h({.numPlayers = 6});  // six of six shapes: player 1 always gets the broken one
    h.Load("TestRunnersShapeWithoutCollider");
    auto& g = h.Controller<GameRunners>();
    EXPECT_TRUE(h.Logged("Runner template PrefabRunner_ghost has no Collider2D", LogLevel::Error));
    // Preparing is repeated because a half-built runner left behind each time would add up. The
    // broken template carries a Rigidbody2D of its own, so a single leftover would already raise
    // the count from 5 to 6.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        h.Step();
        EXPECT_EQ(g.runners[0], nullptr);
        EXPECT_EQ(h.scene().FindComponents<Rigidbody2D>().size(), 5u);  // the other players' runners
        g.PrepareToStartNewRound();
    }
}
