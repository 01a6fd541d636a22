/*
 * Plays the start screen as a user would, mostly by pressing buttons by object name, and then
 * reads the outcome from the stored preferences, the controller's public fields, the test display
 * and the captured log. Tests that need the screen build a SceneHarness, adjust preferences or
 * static flags if the case calls for it, and only then call Load. Where a case depends on the
 * monitor, UseDisplay comes before the harness. Static members outlive a harness, so a test that
 * depends on one sets it itself.
 */
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "ShellTestSupport.h"
#include "framework/Assets.h"
#include "framework/GUITheme.h"
#include "framework/GameFastTappers.h"
#include "platform/core/Camera.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/MyAudioSettings.h"
#include "services/PlayersColors.h"
#include "shell/ButtonNumPlayers.h"
#include "shell/GUIStartScreen.h"

namespace {
using StartScreen = ShellTest;

// Looks in the scene that is active at the moment of the call and throws if the controller is not
// there, so it has to follow Load.
GUIStartScreen& Gui(SceneHarness& h) { return h.Controller<GUIStartScreen>(); }

// The stored duration is itself the index of its icon: 1 gives the second sprite. It is not a
// number of seconds.
std::shared_ptr<const Sprite> DurationIcon(int d) { return Assets::Instance()->sprRoundDuration[static_cast<size_t>(d)]; }
} // namespace

TEST_F(StartScreen, FirstLaunchAsksHowManyPlayAndTheAnswerClosesTheSettings) {
    // The flag is static and may still be true from an earlier test in the same process, in which
    // case the question would not come up.
    GUIStartScreen::hasSetNumPlayersAfterLaunch = false;
    SceneHarness h;
    // The harness has just stored 2 players and duration 5. Both keys must go, after its
    // constructor and before Load, to imitate a first launch.
    SharedPreferences::DeleteKey("num_players");
    SharedPreferences::DeleteKey("round_duration");
    h.Load("StartScreen");
    auto& gui = Gui(h);
    EXPECT_TRUE(Shown(h, "PanelSettings"));
    EXPECT_TRUE(Shown(h, "PanelNumPlayers"));
    EXPECT_EQ(gui.btnImgNumPlayers->sprite, gui.sprNumPlayers[1]);  // nothing stored reads as 2
    // Exactly one mark may show, so the loop also checks that the other five are hidden.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Shown(h, "ButtonNumPlayers" + std::to_string(n) + "SelectionMark"), n == 2) << n;

    ASSERT_TRUE(h.Press("ButtonNumPlayers4"));
    EXPECT_EQ(SharedPreferences::GetInt("num_players"), 4);
    // The sprites are indexed by players minus one: 4 players use index 3.
    EXPECT_EQ(gui.btnImgNumPlayers->sprite, gui.sprNumPlayers[3]);
    EXPECT_FALSE(Shown(h, "PanelSettings"));
    EXPECT_TRUE(GUIStartScreen::hasSetNumPlayersAfterLaunch);
    EXPECT_TRUE(h.Logged("Banner advert: show"));

    // A new run asks again, with the last answer marked.
    GUIStartScreen::hasSetNumPlayersAfterLaunch = false;
    // The same harness keeps its preferences across a Load, so the 4 chosen above is still stored.
    h.Load("StartScreen");
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Shown(h, "ButtonNumPlayers" + std::to_string(n) + "SelectionMark"), n == 4) << n;
    // Pressing the number that is already marked still counts as an answer: it sets the flag
    // again, which the next Load relies on.
    ASSERT_TRUE(h.Press("ButtonNumPlayers4"));

    // Coming back to the start screen in the same run does not ask again; a later choice leaves
    // the settings open.
    h.Load("StartScreen");
    EXPECT_FALSE(Shown(h, "PanelSettings"));
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenNumPlayers"));
    // Unlike the first answer of a run, this one closes only the number panel.
    ASSERT_TRUE(h.Press("ButtonNumPlayers5"));
    EXPECT_EQ(SharedPreferences::GetInt("num_players"), 5);
    EXPECT_TRUE(Shown(h, "PanelSettings"));
    EXPECT_FALSE(Shown(h, "PanelNumPlayers"));
}

