// A cup played through the real screens: started on the start screen, each minigame's round into
// the standings, the process killed half-way and the cup taken up again, and the podium at the end.
#include <unistd.h>

#include <filesystem>

#include "ShellTestSupport.h"
#include "framework/CupFile.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Text.h"
#include "shell/CupStandingsScreen.h"

namespace {
using CupFlow = ShellTest;

// A missing object counts as not shown, and so does an active one under a hidden parent.
bool On(SceneHarness& h, const std::string& name) {
    Object* o = h.Find(name);
    return o && o->activeInHierarchy();
}

// One round of the stand-in minigame: player 1 taps `taps` times on the left half.
void PlayRound(SceneHarness& h, int taps) {
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with its
    // own checks.
    ASSERT_TRUE(h.Press("ButtonStart"));
    for (int i = 0; i < taps; ++i) {
        h.Tap({200, 360});
        h.Step(2);
    }
    // Long enough for the round to end. In a cup the end screen leads on to the standings and
    // offers no restart, so a finished round can't be repeated for a better result.
    h.StepSeconds(31);
    ASSERT_TRUE(On(h, "ButtonCupStandings"));
    EXPECT_FALSE(On(h, "ButtonRestart"));
    ASSERT_TRUE(h.Press("ButtonCupStandings"));
    h.StepSeconds(1);
    ASSERT_EQ(h.scene().name(), "CupStandings");
}

// The extra second gives the scene change time to happen before the caller looks at the scene.
void GoToNext(SceneHarness& h) {
    ASSERT_TRUE(h.Press("ButtonCupGo"));
    h.StepSeconds(1);
}
} // namespace

