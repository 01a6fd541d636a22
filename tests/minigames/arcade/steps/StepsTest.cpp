// Steps through the real scene: the buttons and the step, the first round's safe lane, pits that
// open and close and kill through the physics layer's own overlap pass, the police line, the lane
// ring with ever more pits, and what stands still once the round is over or starts over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "minigames/arcade/steps/GameSteps.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }
float X(const Component* c) { return c->object()->position().x; }
float Y(const Component* c) { return c->object()->position().y; }
int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

bool Variant(const char* name, std::function<void(GameSteps&)> tweak) {
    return SceneRegistry::Add(name, [tweak = std::move(tweak)](Scene& s) {
        (*SceneRegistry::Find("GameSteps"))(s);
        tweak(*s.FindComponent<GameSteps>());
    });
}
const bool kVariants =
    // A pit wherever the rule allows one: every other lane of every column.
    Variant("StepsAllPits", [](GameSteps& g) {
        g.initialProbabilityOfPit = 1;
        g.finalProbabilityOfPit = 1;
    }) &&
    Variant("StepsNoPits", [](GameSteps& g) {
        g.initialProbabilityOfPit = 0;
        g.increaseProbabilityOfPitPerLane = 0;
    }) &&
    Variant("StepsBadSettings", [](GameSteps& g) {
        g.yDistanceBtwLanes = 0;
        g.initialProbabilityOfPit = 3;
        g.secBtwPitTogglesState = -1;
        g.distanceBtwSteppers = 0;
    });

GameSteps& Start(SceneHarness& h, const std::string& scene = "GameSteps") {
    h.Load(scene);
    auto& g = h.Controller<GameSteps>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}
float Now(SceneHarness& h) { return h.engine().time().time; }
SpriteRenderer* Button(const GameSteps& g, int p) { return g.moveButtons.buttons()[At(p)]; }
void Step(SceneHarness& h, const GameSteps& g, int p) {
    h.TapWorld(Button(g, p)->object()->position(), 10 + p);
    h.Step();
}
// Steps until `done` holds, for at most `seconds`; false when it never did.
bool StepUntil(SceneHarness& h, const std::function<bool()>& done, float seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        h.Step();
    }
    return done();
}
// Keeps every stepper far above the lanes and the police, out of harm's way.
void Lift(GameSteps& g) {
    for (Collider2D* s : g.steppers)
        if (s) s->object()->SetPosition({X(s), 1000, 0});
}
} // namespace

// The buttons hang under the camera at the table's places, relative to the view centre, and stay
// there on the screen as the view rises; the columns stand centred on x = 0.
TEST(Steps, EachPlayersButtonKeepsItsPlaceOnTheScreenAndTheColumnsAreCentred) {
    const std::vector<std::vector<Vector2>> expected{
        {{0, -1.3f}},
        {{-0.9f, -1.3f}, {0.9f, -1.3f}},
        {{-0.9f, -1.3f}, {0.9f, 1.3f}, {0.9f, -1.3f}},
        {{-0.9f, -1.3f}, {-0.9f, 1.3f}, {0.9f, -1.3f}, {0.9f, 1.3f}},
        {{-0.9f, -1.3f}, {-0.9f, 1.3f}, {0, -1.3f}, {0.9f, 1.3f}, {0.9f, -1.3f}},
        {{-0.9f, -1.3f}, {-0.9f, 1.3f}, {-0.3f, -1.3f}, {0.3f, -1.3f}, {0.9f, -1.3f}, {0.9f, 1.3f}},
    };
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " players");
        SceneHarness h({.numPlayers = n});
        auto& g = Start(h, "StepsNoPits");
        ASSERT_EQ(g.moveButtons.buttons().size(), At(n));
        std::vector<Vector2> screenAtStart;
        for (int p = 0; p < n; ++p) {
            const Vector3 local = Button(g, p)->object()->localPosition();
            EXPECT_NEAR(local.x, expected[At(n - 1)][At(p)].x, 1e-5f);
            EXPECT_NEAR(local.y, expected[At(n - 1)][At(p)].y, 1e-5f);
            EXPECT_EQ(Button(g, p)->color.r, PlayersColors::GetColorOfPlayer(p).r);
            screenAtStart.push_back(h.WorldToScreen(Button(g, p)->object()->position()));
            EXPECT_NEAR(g.stepperXPos[At(p)], g.distanceBtwSteppers * (static_cast<float>(p) - (n - 1) / 2.f), 1e-5f);
            EXPECT_EQ(X(g.steppers[At(p)]), g.stepperXPos[At(p)]);
        }
        Lift(g);
        h.StepSeconds(3);
        ASSERT_GT(g.view.Height(), 0.2f);
        for (int p = 0; p < n; ++p) {
            const Vector2 now = h.WorldToScreen(Button(g, p)->object()->position());
            EXPECT_NEAR(now.x, screenAtStart[At(p)].x, 0.5f);
            EXPECT_NEAR(now.y, screenAtStart[At(p)].y, 0.5f);
        }
    }
    EXPECT_EQ(GameSteps::CalculateMoveButtonsPositons(7), std::vector<Vector3>(7));
}