TEST_F(StartScreen, OnePlayerHidesTheRoundDurationButtonOthersShowTheStoredDuration) {
    struct Case {
        int players;
        std::optional<int> storedDuration;
        bool shown;
        int icon;
    };
    // One player hides the button even though duration 2 is stored. With three players, no stored
    // value gives icon 5 and a stored 2 gives icon 2. The stored 9 lies past the last icon and
    // ends at 5. The icon of the first case is never read, because the sprite is compared only
    // when the button is shown.
    for (const Case c : {Case{1, 2, false, 0}, Case{3, std::nullopt, true, 5}, Case{3, 2, true, 2},
                         Case{6, 9, true, 5}}) {  // a damaged value shows the nearest icon
        SceneHarness h({.numPlayers = 2});
        // The harness always stores a duration of its own, so the case must overwrite or delete it
        // before the scene loads.
        if (c.storedDuration) SharedPreferences::SetInt("round_duration", *c.storedDuration);
        else SharedPreferences::DeleteKey("round_duration");
        h.Load("StartScreen");
        ASSERT_TRUE(h.Press("ButtonSettings"));
        ASSERT_TRUE(h.Press("ButtonOpenNumPlayers"));
        // The number comes from a press and not from the stored settings, so the check covers the
        // update that follows a choice, without a reload.
        ASSERT_TRUE(h.Press("ButtonNumPlayers" + std::to_string(c.players)));
        auto& gui = Gui(h);
        EXPECT_EQ(Shown(h, "ButtonOpenRoundDuration"), c.shown) << c.players;
        EXPECT_EQ(Shown(h, "LineRoundDuration"), c.shown) << c.players;
        if (c.shown) {
            // Shared pointers compare by address: the button must hold the very sprite of the
            // assets, not an equal copy.
            EXPECT_EQ(gui.btnImgRoundDuration->sprite, DurationIcon(c.icon)) << c.players;
        }
    }
}

TEST_F(StartScreen, ChoosingADurationStoresItAndShowsItsIcon) {
    // More than one player is needed here, since the duration button is hidden for a single one.
    SceneHarness h({.numPlayers = 3, .roundDuration = 5});
    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenRoundDuration"));
    EXPECT_TRUE(Shown(h, "PanelRoundDuration"));
    // The number in the button's name is the stored index; the label shows the time it stands for,
    // 45 seconds for index 1.
    EXPECT_EQ(h.TextOf("ButtonRoundDuration1Label"), "45 s");
    ASSERT_TRUE(h.Press("ButtonRoundDuration1"));
    EXPECT_EQ(SharedPreferences::GetInt("round_duration"), 1);
    EXPECT_FALSE(Shown(h, "PanelRoundDuration"));
    EXPECT_EQ(Gui(h).btnImgRoundDuration->sprite, DurationIcon(1));
}

TEST_F(StartScreen, BackKeyClosesTheSubPanelThenTheSettingsThenQuits) {
    // The last Back press of a round asks to quit, so each opener gets its own display and
    // harness.
    for (const char* opener : {"ButtonOpenPlayersColors", "ButtonOpenNumPlayers", "ButtonOpenRoundDuration",
                               "ButtonOpenLanguages", "ButtonOpenResolution"}) {
        UseDisplay({{1280, 720, 60}}, {1920, 1080, 60}, 96);
        SceneHarness h({.numPlayers = 3});
        h.Load("StartScreen");
        ASSERT_TRUE(h.Press("ButtonSettings"));
        ASSERT_TRUE(h.Press(opener));
        // Without this check a button that opened nothing would let the first Back press close the
        // settings, and the failure would point at the wrong step.
        ASSERT_TRUE(Gui(h).isSubPanelOpen()) << opener;
        PressKey(h, Key::Back);
        EXPECT_FALSE(Gui(h).isSubPanelOpen()) << opener;
        EXPECT_TRUE(Shown(h, "PanelSettings")) << opener;
        PressKey(h, Key::Back);
        EXPECT_FALSE(Shown(h, "PanelSettings")) << opener;
        // The press that closes the settings must be used up by that and not also count as a
        // request to quit.
        EXPECT_FALSE(display->quitRequested()) << opener;
        PressKey(h, Key::Back);
        EXPECT_TRUE(display->quitRequested()) << opener;
    }
}

