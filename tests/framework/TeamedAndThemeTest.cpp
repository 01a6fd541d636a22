/*
 * Runs the team minigame, the GUI themes, the sound switch and the music that outlives a scene
 * through a SceneHarness, and checks what a player would see or hear. Tests give the harness its
 * starting settings, load a registered scene, press named buttons or step frames, and then compare
 * the game's state with its labels, colours or recorded sounds. Expected texts are built with the
 * same localization calls as the labels, so the checks do not depend on the language. The music
 * test needs scenes of its own, which are registered during static initialization.
 */
#include <gtest/gtest.h>

#include "TestGames.h"
#include "framework/GUITheme.h"
#include "framework/NamedResultMessage.h"
#include "services/PlayerNames.h"
#include "framework/PersistentMusicPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/SceneRegistry.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/core/Camera.h"
#include "platform/ui/Text.h"
#include "services/AudioUtils.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
// Takes the number as the label shows it, counted from one, so callers add one to the game's
// zero-based team: team 0 is TeamLabel(1).
std::string TeamLabel(int team) {
    return Localization::ReplacePlaceholder(Localization::Translate("PLAYER_TEAM"), "$TEAM_NUMBER", std::to_string(team));
}
} // namespace

TEST(Teamed, DefaultSeatsPutThePeopleAgainstAsManyEasyComputers) {
    SceneHarness h({.numPlayers = 3});
    h.Load("TestTeamedGame");
    auto& g = h.Controller<TeamedTestGame>();
    for (int p = 0; p < 12; ++p) {
        // With three people, seats 0 to 2 are human, 3 to 5 are easy computers and 6 to 11 are
        // disabled.
        const PlayerType expected = p < 3 ? HUMAN : p < 6 ? AI_EASY : DISABLED;
        EXPECT_EQ(g.GetTypeOfPlayer(p), expected) << p;
        // A disabled seat still reports team 0, the same as the people, so a team number alone
        // does not show that a seat takes part.
        EXPECT_EQ(g.GetTeamOfPlayer(p), p >= 3 && p < 6 ? 1 : 0) << p;
        EXPECT_EQ(h.Find("SeatTeam" + std::to_string(p))->activeSelf(), expected != DISABLED) << p;
    }
    EXPECT_EQ(g.GetNumParticipatingPlayers(), 6);
    EXPECT_EQ(h.TextOf("LabelPlayerTeam0"), TeamLabel(1));
    EXPECT_EQ(h.TextOf("LabelPlayerType4"), Localization::Translate("PLAYER_AI_EASY"));
}

TEST(Teamed, CyclingSeatsAndTeamsWrapsAroundThroughTheButtons) {
    SceneHarness h({.numPlayers = 1});
    h.Load("TestTeamedGame");
    auto& g = h.Controller<TeamedTestGame>();
    // Seat 1 is the easy computer: medium, hard, off (its team controls hide), human, easy.
    const PlayerType order[] = {AI_MEDIUM, AI_HARD, DISABLED, HUMAN, AI_EASY};
    // Five presses make one full cycle. The seat ends as the easy computer it began as, so the
    // count of participants below is two again.
    for (PlayerType t : order) {
        ASSERT_TRUE(h.Press("ButtonPlayerType1"));
        EXPECT_EQ(g.GetTypeOfPlayer(1), t);
        EXPECT_EQ(h.Find("SeatTeam1")->activeSelf(), t != DISABLED);
    }
    EXPECT_EQ(g.GetNumParticipatingPlayers(), 2);
    // Press 5 reaches team 5 with label 6; press 6 wraps to 6 % 6 = 0 with label 1.
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(h.Press("ButtonPlayerTeam0"));
        EXPECT_EQ(g.GetTeamOfPlayer(0), i % 6);
        EXPECT_EQ(h.TextOf("LabelPlayerTeam0"), TeamLabel(i % 6 + 1));
    }
}

TEST(Teamed, TheMessageNamesThePlayingMembersOfTheWinningTeam) {
    SceneHarness h({.numPlayers = 3});
    h.Load("TestTeamedGame");
    auto& g = h.Controller<TeamedTestGame>();
    g.CycleTeamOfPlayer(6);  // a disabled seat in team 1 is not named
    g.CycleTypeOfPlayer(4);  // seat 4 becomes medium: still in team 1
    auto msg = [&](std::string list) {
        return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_MANY_PLAYERS"), "$PLAYERS_NUMBERS", list);
    };
    const auto c = PlayersColors::GetPlayerNumberPlus1AsColoredString;
    g.winningTeam = 1;
    // Members are expected in seat order, and the people in seats 0 to 2 stay out because they are
    // in team 0.
    EXPECT_EQ(g.Message(), msg(c(3) + ", " + c(4) + ", " + c(5)));
    g.winningTeam = -1;  // no team won
    EXPECT_EQ(g.Message(), msg(""));
    // A name given to one member names the whole team, unnamed members by their coloured number.
    PlayerNames::Set(4, "Ana");
    g.winningTeam = 1;
    EXPECT_EQ(g.Message(), Localization::ReplacePlaceholder(
                               Localization::Translate("VICTORY_MANY_NAMED"), "$PLAYERS",
                               NamedResultMessage::SeatLabel(3) + ", " + PlayerNames::GetColoredName(4) + ", " +
                                   NamedResultMessage::SeatLabel(5)));
}

