/*
 * Checks how points become a score display, an end of round and a result message, mostly with the
 * recording game and at the end with the two-player tapping game. Stored settings go in through
 * the harness before the scene loads, since they decide the number of players and the kind of
 * limit. Scores are then set directly, and the round ends either by a call to EndRound or in a
 * later frame once its time or target is reached. Best scores are read back from the shared
 * preferences.
 */
#include <gtest/gtest.h>

#include "TestGames.h"
#include "framework/GameFastTappers.h"
#include "framework/ShellServices.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
// Takes the player counted from 0 and returns the number shown to people, so 1 gives a coloured
// "2".
std::string Colored(int p) { return PlayersColors::GetPlayerNumberPlus1AsColoredString(p); }
std::string Term(const char* key, const char* placeholder, const std::string& value) {
    return Localization::ReplacePlaceholder(Localization::Translate(key), placeholder, value);
}
} // namespace

TEST(Scored, StoredPlayerCountIsClampedToOneToSix) {
    struct Case { int stored, players; };
    for (Case c : {Case{0, 1}, Case{-4, 1}, Case{1, 1}, Case{3, 3}, Case{7, 6}}) {
        SceneHarness h({.numPlayers = c.stored});
        h.Load("TestRecordingGame");
        auto& g = h.Controller<RecordingGame>();
        EXPECT_EQ(g.GetNumPlayers(), c.players) << c.stored;
        EXPECT_EQ(g.GetScores().size(), static_cast<size_t>(c.players));
        // One score text per player: the scene's own and a copy for each further player.
        if (c.players > 1) {
            EXPECT_NE(h.Find("PlayerScore" + std::to_string(c.players)), nullptr);
        }
        // No text may exist beyond the last player, which also proves that a stored 7 was cut to
        // 6.
        EXPECT_EQ(h.Find("PlayerScore" + std::to_string(c.players + 1)), nullptr);
    }
}

TEST(Scored, PointsNeverGoBelowZeroAndLosingPlaysTheFailSound) {
    SceneHarness h;
    h.Load("TestRecordingGame");
    auto& g = h.Controller<RecordingGame>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.ClearSounds();
    g.EarnPoints(1, 0);
    // One point minus three stops at 0 and does not become -2, yet it still counts as a loss for
    // the sound.
    g.EarnPoints(-3, 0);
    EXPECT_EQ(g.GetScores()[0], 0);
    // Earning nothing makes no sound, which is why three are expected below and not four.
    g.EarnPoints(0, 1);
    // The floor at 0 belongs to EarnPoints; a score set directly may be negative.
    g.SetScore(-5, 1);
    EXPECT_EQ(g.GetScores()[1], -5);
    EXPECT_EQ(h.TextOf("PlayerScore2"), "-5");
    const auto s = h.Sounds();
    ASSERT_EQ(s.size(), 3u);
    // Just the beginning of the name is compared, so whatever follows "success_p1" is left open.
    EXPECT_EQ(s[0].rfind("success_p1", 0), 0u);
    EXPECT_EQ(s[1], "fail");
    EXPECT_EQ(s[2], "fail");
}

TEST(Scored, ATimedRoundCountsDownAndEndsWhenItsTimeHasPassed) {
    // The stored setting 0 is a choice and not a length: it gives a round of 30 seconds, while the
    // 5 used in the next test gives a target of 100 points.
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    h.Load("TestRecordingGame");
    auto& g = h.Controller<RecordingGame>();
    EXPECT_EQ(h.TextOf("LimitMessage"), "30");
    h.Step(10);
    EXPECT_EQ(h.TextOf("LimitMessage"), "30");  // no countdown before the start
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(10.5f);  // half a second clear of the 20 s mark, whatever the clock's rounding
    EXPECT_EQ(h.TextOf("LimitMessage"), "20");
    int frames = 0;
    // The cap of 1800 frames, 30 seconds at 60 frames per second, ends the loop if the round does
    // not.
    while (g.State() == RUNNING && frames < 60 * 30) {
        h.Step();
        ++frames;
    }
    EXPECT_EQ(g.State(), ENDED);
    EXPECT_EQ(h.TextOf("LimitMessage"), "0");
    // It ended in the first frame with 30 s behind it: one frame earlier less than 30 s had passed.
    EXPECT_NEAR(static_cast<float>(frames) * SceneHarness::kFrame, 19.5f, 2 * SceneHarness::kFrame);
}

TEST(Scored, AWinningScoreEndsTheRoundAtTheNextFrameEvenIfLoweredAgain) {
    SceneHarness h({.numPlayers = 3, .roundDuration = 5});
    h.Load("TestRecordingGame");
    auto& g = h.Controller<RecordingGame>();
    EXPECT_EQ(h.TextOf("LimitMessage"), "100");
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Reaching the target is remembered at once but acted on in the next frame. Lowering the score
    // in between does not take the win back, and the state is still RUNNING until the step.
    g.SetScore(100, 2);
    g.SetScore(50, 2);
    EXPECT_EQ(g.State(), RUNNING);
    h.Step();
    EXPECT_EQ(g.State(), ENDED);

    ASSERT_TRUE(h.Press("ButtonRestart"));
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Changes the target during the round, and the message follows without a frame being stepped.
    g.SetScoreForVictoryWithoutTimer(5);
    EXPECT_EQ(h.TextOf("LimitMessage"), "5");
    // One point short of the new target: the round would end here if the win of the previous round
    // were still remembered.
    g.SetScore(4, 0);
    h.Step();
    EXPECT_EQ(g.State(), RUNNING);  // the flag was cleared by the last round's end
    g.SetScore(5, 0);
    h.Step();
    EXPECT_EQ(g.State(), ENDED);
}

