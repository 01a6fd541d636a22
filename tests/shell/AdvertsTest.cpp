/*
 * Plays the adverts through the real screens with HouseAdService as the source, which counts
 * requests and can be told to fail. A SceneHarness stands for one run of the game: options set its
 * stored preferences, scenes are loaded, buttons pressed by name, and the clock moves only by
 * steps, so pauses of minutes can be checked exactly. Pacing and remote configuration live in
 * static members outside the harness, so a test that makes several runs resets them itself.
 */
#include "ShellTestSupport.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/system/SharedPreferences.h"
#include "shell/BannerAds.h"
#include "shell/ConfigLoader.h"
#include "shell/GUIStartScreen.h"
#include "shell/HouseAdService.h"
#include "shell/InterstitialAds.h"

namespace {
using Adverts = ShellTest;

// A stored 0 is the answer "declined", which is enough to keep the consent panel away. Without
// consentGiven the key is absent, as on a first start.
HarnessOptions WithAdverts(bool consentGiven = true) {
    HarnessOptions o{.adverts = true};
    if (consentGiven) o.storedInts["ads_consent"] = 0;
    return o;
}

// Dereferences both lookups without a check, so it is only for runs with adverts on.
HouseAdService& House(SceneHarness& h) { return *h.Find("Adverts")->GetComponent<HouseAdService>(); }

// Steps until the game clock reaches `t`.
void StepTo(SceneHarness& h, float t) {
    while (h.engine().time().time < t) h.Step();
}

// Leaves the start screen and comes back to it at game time `t`; whether it showed an advert.
bool BackToStartScreenAt(SceneHarness& h, float t) {
    StepTo(h, t);
    h.Load("StartScreen");
    h.Step();
    // Read before the close button is pressed, since that takes the advert off the screen.
    const bool shown = House(h).isInterstitialShown();
    if (shown) {
        EXPECT_TRUE(h.Press("ButtonInterstitialClose"));
        h.Step(2);  // the next one loads
    }
    return shown;
}
} // namespace

// The start screen is loaded twice with a minigame between, so a component created per load would
// be counted twice, and the static instance has to be the one still in the scene.
TEST_F(Adverts, OneBannerAndOneInterstitialComponentLiveThroughSceneChanges) {
    SceneHarness h(WithAdverts());
    h.Load("StartScreen");
    h.Load("GameBombs");
    h.Load("StartScreen");
    h.Step();
    EXPECT_EQ(h.scene().FindComponents<BannerAds>().size(), 1u);
    EXPECT_EQ(h.scene().FindComponents<InterstitialAds>().size(), 1u);
    EXPECT_EQ(BannerAds::instance, h.scene().FindComponent<BannerAds>());
}

TEST_F(Adverts, TheConsentPanelComesFirstAndNoAdvertIsRequestedBeforeAnAnswer) {
    SceneHarness h(WithAdverts(false));
    h.Load("StartScreen");
    h.Step(3);
    ASSERT_TRUE(Shown(h, "PanelConsent"));
    EXPECT_EQ(House(h).numLoadRequests(), 0);
    EXPECT_TRUE(h.Logged("Gathering the consent for adverts"));
    ASSERT_TRUE(h.Press("ButtonConsentDecline"));
    EXPECT_FALSE(Shown(h, "PanelConsent"));
    // The fallback -1 tells "no answer yet" from a stored refusal, which is 0.
    EXPECT_EQ(SharedPreferences::GetInt("ads_consent", -1), 0);
    EXPECT_TRUE(h.Logged("Consent status: OBTAINED (not personalised)"));
    // A refusal also releases the first request: it rules out personalised adverts, not adverts.
    EXPECT_EQ(House(h).numLoadRequests(), 1);

    // Changed in the settings.
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenAdverts"));
    ASSERT_TRUE(h.Press("ButtonChangeConsent"));
    ASSERT_TRUE(Shown(h, "PanelConsent"));
    ASSERT_TRUE(h.Press("ButtonPrivacyPolicy"));
    // Opening the policy leaves the panel up, so the answer can still be given below.
    EXPECT_EQ(openedLinks, std::vector<std::string>{"https://vornask.example.org/privacy"});
    ASSERT_TRUE(h.Press("ButtonConsentAccept"));
    EXPECT_EQ(SharedPreferences::GetInt("ads_consent", -1), 1);
    EXPECT_FALSE(Shown(h, "PanelConsent"));
}