TEST_F(StartScreen, RandomChoiceIsNeverTheActiveSceneAndReachesEveryOther) {
    struct Case {
        const char* active;
        std::set<std::string> expected;
    };
    for (const Case& c : {Case{"StartScreen", {"GameBombs", "GameSquares", "GameZoo"}},
                          Case{"GameBombs", {"GameSquares", "GameZoo"}}}) {
        std::set<std::string> seen;
        // With three equally likely names, the chance that 200 draws miss one of them is about 3 x
        // (2/3)^200, far below 1e-30, so the test does not fail by bad luck.
        for (int i = 0; i < 200; ++i) seen.insert(GUIStartScreen::GetSceneNameOfARandomMinigame(c.active));
        // Comparing whole sets checks both directions: the active scene would be an extra entry,
        // and an unreachable one would be missing.
        EXPECT_EQ(seen, c.expected) << c.active;
    }
    // Scenes of the list that this build lacks take no part.
    EXPECT_EQ(GUIStartScreen::MINIGAME_SCENES_IN_RANDOM_SELECTION.size(), 36u);
    // Vectors compare element by element, so the order of the names is checked as well.
    EXPECT_EQ(GUIStartScreen::AvailableMinigames(), (std::vector<std::string>{"GameBombs", "GameSquares", "GameZoo"}));
    // The teamed minigame is opened from the launcher only.
    EXPECT_EQ(GUIStartScreen::LauncherMinigames(),
              (std::vector<std::string>{"GameBombs", "GameSquares", "GameZoo", "GameCastlesTeamed"}));
}

TEST_F(StartScreen, RandomButtonsLoadAnotherMinigameFromTheStartScreenAndFromAMinigame) {
    SceneHarness h({.seed = 5});
    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonRandom"));
    EXPECT_TRUE(Shown(h, "PanelLoading"));
    // The new scene arrives some frames after the press. The limit of 10 keeps a load that never
    // happens from hanging the test; the check after the loop then fails.
    for (int i = 0; i < 10 && h.scene().name() == "StartScreen"; ++i) h.Step();
    // A copy of the name, because it is still compared after this scene has been replaced.
    const std::string first = h.scene().name();
    ASSERT_NE(first, "StartScreen");
    EXPECT_TRUE(h.Logged("sceneName: " + first));
    EXPECT_TRUE(h.Logged("Banner advert: hide"));

    // The framework's end dialog asks the start screen's choice (installed by the shell).
    h.Controller<GameFastTappers>().LoadRandomMinigame();
    for (int i = 0; i < 10 && h.scene().name() == first; ++i) h.Step();
    EXPECT_NE(h.scene().name(), first);
    EXPECT_NE(h.scene().name(), "StartScreen");
}

TEST_F(StartScreen, LauncherOffersEachMinigameOfThisBuildAndLoadsItOnce) {
    SceneHarness h;
    h.Load("StartScreen");
    for (const char* name : {"ButtonGameBombs", "ButtonGameSquares", "ButtonGameZoo", "ButtonGameCastlesTeamed"}) EXPECT_TRUE(Shown(h, name)) << name;
    // Find returning null means that no such object exists, which is stronger than a button that
    // is merely hidden.
    EXPECT_EQ(h.Find("ButtonGameFastTappers"), nullptr);  // not in the random selection
    EXPECT_EQ(h.TextOf("ButtonGameZooLabel"), "Zoo");      // no translation yet: its readable name
    EXPECT_EQ(h.TextOf("ButtonGameBombsLabel"), Localization::Translate("MINIGAME_GameBombs"));

    ASSERT_TRUE(h.Press("ButtonGameZoo"));
    Gui(h).LoadScene("GameBombs");  // while loading: logged, but the first load stands
    EXPECT_TRUE(h.Logged("sceneName: GameBombs"));
    // The loading label carries a percentage while the scene is on its way.
    EXPECT_NE(h.TextOf("LabelLoading").find('%'), std::string::npos);
    for (int i = 0; i < 10 && h.scene().name() == "StartScreen"; ++i) h.Step();
    // GameZoo was asked for first; arriving in GameBombs would mean that the second request had
    // replaced it.
    EXPECT_EQ(h.scene().name(), "GameZoo");
}