TEST(Scored, ResultMessages) {
    struct Case {
        std::vector<int> scores;
        std::function<std::string()> expected;
    };
    // When some players share the top score they are listed together, but when all of them do it
    // is a draw, even at 0. No names are set, so the messages use the coloured numbers.
    const std::vector<Case> cases{
        {{5, 7, 7}, [] { return Term("VICTORY_MANY_PLAYERS", "$PLAYERS_NUMBERS", Colored(1) + ", " + Colored(2)); }},
        {{4, 4}, [] { return Localization::Translate("DRAW"); }},
        {{0, 0, 0, 0}, [] { return Localization::Translate("DRAW"); }},
        {{1, 9, 3}, [] { return Term("VICTORY_1_PLAYER", "$PLAYER_NUMBER", Colored(1)); }},
    };
    for (const Case& c : cases) {
        // The number of scores sets the number of players, so every seat has a score.
        SceneHarness h({.numPlayers = static_cast<int>(c.scores.size())});
        h.Load("TestRecordingGame");
        auto& g = h.Controller<RecordingGame>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        for (size_t i = 0; i < c.scores.size(); ++i) g.SetScore(c.scores[i], static_cast<int>(i));
        g.EndRound();
        EXPECT_EQ(h.TextOf("RoundEndMessage"), c.expected());
    }
}

TEST(Scored, OnePlayerPlaysForTheStoredBestScoreWithoutATimer) {
    SceneHarness h({.numPlayers = 1, .roundDuration = 0, .storedInts = {{"highscore_1_player_TestRecordingGame", 4}}});
    h.Load("TestRecordingGame");
    auto& g = h.Controller<RecordingGame>();
    EXPECT_EQ(h.TextOf("LimitMessage"), "4");
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Longer than the 30 seconds that the same setting allows with two players.
    h.StepSeconds(31);
    EXPECT_EQ(g.State(), RUNNING);  // no timer with one player
    // Equalling the best score of 4 is no record: the plain end message appears and the stored
    // value stays. It takes the 5 below to replace it.
    g.SetScore(4, 0);
    g.EndRound();
    EXPECT_EQ(h.TextOf("RoundEndMessage"), Term("GAME_END_SCORE", "$SCORE", "4"));
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_TestRecordingGame"), 4);

    ASSERT_TRUE(h.Press("ButtonRestart"));
    ASSERT_TRUE(h.Press("ButtonStart"));
    g.SetScore(5, 0);
    g.EndRound();
    EXPECT_EQ(h.TextOf("RoundEndMessage"), Term("NEW_HIGHSCORE", "$HIGHSCORE", "5"));
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_TestRecordingGame"), 5);
    EXPECT_EQ(g.Highscore(), 5);
    // The new best score becomes the one to beat right away, without reloading the scene.
    EXPECT_EQ(h.TextOf("LimitMessage"), "5");
    EXPECT_TRUE(h.Logged("mylog EndRound"));
}

// Rules of one frame can each end the round (a last point and a catch, a timeout and a death): the
// second call must not log, store the best score or ask for an advert again.
TEST(Scored, ASecondEndRoundInTheSameRoundChangesNothing) {
    SceneHarness h({.numPlayers = 1, .roundDuration = 0});
    int interstitials = 0;
    const auto savedInterstitial = ShellServices::showInterstitial;
    // The advert request goes through a replaceable static function, swapped here for a counter.
    // It refers to a local variable, so the saved function is put back at the end.
    ShellServices::showInterstitial = [&] { ++interstitials; };
    h.Load("TestRecordingGame");
    auto& g = h.Controller<RecordingGame>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    g.SetScore(3, 0);
    g.EndRound();
    // Kept before the second call, so the comparison shows that the later 7 points did not reach
    // the message.
    const std::string message = h.TextOf("RoundEndMessage");
    g.SetScore(7, 0);  // scored after the end by a late rule
    g.EndRound();
    h.Step();
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(interstitials, 1);
    // The score at the first end is the one stored, not the 7 set afterwards.
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_TestRecordingGame"), 3);
    EXPECT_EQ(h.TextOf("RoundEndMessage"), message);
    ShellServices::showInterstitial = savedInterstitial;
}

TEST(FastTappers, EachHalfScoresForItsPlayerOncePerFrame) {
    SceneHarness h;
    h.Load("GameFastTappers");
    auto& g = h.Controller<GameFastTappers>();
    h.Tap({300, 300});  // STARTING: no point
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    ASSERT_TRUE(h.Press("ButtonStart"));
    // In the 1280 wide window x = 200 and 300 lie in the first player's half and 1000 in the
    // second's. All three fingers land before one step, so each player gets a single point.
    h.FingerDown({200, 300}, 1);
    h.FingerDown({300, 300}, 2);  // same player, same frame
    h.FingerDown({1000, 300}, 3);
    h.Step();
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 1}));
    // The fingers are lifted and a frame passes before the next tap, which then counts as a new
    // one and brings the first player to 2.
    h.FingerUp({200, 300}, 1);
    h.FingerUp({300, 300}, 2);
    h.FingerUp({1000, 300}, 3);
    h.Step();
    h.Tap({200, 300});
    EXPECT_EQ(g.GetScores(), (std::vector<int>{2, 1}));
}