// A tap on one's button moves that stepper one lane up for a point; a tap beside the buttons or on a
// stepper does nothing; from the topmost lane of the ring a tap does nothing and earns nothing.
TEST(Steps, ATapStepsOneLaneUpForAPointUpToTheTopmostLane) {
    SceneHarness h({.numPlayers = 3});
    auto& g = Start(h, "StepsNoPits");
    const float y0 = Y(g.steppers[1]);
    Step(h, g, 1);
    Step(h, g, 1);
    EXPECT_NEAR(Y(g.steppers[1]), y0 + 2 * g.yDistanceBtwLanes, 1e-5f);
    EXPECT_EQ(Y(g.steppers[0]), y0);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Count(h.Sounds(), "steps_step"), 2);
    h.TapWorld((Button(g, 0)->object()->position() + Button(g, 2)->object()->position()) * 0.5f);
    h.TapWorld(g.steppers[2]->object()->position(), 3);
    h.Step();
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 2, 0}));

    // Lane 19 is the topmost before any lane has gone round: 20 steps reach it.
    for (int i = 0; i < 25; ++i) Step(h, g, 0);
    EXPECT_NEAR(Y(g.steppers[0]), g.GetFrontmostLaneYPos(), 1e-4f);
    EXPECT_NEAR(g.GetFrontmostLaneYPos(), g.lanes.laneYPos[19], 1e-6f);
    EXPECT_TRUE(g.HasStepperReachedLastLane(0));
    EXPECT_FALSE(g.HasStepperReachedLastLane(1));
    EXPECT_EQ(g.GetScores(), (std::vector<int>{20, 2, 0}));
    EXPECT_EQ(Count(h.Sounds(), "steps_step"), 22);
}

// In the first round every pit record starts not hidden, so lane 0, which looks at lane 19 below it
// in the ring, never gets a pit: the first step is always safe, even where every lane could hold one.
TEST(Steps, TheFirstLaneAboveTheStartRowHasNoPitsInTheFirstRound) {
    struct Case {
        const char* scene;
        int players;
        uint64_t seed;
    };
    for (const Case& c : {Case{"GameSteps", 6, 1}, Case{"GameSteps", 6, 7}, Case{"GameSteps", 2, 3},
                          Case{"StepsAllPits", 6, 2}, Case{"StepsAllPits", 1, 5}}) {
        SCOPED_TRACE(std::string(c.scene) + " seed " + std::to_string(c.seed));
        SceneHarness h({.numPlayers = c.players, .seed = c.seed});
        h.Load(c.scene);
        auto& g = h.Controller<GameSteps>();
        for (int p = 0; p < c.players; ++p) {
            EXPECT_TRUE(g.pitsOnLanes[0][At(p)].isHidden);
            EXPECT_FALSE(g.pitsOnLanes[0][At(p)].collider->object()->activeSelf());
        }
        if (std::string(c.scene) == "StepsAllPits") {
            for (int p = 0; p < c.players; ++p) EXPECT_FALSE(g.pitsOnLanes[1][At(p)].isHidden);
        }
        ASSERT_TRUE(h.Press("ButtonStart"));
        Step(h, g, 0);
        h.StepSeconds(3);
        EXPECT_NE(g.steppers[0], nullptr);
        EXPECT_EQ(g.GetScores()[0], 1);
    }
}