TEST_F(StartScreen, ResolutionPanelOffersOnlySizesTheScreenHolds) {
    struct Case {
        Resolution screen;
        std::set<std::string> shown;
    };
    const char* all[] = {"1280x720", "1280x800", "1366x768", "1600x900", "1920x1080", "2560x1440"};
    // A size equal to the screen's counts as fitting. On 1280x720 the 1280x800 button is hidden
    // for its height alone, since its width fits. On 1920x1080 only 2560x1440 drops out.
    for (const Case& c : {Case{{1280, 720, 60}, {"1280x720"}},
                          Case{{1920, 1080, 60}, {"1280x720", "1280x800", "1366x768", "1600x900", "1920x1080"}}}) {
        UseDisplay({c.screen}, c.screen, 96);
        SceneHarness h;
        h.Load("StartScreen");
        ASSERT_TRUE(h.Press("ButtonSettings"));
        ASSERT_TRUE(h.Press("ButtonOpenResolution"));
        for (const char* size : all)
            EXPECT_EQ(Shown(h, std::string("ButtonResolution") + size), c.shown.count(size) == 1)
                << size << " on " << c.screen.width;
    }
}

TEST_F(StartScreen, ResolutionButtonSetsAWindowOfThatSizeAndABadSizeChangesNothing) {
    SceneHarness h;
    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenResolution"));
    ASSERT_TRUE(h.Press("ButtonResolution1366x768"));
    // The button's name gives a width and a height only; the third field of the request stays 0.
    EXPECT_EQ(display->requestedSize(), (Resolution{1366, 768, 0}));
    EXPECT_FALSE(display->fullScreen());
    EXPECT_FALSE(Shown(h, "PanelResolution"));

    // In turn: no width, no height, no separator, and letters in place of both numbers.
    for (const char* bad : {"x720", "1280x", "1280", "axb"}) {
        Gui(h).SetResolution(bad);
        EXPECT_TRUE(h.Logged(std::string("Resolution \"") + bad + "\" is not WIDTHxHEIGHT", LogLevel::Warning)) << bad;
    }
    // The size from the button press is still the requested one, so none of the bad strings was
    // applied even in part.
    EXPECT_EQ(display->requestedSize(), (Resolution{1366, 768, 0}));
}

TEST_F(StartScreen, NumberButtonsFadeWhenTheScreenIsPhysicallyTooSmall) {
    struct Case {
        Resolution screen;  // at 254 dpi, 100 pixels are 1 cm
        int firstFaded;     // 7: none
    };
    // The cases pin the limit for four players at 7 x 11 cm, each side on its own: 700x1100 pixels
    // fade from button 5 on, while 699 wide or 1099 high is one pixel short and fades button 4
    // too. 650x1200 is long enough but too narrow. 1000x1400 has room for all six, and on 190x300
    // even one player is too many.
    for (const Case c : {Case{{650, 1200, 60}, 4}, Case{{700, 1100, 60}, 5}, Case{{699, 1100, 60}, 4},
                         Case{{700, 1099, 60}, 4}, Case{{1000, 1400, 60}, 7}, Case{{190, 300, 60}, 1}}) {
        UseDisplay({c.screen}, c.screen, 254);
        SceneHarness h;
        h.Load("StartScreen");
        Gui(h).OpenSettings();
        Gui(h).OpenNumPlayersPanel();
        h.Step();
        for (int toggles = 0; toggles < 2; ++toggles) {  // a new theme keeps the fading
            for (int n = 1; n <= 6; ++n) {
                Object* b = h.Find("ButtonNumPlayers" + std::to_string(n));
                const bool faded = n >= c.firstFaded;
                const float alpha = faded ? ButtonNumPlayers::TRANSPARENCY_ALPHA : 1.f;
                // Read inside the loop, because the toggle below changes the current theme between
                // the two passes.
                const Theme& theme = GUITheme::CurrentTheme();
                EXPECT_EQ(b->GetComponent<ButtonNumPlayers>()->isFaded(), faded) << n << " on " << c.screen.width;
                // The expected alpha is the theme's own times the fading factor, once. If a theme
                // change multiplied an already faded colour again, the second pass would find the
                // factor squared.
                EXPECT_FLOAT_EQ(b->GetComponent<Button>()->colors.normalColor.a, theme.btnNormalColor.a * alpha) << n;
                EXPECT_FLOAT_EQ(b->GetComponent<Button>()->colors.pressedColor.a, theme.btnPressedColor.a * alpha) << n;
                // The picture on the button takes the plain factor, with no theme alpha in it.
                EXPECT_FLOAT_EQ(b->GetChild(0)->GetComponent<Image>()->color.a, alpha) << n;
            }
            Gui(h).ToggleGUITheme();
        }
        if (c.screen.width == 650) {
            // 650 / 254 = 2.559 inches, times 2.54 = 6.5 cm; 1200 / 254 = 4.724 inches = 12 cm.
            // The line is matched in fragments so that further decimals of the inches do not
            // matter.
            EXPECT_TRUE(h.Logged("Device screen specs: WIDTH 650 pixels, 2.559"));
            EXPECT_TRUE(h.Logged(" inch (6.5 cm), 254 xDPI; HEIGHT 1200 pixels, 4.724"));
            EXPECT_TRUE(h.Logged(" inch (12 cm), 254 yDPI"));
        }
    }
}

