// The cup's points, its file (damaged ones included) and a minigame's round counted into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "TestGames.h"
#include "framework/CupFile.h"
#include "platform/system/Files.h"
#include "support/SceneHarness.h"

namespace {
// The temporary stream is closed at the end of the statement, so the text is on disk before a test
// loads it.
void WriteCupFile(const std::string& text) { std::ofstream(CupFile::Path()) << text; }

// playing has to be set by hand here, since RecordRound refuses a minigame that is not the one
// named there.
Cup ThreeOf(int players) {
    Cup c = Cup::Chosen({"TestRecordingGame", "GameB", "GameC"}, players);
    c.playing = "TestRecordingGame";
    return c;
}
} // namespace

TEST(Cup, PlacementPointsShareTiedPlaces) {
    struct Case { std::vector<int> scores, points; };
    // With several players, each earns a point for every other player who did not score higher. In
    // 1, 5, 3, 5 both fives get 3, the three gets 1 and the one gets 0, so a tie gives both the
    // better place's points.
    const Case cases[] = {
        {{9, 9, 3}, {2, 2, 0}},
        {{1, 5, 3, 5}, {0, 3, 1, 3}},
        {{4, 4}, {1, 1}},
        {{0, 0, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5}},
        {{17}, {17}},  // one player: the score itself
    };
    for (const Case& c : cases) EXPECT_EQ(Cup::PlacementPoints(c.scores), c.points);
}

TEST(Cup, RoundsAddUpAndOnlyTheMinigameInPlayCounts) {
    Cup c = ThreeOf(3);
    EXPECT_FALSE(c.RecordRound("GameB", {1, 2, 3}));  // not the one the cup started
    ASSERT_TRUE(c.RecordRound("TestRecordingGame", {5, 5, 1}));
    EXPECT_FALSE(c.RecordRound("TestRecordingGame", {0, 0, 9}));  // a replay outside the cup
    c.playing = "GameB";
    ASSERT_TRUE(c.RecordRound("GameB", {0, 7, 2}));
    // The first round gives 2, 2, 0 and the second 0, 2, 1, which add up to 2, 4, 1. The refused
    // rounds must leave no trace in these sums.
    EXPECT_EQ(c.totals, (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(c.lastPoints, (std::vector<int>{0, 2, 1}));
    // Ranking lists player indices from 0, best first, while PlaceOf counts places from 1.
    EXPECT_EQ(c.Ranking(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(c.PlaceOf(0), 2);
    EXPECT_EQ(c.PlaceOf(2), 3);
    EXPECT_EQ(c.NextMinigame(), "GameC");

    Cup solo = ThreeOf(1);
    ASSERT_TRUE(solo.RecordRound("TestRecordingGame", {23}));
    EXPECT_EQ(solo.totals, (std::vector<int>{23}));

    // No repeats, also in a chosen list; a random one draws distinct names.
    EXPECT_EQ(Cup::Chosen({"A", "B", "A"}, 2).minigames, (std::vector<std::string>{"A", "B"}));
    // Five names are drawn from five, so a single repeat would leave fewer than five in the set.
    const Cup r = Cup::Random({"A", "B", "C", "D", "E"}, 5, 2);
    EXPECT_EQ(std::set<std::string>(r.minigames.begin(), r.minigames.end()).size(), 5u);
}

TEST(Cup, ADamagedFileGivesAClearLineAndNoCup) {
    Cup c = ThreeOf(2);
    // Scores 3 and 1 give the points 1 and 0, which produces the "totals 1,0" that a case below
    // searches for. If the file format changes, those searches fail and replace throws, so the
    // cases must change with it.
    c.RecordRound("TestRecordingGame", {3, 1});
    const std::string whole = c.Serialize();
    const std::string cases[] = {
        whole.substr(0, whole.size() / 2),                        // cut short by a crash
        "garbage\n",                                              // not a cup at all
        [&] { std::string s = whole; s.replace(s.find("totals 1,0"), 10, "totals 1"); return s; }(),
        [&] { std::string s = whole; s.replace(s.find("played 1"), 8, "played x"); return s; }(),
        [&] { std::string s = whole; s.replace(s.find("players 2"), 9, "players 9"); return s; }(),
    };
    for (const std::string& text : cases) {
        // A new harness for each case, so the count of one message below belongs to this case
        // alone.
        SceneHarness h;
        WriteCupFile(text);
        EXPECT_FALSE(CupFile::Load().has_value()) << text;
        EXPECT_TRUE(h.Logged("is damaged", LogLevel::Error)) << text;
        // Put aside: the next look finds no cup and says nothing more.
        EXPECT_FALSE(CupFile::Load().has_value());
        EXPECT_EQ(h.LogCount("is damaged"), 1);
    }
    SceneHarness h;
    ASSERT_TRUE(CupFile::Save(c));
    const auto back = CupFile::Load();
    ASSERT_TRUE(back.has_value());
    // Compares the serialized text, so whatever the file holds must survive saving and loading.
    EXPECT_EQ(back->Serialize(), whole);
}

TEST(Cup, ARoundPlayedForTheCupIsSavedAndLeadsToTheStandings) {
    for (bool inCup : {true, false}) {
        SceneHarness h({.numPlayers = 3});
        Cup c = ThreeOf(3);
        if (!inCup) c.playing.clear();  // the same minigame started from the launcher
        ASSERT_TRUE(CupFile::Save(c));
        h.Load("TestRecordingGame");
        auto& g = h.Controller<RecordingGame>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        // The score comes first, then the player. Player 1 stays at 0, so the scores 4, 0, 6 give
        // the points 1, 0, 2.
        g.SetScore(4, 0);
        g.SetScore(6, 2);
        g.EndRound();
        h.Step();
        const auto saved = CupFile::Load();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->played, inCup ? 1 : 0);
        EXPECT_EQ(saved->totals, inCup ? (std::vector<int>{1, 0, 2}) : (std::vector<int>{0, 0, 0}));
        // After a cup round the way on is the standings button, and restart is hidden; outside the
        // cup it is the reverse.
        EXPECT_EQ(h.Find("ButtonRestart")->activeInHierarchy(), !inCup);
        EXPECT_EQ(h.Find("ButtonCupStandings") != nullptr, inCup);
    }
}
