/*
 * Plays several launches of the program in one test and checks when the rating panel appears and
 * what each answer opens, stores and reports to analytics. Launch makes the next load of the start
 * screen count as a new run, which raises the stored gameOpenCounter. The panel is shown from the
 * fifth run on, until isAppRated is stored. Stored values carry over from launch to launch within
 * a test.
 */
#include "ShellTestSupport.h"
#include "platform/system/Analytics.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Button.h"
#include "shell/GUIStartScreen.h"
#include "shell/GameManager.h"
#include "shell/RateGame.h"

namespace {
using RatingPanel = ShellTest;

// A new run of the program reaching the start screen.
void Launch(SceneHarness& h) {
    // Without this reset the load would count as a return to the start screen and leave the
    // counter alone.
    GameManager::hasCountedThisRun = false;
    h.Load("StartScreen");
    h.Step();
}

// Element 0 is star 1, so four stars read true, true, true, true, false.
std::vector<bool> FilledStars(SceneHarness& h) {
    std::vector<bool> out;
    for (int i = 1; i <= 5; ++i) out.push_back(ShellTest::Shown(h, "StarFill" + std::to_string(i)));
    return out;
}

// One matching event is enough, and others are ignored. The key is counted first because at()
// throws when it is absent.
bool HasEvent(const std::string& name, const std::string& key, const AnalyticsValue& value) {
    for (const AnalyticsEvent& e : Analytics::LastEvents())
        if (e.name == name && e.values.count(key) && e.values.at(key) == value) return true;
    return false;
}
} // namespace

TEST_F(RatingPanel, AsksFromTheFifthLaunchAgainAfterLaterAndNeverAfterFourStars) {
    SceneHarness h;
    for (int launch = 1; launch <= 4; ++launch) {
        Launch(h);
        EXPECT_FALSE(Shown(h, "PanelRating")) << launch;
    }
    EXPECT_TRUE(h.Logged("Game open: 4, remind rating: 5, is app rated: False"));
    // Back on the start screen from a minigame in the same run: not a launch.
    h.Load("StartScreen");
    EXPECT_EQ(SharedPreferences::GetInt("gameOpenCounter"), 4);

    Launch(h);
    ASSERT_TRUE(Shown(h, "PanelRating"));
    // Accepting is blocked until a star has been chosen.
    EXPECT_FALSE(h.Controller<GUIStartScreen>().rateGame->acceptButton->interactable);
    EXPECT_EQ(FilledStars(h), std::vector<bool>(5, false));
    ASSERT_TRUE(h.Press("ButtonRateLater"));
    EXPECT_FALSE(Shown(h, "PanelRating"));
    // "Later" stores nothing, so the sixth launch, still past the limit of 5, asks again.
    EXPECT_FALSE(SharedPreferences::HasKey("isAppRated"));

    Launch(h);
    ASSERT_TRUE(Shown(h, "PanelRating"));
    ASSERT_TRUE(h.Press("ButtonStar2"));
    ASSERT_TRUE(h.Press("ButtonStar4"));  // a second choice replaces the first
    EXPECT_EQ(FilledStars(h), (std::vector<bool>{true, true, true, true, false}));
    ASSERT_TRUE(h.Press("ButtonRateAccept"));
    EXPECT_EQ(openedLinks, std::vector<std::string>{"https://vornask.example.org/store/org.vornask.game"});
    EXPECT_EQ(SharedPreferences::GetInt("isAppRated"), 1);
    EXPECT_FALSE(Shown(h, "PanelRating"));
    EXPECT_TRUE(HasEvent("rate_app", "rate_app", 4));
    EXPECT_TRUE(HasEvent("rate_type", "rate_type", std::string("Rated and open Google Play")));

    Launch(h);
    EXPECT_FALSE(Shown(h, "PanelRating"));
    // The counter keeps rising after a rating: 4 launches and then 3 more make 7. Only the stored
    // flag holds the panel back.
    EXPECT_TRUE(h.Logged("Game open: 7, remind rating: 5, is app rated: True"));
}

TEST_F(RatingPanel, ThreeStarsAskForWrittenFeedbackAndStoreNothing) {
    // The launch raises the stored 9 to 10, so the panel is due at once.
    SceneHarness h({.storedInts = {{"gameOpenCounter", 9}}});
    Launch(h);
    ASSERT_TRUE(Shown(h, "PanelRating"));
    ASSERT_TRUE(h.Press("ButtonStar3"));
    ASSERT_TRUE(h.Press("ButtonRateAccept"));
    EXPECT_TRUE(openedLinks.empty());
    EXPECT_TRUE(Shown(h, "PanelFeedback"));
    EXPECT_TRUE(HasEvent("rate_app", "rate_app", 3));
    // Opening the mail program does not count as having rated: the flag is still absent below and
    // the next launch asks again.
    ASSERT_TRUE(h.Press("ButtonFeedbackMailProgram"));
    EXPECT_EQ(openedLinks,
              std::vector<std::string>{"mailto:feedback@vornask.example.org?subject=Feedback%20for%20Vornask"});
    ASSERT_TRUE(h.Press("ButtonFeedbackBack"));
    EXPECT_FALSE(Shown(h, "PanelFeedback"));
    EXPECT_TRUE(Shown(h, "PanelRating"));
    EXPECT_FALSE(SharedPreferences::HasKey("isAppRated"));

    Launch(h);
    EXPECT_TRUE(Shown(h, "PanelRating"));
    // The close button ends the asking for good.
    ASSERT_TRUE(h.Press("ButtonRateClose"));
    EXPECT_FALSE(Shown(h, "PanelRating"));
    // Closing stores the same flag as a store rating, so the stored value does not tell the two
    // apart.
    EXPECT_EQ(SharedPreferences::GetInt("isAppRated"), 1);
    Launch(h);
    EXPECT_FALSE(Shown(h, "PanelRating"));
}