TEST_F(StartScreen, ColourPickerEditsTheSelectedPlayerOnlyWhileThePanelIsOpen) {
    SceneHarness h;
    h.Load("StartScreen");
    auto& gui = Gui(h);
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenPlayersColors"));
    EXPECT_EQ(gui.playerForWhomIsSettingColor, 0);
    ASSERT_TRUE(h.Press("ButtonPlayerPortrait2"));
    EXPECT_EQ(gui.playerForWhomIsSettingColor, 2);
    for (int p = 0; p < PlayersColors::NUM_COLORS; ++p)
        EXPECT_EQ(gui.imgPlayerPortraitSelectionMark[static_cast<size_t>(p)]->object()->activeSelf(), p == 2) << p;
    // Only the hue is compared, with a tolerance, because a colour that goes through HSV and back
    // need not return bit for bit.
    const Vector3 shown = ColorPicker::RgbToHsv(gui.colorPicker->color());
    const Vector3 stored = ColorPicker::RgbToHsv(PlayersColors::GetColorOfPlayer(2));
    EXPECT_NEAR(shown.x, stored.x, 1e-3);

    const Color teal{0.1f, 0.6f, 0.55f, 1};
    // Raises the picker's event directly, so the exact colour is known; a drag would give one that
    // depends on the layout.
    gui.colorPicker->onValueChanged.Invoke(teal);
    EXPECT_EQ(PlayersColors::GetColorOfPlayer(2), teal);
    EXPECT_EQ(gui.btnImgPlayerPortrait[2]->color, teal);
    EXPECT_FLOAT_EQ(SharedPreferences::GetFloat("player_2_color_g"), 0.6f);

    PressKey(h, Key::Back);  // closed: the picker no longer edits anyone
    // White differs from teal in every channel, so a listener that was still attached would show
    // in the next check.
    gui.colorPicker->onValueChanged.Invoke(Color{1, 1, 1, 1});
    EXPECT_EQ(PlayersColors::GetColorOfPlayer(2), teal);

    // Back closed only the colour panel; the settings are still open, so its button can be pressed
    // again at once.
    ASSERT_TRUE(h.Press("ButtonOpenPlayersColors"));
    ASSERT_TRUE(h.Press("ButtonResetPlayersColors"));
    EXPECT_EQ(PlayersColors::GetColorOfPlayer(2), PlayersColors::DEFAULT_COLORS[2]);
    EXPECT_EQ(gui.btnImgPlayerPortrait[2]->color, PlayersColors::DEFAULT_COLORS[2]);
    // Player 2 was selected before the panel closed, so the selection has returned to the first
    // player.
    EXPECT_EQ(gui.playerForWhomIsSettingColor, 0);
}