TEST_F(Adverts, TheStartScreenShowsOneAtMostEveryPauseEvenIfRoundEndsShowedSomeMeanwhile) {
    SceneHarness h(WithAdverts());
    h.Load("StartScreen");
    h.Step(2);
    EXPECT_FALSE(BackToStartScreenAt(h, 100));  // the first 180 s of a run show none
    EXPECT_TRUE(BackToStartScreenAt(h, 200));
    // A round end shows one whenever one is ready, and moves no pause.
    InterstitialAds::Show();
    EXPECT_TRUE(House(h).isInterstitialShown());
    ASSERT_TRUE(h.Press("ButtonInterstitialClose"));
    h.Step(2);
    // The pause of 180 s runs from the advert at 200: 379 is 179 s later and too early, 381 is 181
    // s later. The round-end advert in between does not count.
    EXPECT_FALSE(BackToStartScreenAt(h, 379));
    EXPECT_TRUE(BackToStartScreenAt(h, 381));
}

TEST_F(Adverts, TheRemotePauseReplacesTheBuiltInOneUnlessItIsNoNumber) {
    struct Case {
        const char* value;
        float pause;
    };
    // "60s" begins with a number but is refused as a whole, so it falls back to 180 just as "abc"
    // does.
    for (const Case c : {Case{"60", 60}, Case{"abc", 180}, Case{"60s", 180}}) {
        SCOPED_TRACE(c.value);
        // Both are static and would carry the pause and the last showing of the previous case into
        // this one.
        ConfigLoader::Reset();
        InterstitialAds::ResetPacing();
        ConfigLoader::configText = std::string("MIN_PAUSE_BTW_INTERSTITIALS_SEC = \"") + c.value + "\"";
        // Marks the text above as loaded before the run begins, so the first start screen already
        // works with it.
        ConfigLoader::hasLoaded = true;
        SceneHarness h(WithAdverts());
        h.Load("StartScreen");
        h.Step(2);
        EXPECT_EQ(InterstitialAds::minPauseBtwInterstitialsSec, c.pause);
        if (c.pause == 180) {
            EXPECT_TRUE(h.Logged("Can't parse minPauseBtwInterstitialsSec, using default value 180. Error: ",
                                 LogLevel::Warning));
            continue;
        }
        // With 60 s the first advert is due after 60, so 61 shows one. 100 is only 39 s after
        // that, and 122 is 61 s after it.
        EXPECT_TRUE(BackToStartScreenAt(h, 61));
        EXPECT_FALSE(BackToStartScreenAt(h, 100));
        EXPECT_TRUE(BackToStartScreenAt(h, 122));
    }
}

TEST_F(Adverts, FailedLoadsAreTriedAgainAfterWaitsThatDoubleUpToAMinute) {
    SceneHarness h(WithAdverts());
    h.Load("StartScreen");
    HouseAdService& house = House(h);
    // Set before the first step, so that the first attempt fails too. Eight failures are followed
    // by eight waits, and the retry after the last one succeeds.
    house.failNextLoads = 8;
    h.Step(2);
    std::vector<int> waits;
    int requests = house.numLoadRequests();
    float last = h.engine().time().time;
    // The expected waits add up to 254 s; the limit of 600 ends the loop if the retries stop
    // coming.
    while (waits.size() < 8 && h.engine().time().time < 600) {
        h.Step();
        if (house.numLoadRequests() == requests) continue;
        requests = house.numLoadRequests();
        // Steps don't land on whole seconds, so the measured gap is rounded before it is compared.
        waits.push_back(static_cast<int>(std::lround(h.engine().time().time - last)));
        last = h.engine().time().time;
    }
    EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 64, 64, 64}));
    h.Step(2);
    EXPECT_TRUE(house.IsInterstitialReady(""));
    EXPECT_EQ(InterstitialAds::instance->retryAttempt, 0);  // a success starts the sequence again
}

