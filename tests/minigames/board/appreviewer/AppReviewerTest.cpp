/*
 * Plays the GameAppReviewer scene through taps and stepped time, checking where icons land, how
 * touches and waiting change the scores, and how the single-player time limit shrinks. Variants of
 * the scene are registered under their own names during static initialisation, and a test picks
 * one by name, loads it, presses ButtonStart and then touches icons. The variants that get played
 * set the chance of a good app to zero, so a good one appears only when a test asks for it through
 * ShowAppForTest. That keeps scores and timings predictable whatever the seed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameAppReviewer.h"
#include "platform/core/SceneRegistry.h"
#include "support/QuietLog.h"
#include "support/SceneHarness.h"

namespace {
// Builds the base scene first, because the tweak edits fields of the component which that build
// creates. Both lookups are dereferenced unchecked, so the base scene must be registered under
// exactly this name by the time a variant is loaded.
void BuildVariant(Scene& scene, const std::function<void(GameAppReviewer&)>& tweak) {
    (*SceneRegistry::Find("GameAppReviewer"))(scene);
    tweak(*scene.FindComponent<GameAppReviewer>());
}

bool Register(const char* name, std::function<void(GameAppReviewer&)> tweak) {
    // The tweak is captured by value because the builder runs at load time, long after Register
    // has returned.
    return SceneRegistry::Add(name, [tweak](Scene& s) { BuildVariant(s, tweak); });
}

// The initialiser exists for its side effect of registering the scenes. The && chain stops at the
// first Register that returns false, so the variants after it would then be unknown to the tests.
const bool registered =
    Register("AppReviewerNoGoodApps", [](GameAppReviewer& g) { g.probabilityOfGoodApp = 0; }) &&
    Register("AppReviewerTwoByTwo", [](GameAppReviewer& g) { g.rows = g.columns = 2; g.probabilityOfGoodApp = 0; }) &&
    Register("AppReviewerOneBySix", [](GameAppReviewer& g) { g.rows = 1; g.columns = 6; g.probabilityOfGoodApp = 0; }) &&
    Register("AppReviewerOneBySeven", [](GameAppReviewer& g) { g.rows = 1; g.columns = 7; g.probabilityOfGoodApp = 0; }) &&
    Register("AppReviewerSingleCell", [](GameAppReviewer& g) { g.rows = g.columns = 1; g.probabilityOfGoodApp = 0; }) &&
    Register("AppReviewerQuickFloor", [](GameAppReviewer& g) {
        g.probabilityOfGoodApp = 0;
        // Large enough to reach the lower bound of the limit in four touches instead of well over
        // a hundred.
        g.timer.shortenTurnDurationLimitBySecPerTurn = 0.5f;
    }) &&
    Register("AppReviewerNoGoodImages", [](GameAppReviewer& g) { g.spritesGoodAppsPool.clear(); });

// The part of the message that does not depend on sizes or player count. It is used to prove the
// error absent, so it must keep matching the full texts in the test below, or that check would
// pass for nothing.
const char* const kFieldTooSmall = "which isn't big enough to house an object per player";

class AppReviewer : public testing::Test {
protected:
    QuietLog quiet;
};

// The player argument selects whose icon is tapped. The cell is read anew on each call, so
// repeated calls follow the icon as it moves.
void TouchApp(SceneHarness& h, const GameAppReviewer& g, int player) {
    const auto& app = g.GetApps()[static_cast<size_t>(player)];
    h.TapWorld(g.TileCenter(app.row, app.column) + Vector3{0.06f, -0.05f, 0});  // off-centre, still its cell
}

// Compares each pair once. Two icons may share a row or a column, but not both.
void ExpectAppsOnDistinctCells(const GameAppReviewer& g) {
    const auto& apps = g.GetApps();
    for (size_t i = 0; i < apps.size(); ++i) {
        EXPECT_GE(apps[i].row, 0);
        for (size_t j = i + 1; j < apps.size(); ++j)
            EXPECT_FALSE(apps[i].row == apps[j].row && apps[i].column == apps[j].column) << i << " and " << j;
    }
}
} // namespace

TEST_F(AppReviewer, AFieldNeedsMoreCellsThanPlayers) {
    struct Case {
        const char* scene;
        int players;
        int rows, columns;
        const char* error;  // none when the field is left as it is
    };
    const char* const twoByTwo = "Field size is (2,2) which isn't big enough to house an object per player for 6 "
                                 "players. Setting field size to (6,6)";
    // Exactly as many cells as players: no icon could ever move.
    const char* const oneBySix = "Field size is (1,6) which isn't big enough to house an object per player for 6 "
                                 "players. Setting field size to (6,6)";
    const char* const single = "Field size is (1,1) which isn't big enough to house an object per player for 1 "
                               "players. Setting field size to (2,2)";
    // The field is kept only if rows times columns exceeds the player count: 1x7 holds six players
    // and 1x6 holds five, each with a single spare cell, while 1x6 with six players is replaced.
    // In those tight fields a touched icon has just one cell to go to.
    for (const Case& k : {Case{"AppReviewerTwoByTwo", 6, 6, 6, twoByTwo}, Case{"AppReviewerOneBySix", 6, 6, 6, oneBySix},
                          Case{"AppReviewerOneBySeven", 6, 1, 7, nullptr}, Case{"AppReviewerSingleCell", 1, 2, 2, single},
                          Case{"AppReviewerOneBySix", 5, 1, 6, nullptr}}) {
        SCOPED_TRACE(testing::Message() << k.scene << ", " << k.players << " players");
        SceneHarness h({.numPlayers = k.players});
        h.Load(k.scene);
        auto& g = h.Controller<GameAppReviewer>();
        EXPECT_EQ(g.rows, k.rows);
        EXPECT_EQ(g.columns, k.columns);
        if (k.error) EXPECT_TRUE(h.Logged(k.error, LogLevel::Error));
        else EXPECT_FALSE(h.Logged(kFieldTooSmall, LogLevel::Error));
        // Every icon can always move: each touch puts it on a free cell, never failing to place it.
        ASSERT_TRUE(h.Press("ButtonStart"));
        ExpectAppsOnDistinctCells(g);
        for (int touch = 0; touch < 12; ++touch) {
            const int p = touch % k.players;
            // A copy, since the touch changes the entry that is compared with it afterwards.
            const auto before = g.GetApps()[static_cast<size_t>(p)];
            TouchApp(h, g, p);
            const auto& after = g.GetApps()[static_cast<size_t>(p)];
            EXPECT_FALSE(after.row == before.row && after.column == before.column) << "touch " << touch;
            ExpectAppsOnDistinctCells(g);
        }
        EXPECT_FALSE(h.Logged("Failed to a new empty tile"));
        // The sum is checked because twelve touches do not always divide evenly: with five
        // players, two of them get three points and the others two.
        int total = 0;
        for (int s : g.GetScores()) total += s;
        EXPECT_EQ(total, 12);
    }
}

TEST_F(AppReviewer, ANewAppNeverLandsOnTheCellItLeftNorOnAnotherIcon) {
    SceneHarness h({.numPlayers = 6, .seed = 4});
    h.Load("AppReviewerNoGoodApps");
    auto& g = h.Controller<GameAppReviewer>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    for (int touch = 0; touch < 60; ++touch) {
        // Visits the players in the order 0, 5, 4, 3, 2, 1 and round again. As 5 and 6 share no
        // factor, each comes up once in six touches, hence ten points apiece after sixty.
        const int p = (touch * 5) % 6;
        const auto before = g.GetApps()[static_cast<size_t>(p)];
        TouchApp(h, g, p);  // whoever touches, the point goes to the icon's owner
        const auto& after = g.GetApps()[static_cast<size_t>(p)];
        ASSERT_FALSE(after.row == before.row && after.column == before.column) << "touch " << touch;
        ExpectAppsOnDistinctCells(g);
    }
    EXPECT_EQ(g.GetScores(), (std::vector<int>{10, 10, 10, 10, 10, 10}));
}

TEST_F(AppReviewer, AGoodAppLeftAloneScoresByItselfAndTouchingOneCostsTenNeverBelowZero) {
    SceneHarness h({.numPlayers = 2, .seed = 6});
    h.Load("AppReviewerNoGoodApps");
    auto& g = h.Controller<GameAppReviewer>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Three points are fewer than the penalty of ten, so the later touch on a good app would give
    // -7 without the lower bound at zero.
    for (int i = 0; i < 3; ++i) TouchApp(h, g, 1);
    ASSERT_EQ(g.GetScores(), (std::vector<int>{0, 3}));

    g.ShowAppForTest(0, true);
    const auto shown = g.GetApps()[0];
    // The two steps bracket the one second after which a good app is accepted: nothing has
    // happened at 0.95 s, and the point is there at 1.05 s.
    h.StepSeconds(0.95f);
    EXPECT_EQ(g.GetScores()[0], 0);
    EXPECT_FALSE(g.IsSubmittedAppOfPlayerBad(0));
    h.StepSeconds(0.1f);
    EXPECT_EQ(g.GetScores()[0], 1);
    EXPECT_TRUE(g.IsSubmittedAppOfPlayerBad(0));  // replaced by a new app, elsewhere
    EXPECT_FALSE(g.GetApps()[0].row == shown.row && g.GetApps()[0].column == shown.column);

    g.ShowAppForTest(1, true);
    const auto touched = g.GetApps()[1];
    // Drops the sounds of the earlier touches, so the buzz found below must come from this one.
    h.ClearSounds();
    TouchApp(h, g, 1);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
    EXPECT_TRUE(g.IsSubmittedAppOfPlayerBad(1));
    EXPECT_FALSE(g.GetApps()[1].row == touched.row && g.GetApps()[1].column == touched.column);
    bool buzzed = false;
    for (const auto& s : h.Sounds()) buzzed = buzzed || s == "appreviewer_good_rejected";
    EXPECT_TRUE(buzzed);
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST_F(AppReviewer, OnePlayerHasTheFullLimitForTheFirstAppAndAShorterOneForEachNext) {
    SceneHarness h({.numPlayers = 1, .seed = 2});
    h.Load("AppReviewerNoGoodApps");
    auto& g = h.Controller<GameAppReviewer>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_TRUE(g.timer.IsBarShown());
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 2.f);
    // Each wait of 1.9 s stays just inside the current limit, which goes from 2.00 through 1.99
    // and 1.98 to 1.97. The round survives four such waits only because each touch restarts the
    // clock.
    h.StepSeconds(1.9f);
    for (int touch = 1; touch <= 3; ++touch) {
        TouchApp(h, g, 0);
        EXPECT_NEAR(g.timer.turnDurationLimitSec, 2.f - 0.01f * static_cast<float>(touch), 1e-5f);
        h.StepSeconds(1.9f);
    }
    EXPECT_EQ(g.GetGameState(), RUNNING);
    EXPECT_EQ(g.GetScores()[0], 3);
    h.StepSeconds(0.1f);  // 2.0 s since the last app: past its 1.97 s
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(g.timer.IsBarShown());
    TouchApp(h, g, 0);
    EXPECT_EQ(g.GetScores()[0], 3);
}

TEST_F(AppReviewer, OnePlayerLimitStopsAtItsFloor) {
    SceneHarness h({.numPlayers = 1});
    h.Load("AppReviewerQuickFloor");
    auto& g = h.Controller<GameAppReviewer>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Starting from 2 s, three touches take off 0.5 s each. The fourth would leave 0, so the limit
    // stops at 0.3 and the fifth touch leaves it there.
    for (float limit : {1.5f, 1.0f, 0.5f, 0.3f, 0.3f}) {
        TouchApp(h, g, 0);
        EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, limit);
    }
    // Brackets the 0.3 s floor: still running after 0.25 s, over after 0.35 s.
    h.StepSeconds(0.25f);
    EXPECT_EQ(g.GetGameState(), RUNNING);
    h.StepSeconds(0.1f);
    EXPECT_EQ(g.GetGameState(), ENDED);
}

TEST_F(AppReviewer, OnePlayerTimerRestsWhileAGoodAppIsShownAndTouchingOneEndsTheRound) {
    SceneHarness h({.numPlayers = 1, .seed = 3});
    h.Load("AppReviewerNoGoodApps");
    auto& g = h.Controller<GameAppReviewer>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(1.5f);
    g.ShowAppForTest(0, true);
    h.StepSeconds(0.9f);  // 2.4 s since the app came: a bad one would have ended the round
    EXPECT_EQ(g.GetGameState(), RUNNING);
    EXPECT_FALSE(g.timer.IsBarShown());
    // Brings the good app to 1.05 s on show, past the second it needs to be accepted.
    h.StepSeconds(0.15f);
    EXPECT_EQ(g.GetScores()[0], 1);  // accepted by itself
    EXPECT_TRUE(g.timer.IsBarShown());
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 1.99f);  // good apps shorten it too

    // Alone, touching a good app ends the round instead of costing ten points, so the score stays
    // at 1. The log count makes sure the round ended only once.
    g.ShowAppForTest(0, true);
    TouchApp(h, g, 0);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetScores()[0], 1);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

// Loading alone must report and repair the pool, so the round is never started. The tweak empties
// the pool while the scene is being built, and the single entry found afterwards is the
// replacement.
TEST_F(AppReviewer, AnEmptyGoodAppPoolIsReportedAndFilledWithTheCellImage) {
    SceneHarness h({.numPlayers = 2});
    h.Load("AppReviewerNoGoodImages");
    EXPECT_TRUE(h.Logged("Must specify at least 1 sprite for a good app!", LogLevel::Error));
    EXPECT_EQ(h.Controller<GameAppReviewer>().spritesGoodAppsPool.size(), 1u);
}
