// Rounds of Tap tiles through the real scene: scores per colour, the one-player deadline and wrong
// touches, and a band whose position follows the game clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTapTiles.h"
#include "framework/Assets.h"
#include "framework/GUITheme.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
// The owner value of a blank tile.
constexpr int kNone = GameTapTiles::NO_OWNER;

// Scenes whose settings a scene author could have got wrong, each with the warning it deserves.
struct BrokenSetting {
    const char* scene;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*tweak)(GameTapTiles&);
    const char* warning;
};
const BrokenSetting kBroken[] = {
    {"TapTilesNoColumns", [](GameTapTiles& g) { g.columns = 0; }, "Setting columns to 6"},
    {"TapTilesTwoRows", [](GameTapTiles& g) { g.rows = 2; }, "Setting rows to 14"},
    {"TapTilesOverfull", [](GameTapTiles& g) { g.shareOfColoredTiles = 1.5f; }, "Setting shareOfColoredTiles to 0.75"},
    {"TapTilesBackwards", [](GameTapTiles& g) { g.initialBandSpeed = -1; }, "Setting initialBandSpeed to 1"},
};
// Adds the scenes during static initialisation. Add stands to the left of &&, so one refusal does
// not skip the rest.
const bool registered = [] {
    bool ok = true;
    for (const BrokenSetting& b : kBroken)
        ok = SceneRegistry::Add(b.scene, [tweak = b.tweak](Scene& scene) {
                 (*SceneRegistry::Find("GameTapTiles"))(scene);
                 // Must follow the builder, which creates the component being changed.
                 tweak(*scene.FindComponent<GameTapTiles>());
             }) && ok;
    return ok;
}();

// Looks at the clips heard since the list was last cleared.
bool Played(const SceneHarness& h, const std::string& clip) {
    for (const auto& s : h.Sounds())
        if (s == clip) return true;
    return false;
}

// Asks the assets at the moment of the call, so the tests name no clip themselves.
std::string FailSound() { return Assets::Instance()->audioPlayerFail->name; }