// A stepper that steps onto a closed pit survives; it falls in at the moment the pit opens. Stepping
// onto an open pit kills through the physics layer's overlap pass (a kinematic trigger against a pit
// without a moving body), and so does another column's open pit.
TEST(Steps, OpenPitsKillWhoeverStepsOnOrStandsOnThemAndClosedOnesDoNot) {
    SceneHarness h({.numPlayers = 3, .seed = 4});
    auto& g = Start(h, "StepsAllPits");
    const float period = g.secBtwPitTogglesState;
    auto closedForAWhile = [&](int p) {
        const auto& pit = g.pitsOnLanes[1][At(p)];
        return !pit.isOpen && Now(h) - pit.timestampLastStateToggle < period - 0.5f;
    };
    auto openForAWhile = [&](int p) {
        const auto& pit = g.pitsOnLanes[1][At(p)];
        return pit.isOpen && Now(h) - pit.timestampLastStateToggle < period - 0.5f;
    };
    for (int p = 0; p < 3; ++p) Step(h, g, p);  // onto lane 0, without pits

    // Player 1 onto a closed pit: alive until the frame it opens.
    ASSERT_TRUE(StepUntil(h, [&] { return closedForAWhile(0); }));
    Step(h, g, 0);
    ASSERT_NEAR(Y(g.steppers[0]), g.lanes.laneYPos[1], 1e-4f);
    h.Step(10);
    ASSERT_NE(g.steppers[0], nullptr);
    ASSERT_TRUE(StepUntil(h, [&] { return g.pitsOnLanes[1][0].isOpen; }));
    EXPECT_EQ(g.steppers[0], nullptr);
    EXPECT_FALSE(Button(g, 0)->object()->activeSelf());
    EXPECT_EQ(Count(h.Sounds(), "steps_fall"), 1);
    EXPECT_EQ(g.GetScores()[0], 2);
    h.TapWorld(Button(g, 0)->object()->position());
    h.Step();
    EXPECT_EQ(g.GetScores()[0], 2);

    // Player 2 onto an open pit: out in the next physics step.
    ASSERT_TRUE(StepUntil(h, [&] { return openForAWhile(1); }));
    Step(h, g, 1);
    h.Step(2);
    EXPECT_EQ(g.steppers[1], nullptr);
    EXPECT_TRUE(g.pitsOnLanes[1][1].isOpen);

    // Player 3 put onto player 2's open pit, a column over.
    ASSERT_TRUE(StepUntil(h, [&] { return openForAWhile(1); }));
    g.steppers[2]->object()->SetPosition(g.pitsOnLanes[1][1].collider->object()->position());
    h.Step(2);
    EXPECT_EQ(g.steppers[2], nullptr);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(Count(h.Sounds(), "steps_fall"), 3);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

// Alone, a stepper that stops climbing falls behind onto the police line, which rides up with the
// view; the buttons' touch areas it passes on the way harm nobody. The round ends with the score
// checked against the best.
TEST(Steps, AStepperThatFallsBehindIsCaughtByThePoliceAndAloneThatEndsTheRound) {
    SceneHarness h({.numPlayers = 1});
    auto& g = Start(h, "StepsNoPits");
    Step(h, g, 0);
    Step(h, g, 0);
    Step(h, g, 0);
    const float policeY = Y(g.police);
    bool passedTheButton = false;
    for (int i = 0; i < 60 * 60 && g.GetGameState() == RUNNING; ++i) {
        h.Step();
        if (g.steppers[0] &&
            Button(g, 0)->object()->GetComponent<Collider2D>()->OverlapPoint({X(g.steppers[0]), Y(g.steppers[0])}))
            passedTheButton = true;
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_TRUE(passedTheButton);
    EXPECT_GT(Y(g.police), policeY + 1.5f);
    EXPECT_EQ(Count(h.Sounds(), "steps_fall"), 1);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_StepsNoPits", 0), 3);
}

// Lanes that fall far enough below the view come back on top of the stack: the stack stays gapless,
// no column ever has pits on two neighbouring lanes (also where the ring wraps from lane 19 to lane
// 0), every shown pit sits in its column on its lane, and each recycled lane makes pits likelier by
// a step up to the ceiling.
TEST(Steps, TheRingKeepsPitsOffNeighbouringLanesAndPitsGrowLikelierUpToTheCeiling) {
    SceneHarness h({.numPlayers = 6, .seed = 5});
    auto& g = Start(h);
    Lift(g);
    EXPECT_FLOAT_EQ(g.probabilityOfPit, g.initialProbabilityOfPit);
    const float pitch = g.yDistanceBtwLanes;
    std::vector<float> before = g.lanes.laneYPos;
    int looped = 0;
    bool wrapChecked = false;
    for (int i = 0; i < 60 * 60; ++i) {
        h.Step();
        for (size_t lane = 0; lane < before.size(); ++lane)
            if (g.lanes.laneYPos[lane] > before[lane] + pitch / 2) ++looped;
        before = g.lanes.laneYPos;
        const float expected = std::min(g.finalProbabilityOfPit,
                                        g.initialProbabilityOfPit + g.increaseProbabilityOfPitPerLane * looped);
        ASSERT_NEAR(g.probabilityOfPit, expected, 1e-4f) << i;

        std::vector<int> order(GameSteps::MAX_LANES);
        for (int k = 0; k < GameSteps::MAX_LANES; ++k) order[At(k)] = k;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return before[At(a)] < before[At(b)]; });
        for (size_t k = 1; k < order.size(); ++k) {
            ASSERT_NEAR(before[At(order[k])] - before[At(order[k - 1])], pitch, 1e-3f) << i;
            if (order[k - 1] == GameSteps::MAX_LANES - 1 && order[k] == 0) wrapChecked = true;
        }
        for (int p = 0; p < 6; ++p)
            for (size_t k = 0; k < order.size(); ++k) {
                const GameSteps::Pit& pit = g.pitsOnLanes[At(order[k])][At(p)];
                if (pit.isHidden) continue;
                ASSERT_TRUE(pit.collider->object()->activeSelf());
                ASSERT_EQ(X(pit.collider), g.stepperXPos[At(p)]);
                ASSERT_EQ(Y(pit.collider), before[At(order[k])]);
                if (k > 0) {
                    ASSERT_TRUE(g.pitsOnLanes[At(order[k - 1])][At(p)].isHidden) << i << " player " << p;
                }
            }
    }
    EXPECT_TRUE(wrapChecked);
    EXPECT_GT(looped, 25);
    EXPECT_FLOAT_EQ(g.probabilityOfPit, g.finalProbabilityOfPit);
}