TEST_F(Adverts, TheBannerSuggestsAnotherMinigameAndOpensItAndTheSwitchTurnsAdvertsOff) {
    // A static that outlives the harness; an earlier test may have set it, and the banner would
    // then show at once.
    GUIStartScreen::hasSetNumPlayersAfterLaunch = false;
    SceneHarness h(WithAdverts());
    h.Load("StartScreen");
    h.Step();
    EXPECT_FALSE(Shown(h, "PanelBanner"));  // not before the number of players is chosen
    ASSERT_TRUE(h.Press("ButtonNumPlayers3"));
    ASSERT_TRUE(Shown(h, "PanelBanner"));
    // Read before the press, because the banner is gone once the minigame starts.
    const std::string suggested = House(h).bannerMinigame();
    EXPECT_NE(h.TextOf("LabelBannerName"), "");
    ASSERT_TRUE(h.Press("PanelBanner"));
    EXPECT_FALSE(Shown(h, "PanelBanner"));  // hidden while a minigame runs
    // The scene changes some steps after the press; the bound keeps a press without effect from
    // looping forever.
    for (int i = 0; i < 10 && h.scene().name() == "StartScreen"; ++i) h.Step();
    EXPECT_EQ(h.scene().name(), suggested);

    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenAdverts"));
    EXPECT_EQ(h.TextOf("ButtonToggleAdvertsLabel"), "Adverts: on");
    ASSERT_TRUE(Shown(h, "PanelAdverts"));
    ASSERT_TRUE(h.Press("ButtonToggleAdverts"));
    EXPECT_EQ(h.TextOf("ButtonToggleAdvertsLabel"), "Adverts: off");
    EXPECT_EQ(SharedPreferences::GetInt("adverts_on"), 1 - 1);
    // Called directly, as a round end would, to show that the switch stops the adverts themselves
    // and not just the screens that ask for them.
    BannerAds::Show();
    InterstitialAds::Show();
    EXPECT_FALSE(Shown(h, "PanelBanner"));
    EXPECT_FALSE(House(h).isInterstitialShown());
}

TEST_F(Adverts, ARunWithoutAdvertsBuildsNoneAndOffersNoSwitch) {
    SceneHarness h;  // adverts off for the run, as --no-adverts makes them
    h.Load("StartScreen");
    EXPECT_EQ(h.Find("Adverts"), nullptr);
    EXPECT_EQ(BannerAds::instance, nullptr);
    // The settings are opened first, so the button below is missing for want of adverts and not
    // because its panel is closed.
    ASSERT_TRUE(h.Press("ButtonSettings"));
    EXPECT_FALSE(Shown(h, "ButtonOpenAdverts"));
}

TEST_F(Adverts, WithConsentTheSuggestionsPreferMinigamesNotPlayedInThisRun) {
    SceneHarness h({.storedInts = {{"ads_consent", 1}}, .adverts = true});
    for (const char* scene : {"StartScreen", "GameBombs", "GameSquares", "StartScreen"}) {
        h.Load(scene);
        h.Step(2);
    }
    // GameBombs and GameSquares were visited above, GameZoo was not. One match could be chance, so
    // the suggestion is renewed five times.
    for (int i = 0; i < 5; ++i) {
        BannerAds::Show();
        EXPECT_EQ(House(h).bannerMinigame(), "GameZoo");
    }
}
