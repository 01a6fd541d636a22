/*
 * Plays GameBingo through a SceneHarness and checks the cards, the scoring, the shape timer and
 * the ways a round ends. The shown shape is random, so tests do not assume it: they step frames
 * with WaitForShape until the shape they need comes up, then tap its slot with TouchSlot. That
 * wait works only after ButtonStart, since it steps frames only while the round is RUNNING. With
 * several players a timeout merely moves on to another shape, but with one player it ends the
 * round if the shape was on the card.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameBingo.h"
#include "platform/core/SceneRegistry.h"
#include "support/QuietLog.h"
#include "support/SceneHarness.h"

namespace {
// The tweak is applied to the component that the stock builder has just added, so "GameBingo" has
// to be registered by the time a variant is built.
void BuildVariant(Scene& scene, const std::function<void(GameBingo&)>& tweak) {
    (*SceneRegistry::Find("GameBingo"))(scene);
    tweak(*scene.FindComponent<GameBingo>());
}

bool Register(const char* name, std::function<void(GameBingo&)> tweak) {
    // The lambda captures the tweak by value because the scene is built long after this call has
    // returned.
    return SceneRegistry::Add(name, [tweak](Scene& s) { BuildVariant(s, tweak); });
}

const bool registered =
    Register("BingoFastTimer",
             [](GameBingo& g) {
                 // Both starting limits are set, so the variant is equally fast whether the
                 // general or the one-player value applies.
                 g.timer.initialTurnDurationLimitSec = 0.32f;
                 g.initialTurnDurationLimit1Player = 0.32f;
             }) &&
    Register("BingoSmallPool", [](GameBingo& g) { g.prefabsShapesPool.resize(7); });

bool Heard(const SceneHarness& h, const std::string& name) {
    for (const auto& s : h.Sounds())
        if (s == name) return true;
    return false;
}

// Lets the shown shape change by itself (a timeout) until `until` holds; false if it never does.
bool WaitForShape(SceneHarness& h, const GameBingo& g, const std::function<bool()>& until) {
    // `until` is tested before any frame is stepped, so a shape that already fits is not waited
    // away. The two bounds keep a stuck timer from hanging the test, and once the round has ended
    // the remaining passes step nothing.
    for (int switches = 0; switches < 200; ++switches) {
        if (until()) return true;
        const int shown = g.GetCorrectShapeIndex();
        for (int f = 0; f < 400 && g.GetCorrectShapeIndex() == shown && g.GetGameState() == RUNNING; ++f) h.Step();
    }
    return until();
}

void TouchSlot(SceneHarness& h, const GameBingo& g, int player, int slot) {
    // The small offset makes the touch land beside the slot's centre, so a hit must depend on the
    // slot's area and not on one exact point.
    h.TapWorld(g.SlotPosition(player, slot) + Vector3{0.03f, 0.02f, 0});
}

class Bingo : public testing::Test {
protected:
    QuietLog quiet;
};
} // namespace

TEST_F(Bingo, EachPlayerHasACardOfDistinctShapesInAStripOfTheirOwn) {
    for (int players : {1, 2, 6}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        SceneHarness h({.numPlayers = players, .seed = static_cast<uint64_t>(players)});
        h.Load("GameBingo");
        auto& g = h.Controller<GameBingo>();
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(g.GetNumShapesInRound(), 12);
        // With two players a strip is half the height, so player 0's centre lies a quarter of the
        // height above fieldYCenter and player 1's a quarter below.
        const float strip = g.fieldHeight / static_cast<float>(players);
        for (int p = 0; p < players; ++p) {
            // A set drops duplicates, so six entries at the end prove that the six shapes differ.
            std::set<int> card;
            for (int i = 0; i < 6; ++i) {
                const int k = g.GetShapeIndex(p, i);
                EXPECT_TRUE(k >= 0 && k < 12) << k;
                card.insert(k);
                EXPECT_FALSE(g.IsCrossed(p, i));
                const Vector3 at = g.SlotPosition(p, i);
                // Six equal columns centred on x = 0: slot 0 sits at -5/12 of the width and slot 5
                // at +5/12.
                EXPECT_NEAR(at.x, g.fieldWidth / 6 * (static_cast<float>(i) + 0.5f) - g.fieldWidth / 2, 1e-5f);
                // Player 0's strip on top; the strips share the card area's height equally.
                EXPECT_NEAR(at.y, g.fieldYCenter + g.fieldHeight / 2 - strip * (static_cast<float>(p) + 0.5f), 1e-5f);
            }
            EXPECT_EQ(card.size(), 6u);
        }
    }
}

TEST_F(Bingo, OnlyTheFirstTouchOnTheShownShapeScoresAndTheShapeChangesAtOnce) {
    SceneHarness h({.numPlayers = 2, .seed = 5});
    h.Load("GameBingo");
    auto& g = h.Controller<GameBingo>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The shape must be on both cards, so that the second player to touch would have scored if
    // they had been first.
    ASSERT_TRUE(WaitForShape(h, g, [&] { return g.SlotOfShownShape(0) >= 0 && g.SlotOfShownShape(1) >= 0; }));
    const int shown = g.GetCorrectShapeIndex();
    const int mine = g.SlotOfShownShape(1), theirs = g.SlotOfShownShape(0);
    TouchSlot(h, g, 1, mine);  // whoever touches, it is player 2's card
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(g.IsCrossed(1, mine));
    EXPECT_NE(g.GetCorrectShapeIndex(), shown);
    // Sounds are cleared before each wrong touch, so the one heard afterwards belongs to that
    // touch.
    h.ClearSounds();
    // Slot `theirs` still holds the old shape, so this is false only if the shown shape did not
    // change, which the check above has already reported.
    if (g.GetShapeIndex(0, theirs) != g.GetCorrectShapeIndex()) {
        TouchSlot(h, g, 0, theirs);  // too late: it is no longer the shape shown
        EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
        EXPECT_FALSE(g.IsCrossed(0, theirs));
        EXPECT_TRUE(Heard(h, "bingo_incorrect"));
    }
    h.ClearSounds();
    TouchSlot(h, g, 1, mine);  // a crossed shape: wrong, and several players lose nothing
    EXPECT_TRUE(Heard(h, "bingo_incorrect"));
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST_F(Bingo, TheFirstFullCardEndsTheRound) {
    SceneHarness h({.numPlayers = 6, .seed = 3});
    h.Load("GameBingo");
    auto& g = h.Controller<GameBingo>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    for (int crossed = 0; crossed < 6; ++crossed) {
        // Nobody else touches anything, and timeouts do not end a round of six players, so only
        // player 4's card can finish. Six touches must give six points, which means that each of
        // them has to score.
        ASSERT_TRUE(WaitForShape(h, g, [&] { return g.SlotOfShownShape(4) >= 0; }));
        ASSERT_EQ(g.GetGameState(), RUNNING);
        TouchSlot(h, g, 4, g.SlotOfShownShape(4));
    }
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetScores()[4], 6);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

TEST_F(Bingo, OnePlayerTimerStartsAtOneSecondShortensPerShapeAndSlowsDownAtANewCard) {
    SceneHarness h({.numPlayers = 1, .seed = 9});
    h.Load("GameBingo");
    auto& g = h.Controller<GameBingo>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 0.99f);
    // Counts the shapes shown so far, including the first, because each one takes 0.01 s off the
    // limit: 1 - 0.01 * 1 = 0.99.
    int switches = 1;
    while (g.GetScores()[0] < 6) {
        const int shown = g.GetCorrectShapeIndex();
        if (g.SlotOfShownShape(0) >= 0) {
            TouchSlot(h, g, 0, g.SlotOfShownShape(0));
        } else {
            // Not on the card: a timeout only shows the next shape.
            while (g.GetCorrectShapeIndex() == shown && g.GetGameState() == RUNNING) h.Step();
        }
        ASSERT_EQ(g.GetGameState(), RUNNING);
        // The sixth point is left out because it brings a new card and resets the limit, so the
        // formula by switches no longer holds.
        if (g.GetScores()[0] < 6) {
            ++switches;
            EXPECT_NEAR(g.timer.turnDurationLimitSec, std::max(0.3f, 1.f - 0.01f * static_cast<float>(switches)), 1e-4f);
        }
    }
    // A fresh card, and the limit back to 1 s less 0.01 s per point, less this shape's 0.01 s.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(g.IsCrossed(0, i));
    // Six points and one new shape: 1 - 0.06 - 0.01 = 0.93.
    EXPECT_NEAR(g.timer.turnDurationLimitSec, 0.93f, 1e-4f);
}

TEST_F(Bingo, OnePlayerEndsAtAWrongTouchOrATimeoutOnAShapeOfTheCard) {
    struct Case {
        const char* what;
        std::function<void(SceneHarness&, GameBingo&)> act;
    };
    const Case cases[] = {
        {"a shape that is not shown",
         [](SceneHarness& h, GameBingo& g) {
             ASSERT_TRUE(WaitForShape(h, g, [&] { return g.SlotOfShownShape(0) >= 0; }));
             // The shapes on a card are distinct, so the neighbouring slot is sure to hold a
             // different one. The remainder wraps slot 5 round to slot 0.
             TouchSlot(h, g, 0, (g.SlotOfShownShape(0) + 1) % 6);
         }},
        {"a crossed shape",
         [](SceneHarness& h, GameBingo& g) {
             ASSERT_TRUE(WaitForShape(h, g, [&] { return g.SlotOfShownShape(0) >= 0; }));
             const int slot = g.SlotOfShownShape(0);
             TouchSlot(h, g, 0, slot);
             ASSERT_EQ(g.GetScores()[0], 1);
             TouchSlot(h, g, 0, slot);
         }},
        {"the shown shape left on the card",
         [](SceneHarness& h, GameBingo& g) {
             ASSERT_TRUE(WaitForShape(h, g, [&] { return g.SlotOfShownShape(0) >= 0; }));
             // Longer than the one-player limit can be, which is 0.99 s at the first shape and
             // shorter after that.
             h.StepSeconds(1.1f);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 1, .seed = 4});
        h.Load("GameBingo");
        auto& g = h.Controller<GameBingo>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        // A failed ASSERT inside a case returns only from its lambda, so the checks below still
        // run.
        k.act(h, g);
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_FALSE(g.timer.IsBarShown());
    }
}

TEST_F(Bingo, TheShownShapeNeverRepeatsAndTheLimitStopsAtItsFloor) {
    SceneHarness h({.numPlayers = 2, .seed = 12});
    h.Load("BingoFastTimer");
    auto& g = h.Controller<GameBingo>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The start of 0.32 s less 0.01 s gives 0.31, the second shape gets 0.30, and from then on the
    // floor holds the limit there.
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 0.31f);
    std::set<int> seen;
    for (int i = 0; i < 120; ++i) {
        const int shown = g.GetCorrectShapeIndex();
        seen.insert(shown);
        int frames = 0;
        // The frame bound turns a shape that stays up into a failure instead of an endless loop.
        while (g.GetCorrectShapeIndex() == shown && frames < 60) {
            h.Step();
            ++frames;
        }
        ASSERT_LT(frames, 60) << "the shape stayed " << shown;
    }
    // Over 120 changes all 12 shapes of the round must have had a turn.
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 0.3f);
    EXPECT_TRUE(Heard(h, "bingo_timeout"));
}

TEST_F(Bingo, APoolTooSmallForTheCardsIsCorrectedWithAWarning) {
    SceneHarness h({.numPlayers = 2});
    h.Load("BingoSmallPool");
    // A round uses twice as many shapes as a card holds, 12 for cards of 6. Seven shapes cannot
    // supply the 8 that cards of 4 would need, so cards shrink to 3 and the round uses 6.
    EXPECT_TRUE(h.Logged("Setting shapesPerCard to 3", LogLevel::Warning));
    auto& g = h.Controller<GameBingo>();
    EXPECT_EQ(g.GetShapesPerCard(), 3);
    EXPECT_EQ(g.GetNumShapesInRound(), 6);
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_EQ(g.GetGameState(), RUNNING);
}