TEST(Theme, StoredChoiceIsClampedAndTogglingCyclesAndStores) {
    {
        // The inner block destroys this harness before the second one starts with its own stored
        // value.
        SceneHarness h;
        // Comparing addresses demands the very element of the list, not just a theme with equal
        // colours.
        EXPECT_EQ(&GUITheme::CurrentTheme(), &GUITheme::Instance()->themes[0]);
        const int count = static_cast<int>(GUITheme::Instance()->themes.size());
        ASSERT_GE(count, 3);
        // Toggling as often as there are themes leads back to the first: three themes give the ids
        // 1, 2, 0, and each is stored at once.
        for (int i = 1; i <= count; ++i) {
            GUITheme::ToggleTheme();
            EXPECT_EQ(GUITheme::curThemeID, i % count);
            EXPECT_EQ(SharedPreferences::GetInt("gui_theme_id"), i % count);
        }
    }
    // An id past the end must select the last theme. With three themes, 7 gives index 2, whereas
    // wrapping would give 7 % 3 = 1.
    SceneHarness h({.storedInts = {{"gui_theme_id", 7}}});
    EXPECT_EQ(&GUITheme::CurrentTheme(), &GUITheme::Instance()->themes.back());
}

TEST(Theme, ApplyingAThemeRecoloursTextsButtonsAndTheCamera) {
    // A theme other than the default 0 is stored, so colours that were never applied can show up
    // as a mismatch.
    SceneHarness h({.storedInts = {{"gui_theme_id", 1}}});
    h.Load("TestRecordingGame");
    const Theme& t = GUITheme::CurrentTheme();
    EXPECT_EQ(h.scene().MainCamera()->backgroundColor, t.cameraBackgroundColor);
    EXPECT_EQ(h.Find("Instructions")->GetComponent<Text>()->color, t.fontColor);
    EXPECT_EQ(h.Find("RoundEndMessage")->GetComponent<Text>()->color, t.fontColor);  // hidden ones too
    EXPECT_EQ(h.Find("ButtonRestart")->GetComponent<Button>()->colors.normalColor, t.btnNormalColor);
    EXPECT_EQ(h.Find("ButtonStart")->GetChild(0)->GetComponent<Image>()->color, t.btnImageColor);
    // Object names count players from one, so PlayerScore2 belongs to player 1. It keeps that
    // player's colour instead of taking the theme's font colour.
    EXPECT_EQ(h.Find("PlayerScore2")->GetComponent<Text>()->color, PlayersColors::GetColorOfPlayer(1));
}

TEST(Sound, SwitchedOffSilencesEverythingButStoppingStillStops) {
    SceneHarness h({.sound = false});
    h.Load("TestRecordingGame");
    auto* src = h.scene().MainCamera()->object()->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    // Drops whatever loading the scene recorded, so the empty checks below cover only the calls
    // made here.
    h.ClearSounds();
    auto clip = ClipSynth::SuccessBlip("x");
    AudioUtils::PlaySound(src, clip);
    AudioUtils::PlayRandomSound(src, {clip});
    AudioUtils::StartLoopingSound(src, clip);
    EXPECT_TRUE(h.Sounds().empty());
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_TRUE(h.Sounds().empty());  // the round sounds obey the switch too

    // Starts the source directly, because StartLoopingSound plays nothing while sound is off and
    // there would be nothing to stop.
    src->clip = clip;
    src->loop = true;
    src->Play();
    ASSERT_TRUE(src->isPlaying());
    AudioUtils::StopLooping(src);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(src->loop);
}

namespace {
// The static is created on the first call and shared afterwards, so TestMusicA and TestMusicA2
// hold the same clip object, not two clips that merely sound alike.
AudioClipPtr TuneA() {
    static AudioClipPtr a = ClipSynth::Jingle("tune_a", JingleDirection::Rising);
    return a;
}
AudioClipPtr TuneB() {
    static AudioClipPtr b = ClipSynth::Jingle("tune_b", JingleDirection::Falling);
    return b;
}
// The clip is set before the music player is attached, so that component finds its tune already in
// place.
void AddPlayer(Scene& s, AudioClipPtr clip) {
    Object& o = s.CreateObject("Music");
    o.AddComponent<AudioSource>().clip = std::move(clip);
    o.AddComponent<PersistentMusicPlayer>();
}
// True only if all three registrations succeed, since && stops at the first failure. The lambdas
// run when a scene is built, so no clip is synthesized during registration.
const bool musicScenes = SceneRegistry::Add("TestMusicA", [](Scene& s) { AddPlayer(s, TuneA()); }) &&
                         SceneRegistry::Add("TestMusicA2", [](Scene& s) { AddPlayer(s, TuneA()); }) &&
                         SceneRegistry::Add("TestMusicB", [](Scene& s) { AddPlayer(s, TuneB()); });
} // namespace

TEST(Music, TheSameTuneKeepsPlayingAcrossScenesAndAnotherReplacesIt) {
    ASSERT_TRUE(musicScenes);
    SceneHarness h;
    h.Load("TestMusicA");
    PersistentMusicPlayer* first = PersistentMusicPlayer::instance;
    ASSERT_NE(first, nullptr);
    h.Step(30);
    h.Load("TestMusicA2");
    // The new scene creates a Music object of its own. After this frame only one player may
    // remain, and it has to be the one from the first scene.
    h.Step();
    EXPECT_EQ(PersistentMusicPlayer::instance, first);  // no break in the music
    EXPECT_EQ(h.scene().FindComponents<PersistentMusicPlayer>().size(), 1u);
    h.Load("TestMusicB");
    h.Step();
    ASSERT_NE(PersistentMusicPlayer::instance, nullptr);
    // The first player may be destroyed by now, so its pointer is only compared and must not be
    // dereferenced.
    EXPECT_NE(PersistentMusicPlayer::instance, first);
    EXPECT_EQ(h.scene().FindComponents<PersistentMusicPlayer>().size(), 1u);
    auto* src = PersistentMusicPlayer::instance->object()->GetComponent<AudioSource>();
    EXPECT_EQ(src->clip, TuneB());
    EXPECT_TRUE(src->isPlaying());
}