// The first tile, rows from the top, columns left to right, whose owner satisfies `want`.
bool FindTile(const GameTapTiles& g, bool (*want)(int owner), int& row, int& column) {
    // Leaves out the rows near the curtains: with 14 rows it searches 1 to 11. When nothing
    // matches, row and column keep their old values, so callers must check the result.
    for (int r = 1; r < g.rows - 2; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (want(g.GetTileOwner(r, c))) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

// How long the band takes to run `distance` from a standing start: v0·t + a·t²/2 = distance.
float SecondsToRun(const GameTapTiles& g, float distance) {
    // Takes the positive root of the quadratic. With v = 1, a = 0.01 and a distance of 62.5, the
    // root is sqrt(1 + 1.25) = 1.5 and the time 0.5 / 0.01 = 50 s. The acceleration must not be 0.
    const float a = g.accelerateBandPerSecBy, v = g.initialBandSpeed;
    return (-v + std::sqrt(v * v + 2 * a * distance)) / a;
}
} // namespace

TEST(TapTiles, ATouchedTileScoresForItsColourWhoeverTouchedAndTurnsBlank) {
    SceneHarness h({.numPlayers = 2, .seed = 4});
    h.Load("GameTapTiles");
    auto& g = h.Controller<GameTapTiles>();
    EXPECT_TRUE(h.Errors().empty());
    ASSERT_TRUE(h.Press("ButtonStart"));
    struct Case { const char* what; bool (*want)(int); std::vector<int> scores; };
    // The cases share one round, so the expected scores add up from line to line. Seat 0 gains
    // from the second case whoever touched the tile, and the blank tile changes nothing.
    const Case cases[] = {
        {"player 2's tile", [](int o) { return o == 1; }, {0, 1}},
        {"player 1's tile", [](int o) { return o == 0; }, {1, 1}},
        {"a blank tile", [](int o) { return o == kNone; }, {1, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        int r = 0, c = 0;
        ASSERT_TRUE(FindTile(g, k.want, r, c));
        // Tiles are a third of a unit apart, so 0.15 is just inside the half pitch of about 0.167.
        // The position is asked for right before the tap because the band keeps moving.
        h.TapWorld(g.GetTileWorldPosition(r, c) + Vector3{0.15f, -0.15f, 0});  // near the corner of the pitch
        EXPECT_EQ(g.GetScores(), k.scores);
        EXPECT_EQ(g.GetTileOwner(r, c), kNone);
        // With two players a touch on a blank tile goes unpunished, unlike in the one-player game.
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
    // The tile turned blank shows the theme's blank colour.
    int r = 0, c = 0;
    ASSERT_TRUE(FindTile(g, [](int o) { return o == kNone; }, r, c));
    // The object's name is built from the same indices as the owner query, so both refer to one
    // tile.
    const Object* tile = h.Find("Tile" + std::to_string(r) + "_" + std::to_string(c));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->color, GUITheme::CurrentTheme().dialogColor);
}

TEST(TapTiles, TouchesBesideTheBandOrUnderItsCurtainsDoNothing) {
    // One player on purpose: a wrong touch would end such a round, so a round still running shows
    // that the touch was ignored altogether.
    SceneHarness h({.numPlayers = 1, .seed = 2});
    h.Load("GameTapTiles");
    auto& g = h.Controller<GameTapTiles>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const float top = g.GetTileWorldPosition(0, 0).y;  // row 0 waits under the top curtain
    // Two points beside the band, one under the top curtain and one under the bottom curtain.
    for (Vector3 at : {Vector3{1.15f, 0, 0}, Vector3{-1.15f, -1, 0}, Vector3{0, top, 0}, Vector3{0.3f, -2.03f, 0}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        h.ClearSounds();
        h.TapWorld(at);
        EXPECT_EQ(g.GetGameState(), RUNNING);
        EXPECT_FALSE(Played(h, FailSound()));
    }
}

TEST(TapTiles, AloneAWrongTouchEndsTheRoundWithTheFailSound) {
    SceneHarness h({.numPlayers = 1, .seed = 3});
    h.Load("GameTapTiles");
    auto& g = h.Controller<GameTapTiles>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    int r = 0, c = 0;
    ASSERT_TRUE(FindTile(g, [](int o) { return o == 0; }, r, c));
    // The first touch scores and blanks the tile, which makes the second touch on it a wrong one.
    h.TapWorld(g.GetTileWorldPosition(r, c));
    EXPECT_EQ(g.GetScores(), std::vector<int>{1});
    h.TapWorld(g.GetTileWorldPosition(r, c));  // now blank
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_TRUE(Played(h, FailSound()));
    EXPECT_EQ(g.curBandSpeed, 0);
    // The band stands still after the end and touches change nothing.
    const float offset = g.GetBandOffset();
    // Whole rows and the offset within a row together give the band's position, so both are kept.
    const long long rows = g.GetRowsScrolled();
    // Picks a coloured tile, which would have scored if the round were still running.
    ASSERT_TRUE(FindTile(g, [](int o) { return o == 0; }, r, c));
    h.TapWorld(g.GetTileWorldPosition(r, c));
    h.StepSeconds(1);
    EXPECT_EQ(g.GetScores(), std::vector<int>{1});
    EXPECT_EQ(g.GetBandOffset(), offset);
    EXPECT_EQ(g.GetRowsScrolled(), rows);
}

TEST(TapTiles, AloneTheStartIsSafeUntilTheFirstTileScrollsPastTheDeadline) {
    for (uint64_t seed : {1u, 8u, 21u}) {
        SCOPED_TRACE(seed);
        SceneHarness h({.numPlayers = 1, .seed = seed});
        h.Load("GameTapTiles");
        auto& g = h.Controller<GameTapTiles>();
        // The lower half of the band starts blank, so the player has time before a coloured tile
        // nears the line.
        for (int r = g.rows / 2; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) EXPECT_EQ(g.GetTileOwner(r, c), kNone) << r << "," << c;
        // The lowest coloured tile: the first to reach the line.
        float lowest = 1e9f;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c)
                if (g.GetTileOwner(r, c) == 0) lowest = std::min(lowest, g.GetTileWorldPosition(r, c).y);
        // Catches a layout without coloured tiles, for which the time computed next would mean
        // nothing.
        ASSERT_LT(lowest, 1e9f);
        const float due = SecondsToRun(g, lowest - g.GetDeadlineWorldY());
        EXPECT_GT(due, 1.0f);
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Stops 0.05 s before the computed moment and then goes 0.05 s beyond it, which leaves
        // room for rounding to whole frames.
        h.StepSeconds(due - 0.05f);
        EXPECT_EQ(g.GetGameState(), RUNNING);
        h.StepSeconds(0.1f);
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(g.GetScores(), std::vector<int>{0});
    }
}

TEST(TapTiles, TheBandFollowsTheGameClockAtAnyFrameRate) {
    // 50 s of play at 60 frames a second and at 24: the same distance, rows and tiles; then a minute.
    struct Run { float dt; long long rows = 0; float offset = 0, speed = 0; std::vector<int> owners; };
    // Only dt is given; the other members are filled in as each run is played.
    std::vector<Run> runs{{1.f / 60}, {1.f / 24}};
    for (Run& run : runs) {
        // Three players, because alone an untouched tile passing the deadline would end the round
        // early.
        SceneHarness h({.numPlayers = 3, .seed = 6});
        h.Load("GameTapTiles");
        auto& g = h.Controller<GameTapTiles>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        const auto play = [&](float seconds) {
            // Rounds instead of cutting off: 1/60 is not exact as a float, and a quotient slightly
            // below 3000 would lose a frame.
            const int frames = static_cast<int>(std::lround(seconds / run.dt));
            for (int i = 0; i < frames; ++i) h.engine().Tick(run.dt);
        };
        play(50);
        run.rows = g.GetRowsScrolled();
        run.offset = g.GetBandOffset();
        // Owners are noted at 50 s, before the last 10 s move the band on.
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) run.owners.push_back(g.GetTileOwner(r, c));
        play(10);
        run.speed = g.curBandSpeed;
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
    // From 1 unit a second, 0.01 faster each second: 62.5 units run in 50 s, 1.6 units a second at 60 s.
    for (const Run& run : runs) {
        // 50 s give 1*50 + 0.01*50*50/2 = 62.5 units, which is 187 rows of a third plus half a
        // row. Ending mid-row keeps small rounding errors from changing the row count.
        EXPECT_NEAR(static_cast<float>(run.rows) * (2.f / 6) + run.offset, 62.5f, 0.05f);
        EXPECT_NEAR(run.speed, 1.6f, 0.002f);
    }
    EXPECT_EQ(runs[0].rows, runs[1].rows);
    EXPECT_NEAR(runs[0].offset, runs[1].offset, 0.02f);
    // New tiles must depend on the rows scrolled and not on the number of frames, or the two runs
    // would differ.
    EXPECT_EQ(runs[0].owners, runs[1].owners);
}

TEST(TapTiles, UnusableSettingsAreCorrectedWithAWarningAndTheBandStillPlays) {
    for (const BrokenSetting& k : kBroken) {
        SCOPED_TRACE(k.scene);
        SceneHarness h({.numPlayers = 2, .seed = 5});
        h.Load(k.scene);
        EXPECT_TRUE(h.Logged(k.warning, LogLevel::Warning));
        auto& g = h.Controller<GameTapTiles>();
        // The size is checked in each scene, also where another setting was wrong, so a correction
        // must leave good values alone.
        EXPECT_EQ(g.columns, 6);
        EXPECT_EQ(g.rows, 14);
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.StepSeconds(2);
        // 2 s at 1 unit a second make about 6 rows; 5 leaves some slack.
        EXPECT_GE(g.GetRowsScrolled(), 5);
        EXPECT_LE(g.shareOfColoredTiles, 1);
    }
}