// Pits toggle once a period, each on its own phase; the start dialog staying up long does not bring
// them into step: their clocks start with the round. A closed pit shows that it is about to open for
// the last part of its closed phase.
TEST(Steps, PitsOpenAndCloseOnceAPeriodOutOfStepHoweverLongTheStartDialogStays) {
    SceneHarness h({.numPlayers = 6, .seed = 2, .startWaitSec = 6});
    auto& g = Start(h, "StepsAllPits");
    Lift(g);
    const float start = Now(h);
    std::vector<std::vector<float>> toggles(GameSteps::MAX_LANES * 6);
    std::vector<bool> wasOpen;
    for (const auto& lane : g.pitsOnLanes)
        for (const auto& pit : lane) {
            wasOpen.push_back(pit.isOpen);
            EXPECT_TRUE(pit.isHidden || pit.isOpen);  // a pit is dealt open
        }
    for (int i = 0; i < 60 * 5; ++i) {
        h.Step();
        size_t k = 0;
        for (const auto& lane : g.pitsOnLanes)
            for (const auto& pit : lane) {
                if (pit.isOpen != wasOpen[k]) toggles[k].push_back(Now(h) - start);
                wasOpen[k] = pit.isOpen;
                ++k;
                if (pit.isHidden) continue;
                const float since = Now(h) - pit.timestampLastStateToggle;
                const auto& look = pit.sprite->sprite;
                if (pit.isOpen) ASSERT_EQ(look, g.spriteOpenPit);
                else if (since > 1 - g.secPitWarnsBeforeOpening + 0.02f) ASSERT_EQ(look, g.spriteOpeningPit) << since;
                else if (since < 1 - g.secPitWarnsBeforeOpening - 0.02f) ASSERT_EQ(look, g.spriteClosedPit) << since;
            }
    }
    std::vector<float> firsts;
    for (size_t k = 0; k < toggles.size(); ++k) {
        if (g.pitsOnLanes[k / 6][k % 6].isHidden) continue;
        ASSERT_GE(toggles[k].size(), 3u) << k;
        // The first open phase lasts one to two periods; then one period each.
        EXPECT_GT(toggles[k][0], 1.f - 1e-3f);
        EXPECT_LT(toggles[k][0], 2.05f);
        for (size_t t = 1; t < toggles[k].size(); ++t) EXPECT_NEAR(toggles[k][t] - toggles[k][t - 1], 1, 0.05f);
        firsts.push_back(toggles[k][0]);
    }
    ASSERT_GT(firsts.size(), 20u);
    std::sort(firsts.begin(), firsts.end());
    EXPECT_GT(firsts.back() - firsts.front(), 0.5f);
}

