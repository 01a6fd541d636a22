// The swarm over a round (colours in turn, turns in flight, insects leaving the field), the
// one-player turn, and scene settings that cannot work.
#include "ChameleonsTestSupport.h"
#include "platform/core/SceneRegistry.h"
#include "platform/system/SharedPreferences.h"

using namespace chameleons_test;

namespace {
float Speed(Vector2 v) { return std::hypot(v.x, v.y); }
// Degrees in the range -180 to 180, so a plain difference of two headings can be off by a full
// circle: from 179 to -179 it gives -358, which std::remainder with 360 folds to the real turn of
// 2.
float Heading(Vector2 v) { return std::atan2(v.y, v.x) * 180 / 3.14159265f; }
} // namespace

TEST(ChameleonsRound, InsectsComeFromThePerimeterInThePlayersColoursAndTurnEverySecond) {
    for (int players : {1, 3}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        SceneHarness h({.numPlayers = players});
        GameChameleons& g = StartRound(h, [](GameChameleons& game) {
            // With no pause between insects one can appear per frame: the frame already run by
            // StartRound and the five stepped below give the six that are checked.
            game.initPauseBtwNewInsects = game.curPauseBtwNewInsects = 0;
        });
        h.Step(5);
        // Alone, the owners run through six colours, 0 to 5; with three players they repeat as 0,
        // 1, 2, 0, 1, 2.
        const int colours = players == 1 ? 6 : players;
        for (size_t i = 0; i < 6; ++i) {
            const Chameleons::Insect* insect = g.insects[i];
            ASSERT_TRUE(insect->IsShown()) << i;
            EXPECT_EQ(insect->owner, static_cast<int>(i) % colours) << i;
        }
        // Watch the flying ones across the next change of direction: each turns by at most the
        // largest single turn and keeps its speed.
        g.timestampDirectionOfInsectsChanged = h.engine().time().time + 0.05f;
        // Stops new arrivals, since an insect reusing a slot would be compared with the velocity
        // of the one before it.
        g.initPauseBtwNewInsects = g.curPauseBtwNewInsects = 1000;
        std::vector<Vector2> before;
        for (const Chameleons::Insect* insect : g.insects) before.push_back(insect->curVelocity);
        // With the last change set 0.05 s ahead and one second between changes, the next falls at
        // 1.05 s and the one after at 2.05 s, so this span holds exactly one turn.
        h.StepSeconds(1.1f);
        int turned = 0;
        for (size_t i = 0; i < g.insects.size(); ++i) {
            const Chameleons::Insect* insect = g.insects[i];
            // Insects that have left the field, or never entered, have no flight to compare.
            if (!insect->IsShown()) continue;
            const float turn = std::remainder(Heading(insect->curVelocity) - Heading(before[i]), 360.f);
            EXPECT_LE(std::fabs(turn), g.insectMaxSingleDistortionAngle + 0.01f) << i;
            EXPECT_NEAR(Speed(insect->curVelocity), Speed(before[i]), 1e-3f) << i;
            turned += std::fabs(turn) > 0.01f ? 1 : 0;
            // Drawn heading the way it flies.
            EXPECT_NEAR(std::remainder(insect->object()->rotation() - Heading(insect->curVelocity), 360.f), 0, 0.01f);
        }
        // A single turn may be close to zero, so only one visible turn is required.
        EXPECT_GE(turned, 1);
    }
}

TEST(ChameleonsRound, AnInsectOutsideTheFieldIsHiddenAndAStuckOneNeverTurns) {
    SceneHarness h({.numPlayers = 2});
    GameChameleons& g = StartRound(h);
    Chameleons::Insect* leaving = PutInsect(g, 0, {g.fieldWidth / 2 - 0.01f, 0.3f}, 1);
    // Three frames at this speed cover 0.15, well past the 0.01 left to the edge.
    leaving->curVelocity = {3, 0};
    h.Step(3);
    EXPECT_FALSE(leaving->IsShown());
    // A stuck insect keeps the velocity it had while it flies with the tongue.
    g.insectMaxSingleDistortionAngle = 100;
    Chameleons::Insect* stuck = PutInsect(g, 1, Ahead(g, 0, 1.2f), 0);
    // Slow enough to stay in the tongue's path, yet not zero, because turning a zero velocity
    // would leave no trace.
    stuck->curVelocity = {0.001f, 0};
    TapWorld(h, g.ChameleonPosition(0));
    ASSERT_TRUE(StepUntil(h, [&] { return stuck->IsGlued(); }, 5));
    // Makes a change of direction overdue, so the next step would turn the insect if being stuck
    // did not exempt it.
    g.timestampDirectionOfInsectsChanged = -100;
    h.Step();
    EXPECT_FLOAT_EQ(stuck->curVelocity.x, 0.001f);
    EXPECT_FLOAT_EQ(stuck->curVelocity.y, 0);
}