TEST_F(StartScreen, SoundThemeAndLanguageChangeAtOnceAndAreStored) {
    SceneHarness h({.language = "en", .sound = true});
    h.Load("StartScreen");
    auto& gui = Gui(h);
    ASSERT_TRUE(h.Press("ButtonSettings"));

    ASSERT_TRUE(h.Press("ButtonToggleSound"));
    EXPECT_FALSE(MyAudioSettings::IsSoundOn());
    // The fallback of 1 makes a missing key fail: only a stored 0 passes.
    EXPECT_EQ(SharedPreferences::GetInt("sound", 1), 0);
    EXPECT_EQ(gui.btnImgSound->sprite, gui.sprSoundOff);

    const int theme = GUITheme::curThemeID;
    ASSERT_TRUE(h.Press("ButtonToggleTheme"));
    EXPECT_NE(GUITheme::curThemeID, theme);
    EXPECT_EQ(SharedPreferences::GetInt("gui_theme_id"), GUITheme::curThemeID);
    // Camera, panel and icon must all have taken the new colours within the two frames that Press
    // runs.
    EXPECT_EQ(h.scene().MainCamera()->backgroundColor, GUITheme::CurrentTheme().cameraBackgroundColor);
    EXPECT_EQ(gui.panelSettings->color, GUITheme::CurrentTheme().cameraBackgroundColor);
    EXPECT_EQ(gui.btnImgSound->color, GUITheme::CurrentTheme().btnImageColor);

    ASSERT_TRUE(h.Press("ButtonOpenLanguages"));
    // Each language is listed under its own name, here while the interface is still English.
    EXPECT_EQ(h.TextOf("ButtonLanguagedeLabel"), "Deutsch");
    ASSERT_TRUE(h.Press("ButtonLanguagede"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "de");
    EXPECT_FALSE(Shown(h, "PanelLanguages"));
    h.Step();
    EXPECT_EQ(h.TextOf("LabelSettingsTitle"), "Einstellungen");
}

// A drag across the colour square changes the colour at every step; the settings file is written
// once, when the finger lifts, with the last colour. (A kill mid-drag used to leave temporary files.)
TEST_F(StartScreen, AColourDragWritesTheSettingsOnceAtItsEnd) {
    SceneHarness h;
    h.Load("StartScreen");
    auto& gui = Gui(h);
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenPlayersColors"));
    h.Step();
    const auto path = SharedPreferences::FilePath();
    // Tells whether the file was replaced: a save that renames a new file over the old one changes
    // the inode. A write into the existing file would keep it and go unnoticed here. 0 stands for
    // a missing file.
    auto inode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    auto* area = gui.colorPicker->saturationValueArea;
    ASSERT_NE(area, nullptr);
    const Rect r = area->rect();
    const ino_t before = inode();
    const Color colourBefore = PlayersColors::GetColorOfPlayer(0);
    h.FingerDown({r.x + r.width * 0.2f, r.y + r.height * 0.5f}, 3);
    h.Step();
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 6 % take the finger from 20 % to 80 % of the width, always at half height.
        h.FingerMove({r.x + r.width * (0.2f + 0.06f * i), r.y + r.height * 0.5f}, 3);
        h.Step();
        EXPECT_EQ(inode(), before) << "written during the drag, step " << i;
    }
    EXPECT_NE(PlayersColors::GetColorOfPlayer(0), colourBefore);
    // Lifts where the last move ended, so the final colour is that of step 10.
    h.FingerUp({r.x + r.width * 0.8f, r.y + r.height * 0.5f}, 3);
    h.Step(2);
    EXPECT_NE(inode(), before);
    SharedPreferences::Open();  // what a restart would read
    // The comparison is exact, so the float must come through the file unchanged.
    EXPECT_EQ(PlayersColors::GetColorOfPlayer(0).r, SharedPreferences::GetFloat("player_0_color_r"));
    // A hold left over from the drag would keep later changes of settings from being written.
    EXPECT_FALSE(SharedPreferences::AreWritesHeld());
}