// With every stepper dead the round ends at once, and once, even with contacts of the dead still
// arriving; afterwards the view and the pits stand still, and contacts and taps change nothing.
TEST(Steps, TheLastDeathEndsTheRoundOnceAndThenNothingChanges) {
    SceneHarness h({.numPlayers = 2});
    auto& g = Start(h, "StepsAllPits");
    // Both onto the police line in the same frame: two contacts, two deaths, one end.
    for (Collider2D* s : g.steppers) s->object()->SetPosition({X(s), Y(g.police), 0});
    Collider2D* police = g.police;
    h.Step(2);
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(Count(h.Sounds(), "steps_fall"), 2);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    g.OnStepperEnteredCollisionWith(nullptr, police);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);

    const float cameraY = h.scene().MainCamera()->object()->position().y;
    std::vector<bool> open;
    for (const auto& lane : g.pitsOnLanes)
        for (const auto& pit : lane) open.push_back(pit.isOpen);
    h.StepSeconds(3);
    EXPECT_EQ(h.scene().MainCamera()->object()->position().y, cameraY);
    size_t k = 0;
    for (const auto& lane : g.pitsOnLanes)
        for (const auto& pit : lane) EXPECT_EQ(pit.isOpen, open[k++]);
    h.TapWorld(Button(g, 0)->object()->position());
    h.Step();
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_EQ(h.TextOf("RoundEndMessage"), Localization::Translate("DRAW"));
}

// A round ended by the limit leaves its steppers standing; the next one starts from the bottom with
// new steppers, slow, with the first chance of pits, and new pits.
TEST(Steps, TheNextRoundStartsOverWithNothingOfTheLastOne) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h);
    Step(h, g, 0);
    Lift(g);
    h.StepSeconds(31);
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_GT(g.probabilityOfPit, g.initialProbabilityOfPit);
    const Collider2D* old = g.steppers[0];
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(h.Press("ButtonRestart"));
    h.Step();
    EXPECT_EQ(g.GetGameState(), STARTING);
    EXPECT_NE(g.steppers[0], old);
    EXPECT_EQ(h.scene().Find("Stepper1"), g.steppers[0]->object());
    EXPECT_EQ(Y(g.steppers[0]), 0);
    EXPECT_FLOAT_EQ(g.probabilityOfPit, g.initialProbabilityOfPit);
    EXPECT_FLOAT_EQ(g.cameraYSpeed(), g.initialCameraYSpeed);
    EXPECT_FLOAT_EQ(g.view.Height(), 0);
    EXPECT_NEAR(g.lanes.laneYPos[0], g.yDistanceBtwLanes, 1e-5f);
    EXPECT_TRUE(Button(g, 0)->object()->activeSelf());
    for (const auto& lane : g.pitsOnLanes)
        for (const auto& pit : lane) {
            if (!pit.isHidden) EXPECT_GE(pit.timestampLastStateToggle, Now(h) - 0.1f);
        }
    // Nothing moves or toggles while the start dialog is up.
    std::vector<bool> open;
    for (const auto& lane : g.pitsOnLanes)
        for (const auto& pit : lane) open.push_back(pit.isOpen);
    h.StepSeconds(3);
    size_t k = 0;
    for (const auto& lane : g.pitsOnLanes)
        for (const auto& pit : lane) EXPECT_EQ(pit.isOpen, open[k++]);
    EXPECT_FLOAT_EQ(g.view.Height(), 0);
    ASSERT_TRUE(h.Press("ButtonStart"));
    Step(h, g, 1);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
}

TEST(Steps, SettingsThatCannotWorkAreCorrectedWithAWarningAndTheRoundPlays) {
    SceneHarness h({.numPlayers = 2});
    auto& g = Start(h, "StepsBadSettings");
    EXPECT_FLOAT_EQ(g.yDistanceBtwLanes, 0.4f);
    EXPECT_FLOAT_EQ(g.initialProbabilityOfPit, 1);
    EXPECT_FLOAT_EQ(g.secBtwPitTogglesState, 1);
    EXPECT_FLOAT_EQ(g.distanceBtwSteppers, 0.3f);
    for (const char* field : {"yDistanceBtwLanes", "initialProbabilityOfPit", "secBtwPitTogglesState",
                              "distanceBtwSteppers"})
        EXPECT_GE(h.LogCount(field), 1) << field;
    EXPECT_NEAR(g.stepperXPos[1] - g.stepperXPos[0], 0.3f, 1e-5f);
    Step(h, g, 0);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
}