// Two harnesses stand for two runs of the game. The first one ends with its block, and what passes
// to the second is a copy of the cup file, so everything the resumed cup knows must come from
// there.
TEST_F(CupFlow, ACupOfThreeSurvivesAKillAndEndsOnThePodium) {
    const std::map<std::string, int> settings{{"num_players", 2}, {"round_duration", 0}};
    std::string leftOnDisk;
    {
        SceneHarness h({.storedInts = settings});
        h.Load("StartScreen");
        ASSERT_TRUE(h.Press("ButtonCup"));
        EXPECT_FALSE(On(h, "ButtonCupResume"));
        ASSERT_TRUE(h.Press("ButtonCupLength3"));
        h.StepSeconds(1);
        // The test did not choose the minigames, so it reads them from the file. That also shows
        // that the file exists before the first round is played.
        const auto cup = CupFile::Load();
        ASSERT_TRUE(cup.has_value());
        ASSERT_EQ(cup->minigames.size(), 3u);
        EXPECT_EQ(h.scene().name(), cup->minigames[0]);

        // Player 1 taps five times and player 2 never, so only the winner gets a point: 1 and 0.
        PlayRound(h, 5);
        EXPECT_EQ(h.TextOf("CupTotal1"), "1");
        EXPECT_EQ(h.TextOf("CupTotal2"), "0");
        EXPECT_EQ(h.TextOf("CupLast1"), "+1");
        GoToNext(h);
        EXPECT_EQ(h.scene().name(), cup->minigames[1]);
        ASSERT_TRUE(h.Press("ButtonStart"));
        // The second round is left unfinished on purpose; it must not count in the file.
        h.StepSeconds(5);
        // Killed in the middle of the second minigame: only the file remains.
        leftOnDisk = std::filesystem::path(CupFile::Path()).string();
        // The copy lies outside the harness's own folders so that it can be handed on, and the
        // process id keeps test processes running side by side apart.
        std::filesystem::copy_file(leftOnDisk, "/tmp/vornask-cupflow-" + std::to_string(::getpid()) + ".txt",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const std::string kept = "/tmp/vornask-cupflow-" + std::to_string(::getpid()) + ".txt";
    SceneHarness h({.storedInts = settings});
    // The file is in place before the start screen loads, so the screen finds a cup to offer for
    // resuming.
    std::filesystem::copy_file(kept, CupFile::Path(), std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(kept);
    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonCup"));
    ASSERT_TRUE(On(h, "ButtonCupResume"));
    ASSERT_TRUE(h.Press("ButtonCupResume"));
    h.StepSeconds(1);
    ASSERT_EQ(h.scene().name(), "CupStandings");
    // A copy, because the screen that holds the cup is left at the next scene change.
    const Cup resumed = *h.Controller<CupStandingsScreen>().cup();
    // One round is counted although two were begun.
    EXPECT_EQ(resumed.played, 1);
    EXPECT_EQ(resumed.totals, (std::vector<int>{1, 0}));

    // The second minigame again, from its start; then the third.
    GoToNext(h);
    EXPECT_EQ(h.scene().name(), resumed.minigames[1]);
    PlayRound(h, 0);  // a draw: both share the first place
    // Each of the two gets the point of a first place: 1 + 1 = 2 and 0 + 1 = 1.
    EXPECT_EQ(h.TextOf("CupTotal1"), "2");
    EXPECT_EQ(h.TextOf("CupTotal2"), "1");
    GoToNext(h);
    // Player 1 wins once more and ends at 2 + 1 = 3, while player 2 stays at 1 and takes the
    // second step.
    PlayRound(h, 3);
    EXPECT_EQ(h.TextOf("LabelCupTitle"), Localization::Translate("CUP_FINAL_TITLE"));
    EXPECT_TRUE(On(h, "CupPodiumStep1"));
    EXPECT_TRUE(On(h, "CupPodiumStep2"));
    EXPECT_EQ(h.TextOf("CupPodiumPlace1"), "1");
    EXPECT_EQ(h.TextOf("CupPodiumPlace2"), "2");
    EXPECT_EQ(h.TextOf("CupTotal1"), "3");
    // Finished: nothing left to go on with.
    EXPECT_FALSE(std::filesystem::exists(CupFile::Path()));
}

TEST_F(CupFlow, AOnePlayerCupEndsAgainstTheBestCupOfItsLength) {
    struct Case { int best, total; const char* term; int stored; };
    // A total of 6 beats a best of 4 and replaces it. Against a best of 9 it changes nothing, and
    // the text then names the 9, not the 6 just reached.
    for (const Case& c : {Case{4, 6, "CUP_NEW_BEST_TOTAL", 6}, Case{9, 6, "CUP_BEST_TOTAL", 9}}) {
        SceneHarness h({.numPlayers = 1, .storedInts = {{"cup_best_1_player_3", c.best}}});
        Cup cup = Cup::Chosen({"GameBombs", "GameSquares", "GameZoo"}, 1);
        // Three of three played makes the cup finished, so the standings can be loaded directly
        // and show the final result.
        cup.played = 3;
        cup.totals = {c.total};
        ASSERT_TRUE(CupFile::Save(cup));
        h.Load("CupStandings");
        EXPECT_EQ(h.TextOf("CupTotal1"), std::to_string(c.total));
        EXPECT_EQ(h.TextOf("CupOnePlayerResult"),
                  Localization::ReplacePlaceholder(Localization::Translate(c.term), "$SCORE", std::to_string(c.stored)));
        EXPECT_EQ(SharedPreferences::GetInt("cup_best_1_player_3"), c.stored);
        EXPECT_EQ(h.Find("CupPodium"), nullptr);
    }
}

TEST_F(CupFlow, AChosenListIsPlayedInTheOrderOfTheTaps) {
    SceneHarness h;
    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonCup"));
    ASSERT_TRUE(h.Press("ButtonCupChoose"));
    // GameZoo is taken first and would be number 1. Its second tap removes it, so GameBombs moves
    // up to 1 and GameSquares follows as 2.
    for (const char* pick : {"GameZoo", "GameBombs", "GameZoo", "GameSquares"})
        ASSERT_TRUE(h.Press(std::string("ButtonCupPick") + pick));
    EXPECT_EQ(h.TextOf("CupPickOrderGameBombs"), "1");
    EXPECT_EQ(h.TextOf("CupPickOrderGameSquares"), "2");
    EXPECT_EQ(h.TextOf("CupPickOrderGameZoo"), "");  // tapped twice: out again
    ASSERT_TRUE(h.Press("ButtonCupChosenGo"));
    h.StepSeconds(1);
    const auto cup = CupFile::Load();
    ASSERT_TRUE(cup.has_value());
    // Only the two remaining picks are played, in that order, and the first one opens at once.
    EXPECT_EQ(cup->minigames, (std::vector<std::string>{"GameBombs", "GameSquares"}));
    EXPECT_EQ(h.scene().name(), "GameBombs");
}