TEST(ChameleonsRound, AloneTheRoundLastsOneTurnOfTheBarAndEndsOnce) {
    SceneHarness h({.numPlayers = 1});
    GameChameleons& g = StartRound(h, [](GameChameleons& game) {
        NoInsects(game);
        game.turnDurationLimitSec = 2;
    });
    ASSERT_NE(g.turnProgressBar, nullptr);
    EXPECT_TRUE(g.turnProgressBar->object()->activeSelf());
    const float full = g.turnProgressBarXScaleAtTurnStart;
    int frames = 1;  // the first running frame has run
    h.Step(59);
    frames += 59;
    // After 60 of 120 frames half the bar is left; the 3% tolerance is worth about 3.6 frames.
    EXPECT_NEAR(g.turnProgressBar->object()->localScale().x, full / 2, full * 0.03f);
    PutInsect(g, 0, Ahead(g, 0, 0.3f), 0);
    TapWorld(h, {-1, -0.5f});  // anywhere: alone, every tap is the one chameleon's
    frames += 2;
    // The cap of 200 ends the loop even if the round never does, and the frame check below then
    // fails.
    while (g.GetGameState() == RUNNING && frames < 200) {
        h.Step();
        ++frames;
    }
    EXPECT_EQ(g.GetScores(), (std::vector<int>{3}));
    EXPECT_NEAR(frames, 120, 2) << "two seconds of running frames";
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(g.turnProgressBar->object()->activeSelf());
    // A further second gives a repeated end of round the chance to show up in the log.
    h.Step(60);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameChameleons"), 3);
}

TEST(ChameleonsRound, WithSeveralPlayersTheBarStaysHiddenAndTheRoundRuns) {
    SceneHarness h({.numPlayers = 4});
    GameChameleons& g = StartRound(h, {});
    h.StepSeconds(3);
    EXPECT_FALSE(g.turnProgressBar->object()->activeSelf());
    EXPECT_EQ(g.GetGameState(), RUNNING);
    // A lower bound only, as insects may already have left the field.
    EXPECT_GE(g.NumInsectsShown(), 3);
}

namespace {
// The real scene with settings that cannot work.
const bool brokenRegistered = SceneRegistry::Add("TestChameleonsBrokenSettings", [](Scene& scene) {
    (*SceneRegistry::Find("GameChameleons"))(scene);
    // The real scene is built first, so its controller exists and these values replace the ones it
    // was given.
    auto& g = *scene.FindComponent<GameChameleons>();
    g.numSectionsInTongue = 1;
    g.tongueRetractionSpeedPerSec = 0;
    g.maxInsects = 0;
    g.maxFullyStretchedDistBtwTongueSections = 0.1f;
    // This pair conflicts with each other: the minimum of 0.3 is lowered to the maximum of 0.1,
    // and the maximum stays.
    g.minFullyStretchedDistBtwTongueSections = 0.3f;
    g.changeDirectionOfInsectsEverySec = 0;
});
} // namespace

TEST(ChameleonsRound, UnusableSettingsAreCorrectedWithAWarningAndTheRoundPlays) {
    // Registration happens while globals are initialised, before any test runs; Load below depends
    // on it.
    ASSERT_TRUE(brokenRegistered);
    SceneHarness h({.numPlayers = 2});
    h.Load("TestChameleonsBrokenSettings");
    for (const char* warning :
         {"numSectionsInTongue is 1 but must be from 2 to 100. Setting numSectionsInTongue to 6",
          "tongueRetractionSpeedPerSec is 0 but must be from 0.01 to 100. Setting tongueRetractionSpeedPerSec to 1",
          "maxInsects is 0 but must be from 1 to 200. Setting maxInsects to 15",
          "changeDirectionOfInsectsEverySec is 0 but must be at least 0.01. Setting changeDirectionOfInsectsEverySec to 1",
          "minFullyStretchedDistBtwTongueSections is 0.3 but must be at most maxFullyStretchedDistBtwTongueSections. "
          "Setting minFullyStretchedDistBtwTongueSections to 0.1"})
        EXPECT_TRUE(h.Logged(warning, LogLevel::Warning)) << warning;
    auto& g = h.Controller<GameChameleons>();
    EXPECT_EQ(g.insects.size(), 15u);
    EXPECT_EQ(g.tongues[0].sections.size(), 6u);
    ASSERT_TRUE(h.Press("ButtonStart"));
    TapWorld(h, g.ChameleonPosition(0));
    EXPECT_FALSE(g.tongues[0].isInsideMouth);
    // Six sections leave five gaps of 0.1, so the tip stands 0.5 out; the tolerance leaves room
    // for retraction during the tap's own frames.
    EXPECT_NEAR(Dist(TipOf(g, 0), g.ChameleonPosition(0)), 5 * 0.1f, 0.05f);
    // Reached only because the retraction speed of 0 was replaced; a tongue that never moves would
    // time out here.
    ASSERT_TRUE(StepUntil(h, [&] { return g.tongues[0].isInsideMouth; }, 60));
    EXPECT_GE(g.NumInsectsShown(), 1);
}
