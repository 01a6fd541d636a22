/*
 * Drives a recording game through whole rounds with simulated touches, buttons and keys, and
 * compares the hooks it logged with the state it is in. A round goes from STARTING through RUNNING
 * to ENDED and back to STARTING on restart, and the tests step frames wherever an effect appears
 * only in the next one. The later tests cover leaving the game: the back key begins an
 * asynchronous load of the start screen, which the tests observe by requesting the same load from
 * the engine.
 */
#include <gtest/gtest.h>

#include "TestGames.h"
#include "framework/Game.h"
#include "framework/TouchScreen.h"
#include "platform/system/Analytics.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneHarness.h"

namespace {
Vector2 FieldPoint() { return {900, 300}; }  // outside every dialog of the skeleton at 1280x720
} // namespace

TEST(RoundCycle, HooksRunInOrderAndTouchesReachTheGameOnlyWhileRunning) {
    SceneHarness h;
    h.Load("TestRecordingGame");
    auto& game = h.Controller<RecordingGame>();
    EXPECT_EQ(game.hooks, std::vector<std::string>{"scheduled"});
    EXPECT_EQ(game.State(), STARTING);
    ASSERT_TRUE(h.Find("RoundStartDialog")->activeSelf());

    h.Tap(FieldPoint());  // STARTING: nothing reaches the game
    EXPECT_TRUE(game.touches.empty());

    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_EQ(game.State(), RUNNING);
    EXPECT_FALSE(h.Find("RoundStartDialog")->activeSelf());
    h.Tap(FieldPoint());
    ASSERT_EQ(game.touches.size(), 1u);
    EXPECT_NEAR(game.touches[0].x, FieldPoint().x, 1e-3);
    EXPECT_NEAR(game.touches[0].y, FieldPoint().y, 1e-3);

    game.interactable = false;  // an animation refuses input even while RUNNING
    h.Tap(FieldPoint());
    EXPECT_EQ(game.touches.size(), 1u);
    game.interactable = true;

    // Drops the sounds made so far, so that the count below covers only the end of the round.
    h.ClearSounds();
    game.EndRound();
    game.EndRound();  // the second call is ignored by the round cycle
    h.Step();
    EXPECT_EQ(std::count(game.hooks.begin(), game.hooks.end(), "ended"), 1);
    const auto sounds = h.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "round_end"), 1);
    EXPECT_TRUE(h.Find("RoundEndDialog")->activeSelf());
    h.Tap(FieldPoint());  // ENDED
    EXPECT_EQ(game.touches.size(), 1u);

    // Comparing the whole list also proves that the refused taps and the second EndRound left no
    // entry.
    const std::vector<std::string> expected{"scheduled", "started", "tap", "ended"};
    EXPECT_EQ(game.hooks, expected);
    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_EQ(game.State(), STARTING);
    EXPECT_EQ(game.hooks.back(), "scheduled");
}

TEST(RoundCycle, LoadingTextRoundsHalvesToEven) {
    SceneHarness h;
    struct Case { float progress; const char* shown; };
    // Halves go to the even neighbour: 0.5 becomes 0, 2.5 becomes 2 and 3.5 becomes 4, where
    // rounding up would show 1, 3 and 4. The text is searched, not compared, because it may hold
    // more than the number.
    for (Case c : {Case{0.005f, "0%"}, Case{0.025f, "2%"}, Case{0.035f, "4%"}, Case{0.5f, "50%"}, Case{1.f, "100%"}})
        EXPECT_NE(Game::LoadingText(c.progress).find(c.shown), std::string::npos) << c.progress;
}

TEST(RoundCycle, BackKeyTwiceDuringALoadStartsOneLoadAndLeavingSendsGameEnd) {
    SceneHarness h({.numPlayers = 9});
    h.Load("TestRecordingGame");
    h.engine().input().KeyDown(Key::Back);
    h.Step();
    EXPECT_TRUE(h.Find("PanelLoading")->activeInHierarchy());
    EXPECT_NE(h.TextOf("LabelLoading").find("0%"), std::string::npos);
    // Asking for a scene that is already loading returns the pending operation, so this fetches
    // the load begun by the first key press. The same pointer after the second press proves that
    // no new one replaced it.
    auto first = h.engine().LoadSceneAsync("StartScreen");
    h.engine().input().KeyDown(Key::Back);
    h.Step();
    EXPECT_EQ(h.engine().LoadSceneAsync("StartScreen"), first);  // still the one load
    // The limit of five frames turns a load that does not finish into a failed assertion and not
    // an endless loop.
    for (int i = 0; i < 5 && h.scene().name() != "StartScreen"; ++i) h.Step();
    ASSERT_EQ(h.scene().name(), "StartScreen");

    const auto& events = Analytics::LastEvents();
    ASSERT_FALSE(events.empty());
    const auto& e = events.back();
    EXPECT_EQ(e.name, "gameEnd");
    EXPECT_EQ(std::get<std::string>(e.values.at("scene")), "TestRecordingGame");
    EXPECT_EQ(std::get<std::string>(e.values.at("lang")), "en");
    EXPECT_EQ(std::get<int>(e.values.at("players")), 9);  // unclamped
    EXPECT_GT(std::get<float>(e.values.at("duration")), 0.f);
}

TEST(RoundCycle, TheLoadingBarFollowsTheLoadsProgress) {
    SceneHarness h;
    h.Load("TestRecordingGame");
    auto* bg = h.Find("ProgressBarLoadingBg")->GetComponent<RectTransform>();
    auto* fill = h.Find("ProgressBarLoadingFill")->GetComponent<RectTransform>();
    // The width the fill can cover: the background less the left margin, taken once for each side.
    const float inner = bg->size().x - 2 * fill->offsetMin.x;
    ASSERT_GT(inner, 0.f);
    h.engine().input().KeyDown(Key::Back);
    h.Step();  // the load starts with an empty bar
    // The bar is drawn by pulling in its right edge, so an empty bar has an offset of minus the
    // whole inner width.
    EXPECT_NEAR(fill->offsetMax.x, -inner, 1e-3);
    auto op = h.engine().LoadSceneAsync("StartScreen");
    ASSERT_NE(op, nullptr);
    // Read before the step, since stepping moves the load on and the panel would then lag behind
    // the value compared.
    const float p = op->progress();  // what this frame's panel shows
    h.Step();
    ASSERT_GT(p, 0.f);
    // With an inner width of 400 and a progress of 0.25 the right edge sits at -(400 - 100) =
    // -300.
    EXPECT_NEAR(fill->offsetMax.x, -(inner - inner * p), 1e-3);
}
