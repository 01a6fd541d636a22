/*
 * Plays rounds of a number-pressing game in a simulated scene and checks the layout, the scores,
 * the sounds and the ways a round ends. Each test makes a SceneHarness, loads a scene by name,
 * takes the GameMath controller from it and then acts by pressing named buttons. Tests never
 * assume where a number lies: PressNumber searches the current grid through Find and builds the
 * button's name from the cell it gets. The scene variants are registered during static
 * initialisation, so they can be loaded by name like the stock scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameMath.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Button.h"
#include "support/QuietLog.h"
#include "support/SceneHarness.h"

namespace {
// The stock scene is built first, so the tweak finds a complete component. "GameMath" must be
// registered by the time a variant is built, because the result of Find is dereferenced directly.
void BuildVariant(Scene& scene, const std::function<void(GameMath&)>& tweak) {
    (*SceneRegistry::Find("GameMath"))(scene);
    tweak(*scene.FindComponent<GameMath>());
}

// The stock scene is looked up inside the stored lambda, not here, so it need not be registered
// yet when this runs. The tweak is captured by copy because the parameter is gone by then.
bool Register(const char* name, std::function<void(GameMath&)> tweak) {
    return SceneRegistry::Add(name, [tweak](Scene& s) { BuildVariant(s, tweak); });
}

const bool registered =
    Register("MathFiveByFive", [](GameMath& g) { g.buttonRows = g.buttonColumns = 5; }) &&
    Register("MathQuickFloor", [](GameMath& g) { g.timer.shortenTurnDurationLimitBySecPerTurn = 0.5f; });

struct Cell {
    // A negative row means that no cell was found; PressNumber relies on it.
    int r = -1, c = -1;
};

Cell Find(const GameMath& g, int owner, int number) {
    for (int r = 0; r < g.buttonRows; ++r)
        for (int c = 0; c < g.buttonColumns; ++c) {
            const auto n = g.GetColoredNumber(r, c);
            if (n.owner == owner && n.number == number) return {r, c};
        }
    return {};
}

// A failed ASSERT_ returns from this helper only: the failure is recorded, but the calling test
// goes on.
void PressNumber(SceneHarness& h, const GameMath& g, int owner, int number) {
    const Cell at = Find(g, owner, number);
    ASSERT_GE(at.r, 0) << "no number " << number << " of player " << owner + 1;
    ASSERT_TRUE(h.Press("ButtonWithNumber" + std::to_string(at.r) + "_" + std::to_string(at.c)));
}

bool Heard(const SceneHarness& h, const std::string& name) {
    for (const auto& s : h.Sounds())
        if (s == name) return true;
    return false;
}

class Math : public testing::Test {
protected:
    QuietLog quiet;
};
} // namespace

TEST_F(Math, EveryButtonIsSetOrEmptiedAtEveryScheduling) {
    struct Case {
        int players, numbers;
    };
    // The 36 buttons are shared by whole division. Five players get 36 / 5 = 7 numbers each, which
    // leaves 36 - 35 = 1 button empty; the other counts divide evenly.
    for (Case k : {Case{1, 36}, Case{2, 18}, Case{4, 9}, Case{5, 7}, Case{6, 6}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players");
        SceneHarness h({.numPlayers = k.players, .seed = static_cast<uint64_t>(k.players)});
        h.Load("GameMath");
        auto& g = h.Controller<GameMath>();
        EXPECT_EQ(g.GetNumNumbers(), k.numbers);
        for (int round = 0; round < 3; ++round) {
            // Sets drop repeats. Their sizes can match the number of filled buttons only if no
            // owner and number pair, and no text, occurs twice.
            std::set<std::pair<int, int>> numbers;
            std::set<std::string> texts;
            int empty = 0;
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 6; ++c) {
                    const auto n = g.GetColoredNumber(r, c);
                    const std::string text = g.GetButtonText(r, c);
                    if (n.owner == GameMath::NO_OWNER) {
                        ++empty;
                        // Five players leave a button without a number: it shows nothing, never last round's.
                        EXPECT_EQ(text, "") << r << "," << c;
                        EXPECT_FALSE(g.GetButton(r, c)->interactable);
                        continue;
                    }
                    EXPECT_TRUE(n.owner < k.players && n.number >= 1 && n.number <= k.numbers);
                    // The brackets around the number matter: a bare search for 1 would also
                    // succeed in 11.
                    EXPECT_NE(text.find(">" + std::to_string(n.number) + "<"), std::string::npos) << text;
                    numbers.insert({n.owner, n.number});
                    texts.insert(text);
                }
            EXPECT_EQ(static_cast<int>(numbers.size()), k.players * k.numbers);
            EXPECT_EQ(static_cast<int>(texts.size()), k.players * k.numbers);  // no duplicate anywhere
            EXPECT_EQ(empty, 36 - k.players * k.numbers);
            // Lays the grid out again, so the second and third passes check a reused scene and not
            // a fresh one.
            g.PrepareToStartNewRound();
        }
    }
}

TEST_F(Math, PressesAdvanceTheNumbersOwnerInOrderAndAnythingElseOnlyBuzzes) {
    SceneHarness h({.numPlayers = 2, .seed = 3});
    h.Load("GameMath");
    auto& g = h.Controller<GameMath>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    PressNumber(h, g, 0, 1);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
    struct Case {
        const char* what;
        int owner, number;
    };
    // Each case must leave both players where they were, at 1 and 0, so the cases don't depend on
    // their order.
    for (Case k : {Case{"skipping a number", 0, 3}, Case{"a number used already", 0, 1}, Case{"another's 2 before 1", 1, 2}}) {
        SCOPED_TRACE(k.what);
        // Without this, the buzz of the case before would satisfy the check.
        h.ClearSounds();
        PressNumber(h, g, k.owner, k.number);
        EXPECT_TRUE(Heard(h, "math_wrong"));
        EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
        EXPECT_EQ(g.GetLastNumberPressedByPlayer(0), 1);
        EXPECT_EQ(g.GetLastNumberPressedByPlayer(1), 0);
    }
    PressNumber(h, g, 1, 1);  // whoever presses, player 2's number advances player 2
    PressNumber(h, g, 0, 2);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{2, 1}));
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST_F(Math, PressingOnesLastNumberEndsTheRound) {
    SceneHarness h({.numPlayers = 6, .seed = 8});
    h.Load("GameMath");
    auto& g = h.Controller<GameMath>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Six players have 36 / 6 = 6 numbers each, so five presses leave the round running and the
    // sixth ends it, though the other players have pressed nothing.
    for (int k = 1; k <= 5; ++k) PressNumber(h, g, 3, k);
    EXPECT_EQ(g.GetGameState(), RUNNING);
    PressNumber(h, g, 3, 6);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetScores()[3], 6);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

TEST_F(Math, OnePlayerPressesAllThirtySixAgainstALimitThatShortensWithEach) {
    SceneHarness h({.numPlayers = 1, .seed = 2});
    h.Load("GameMath");
    auto& g = h.Controller<GameMath>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_TRUE(g.timer.IsBarShown());
    // The limit starts at 1.99 s and loses 0.01 s with each right press: after 35 presses it is
    // 1.99 - 0.35 = 1.64 s.
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 1.99f);
    for (int k = 1; k <= 35; ++k) {
        PressNumber(h, g, 0, k);
        EXPECT_NEAR(g.timer.turnDurationLimitSec, 1.99f - 0.01f * static_cast<float>(k), 1e-4f);
    }
    EXPECT_EQ(g.GetGameState(), RUNNING);
    PressNumber(h, g, 0, 36);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetScores()[0], 36);
    EXPECT_FALSE(g.timer.IsBarShown());
}

TEST_F(Math, OnePlayerEndsAtAPressOutOfOrderOrWhenTheLimitRunsOut) {
    {
        SceneHarness h({.numPlayers = 1, .seed = 4});
        h.Load("GameMath");
        auto& g = h.Controller<GameMath>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        PressNumber(h, g, 0, 1);
        // Skipping 2 ends the round here, whereas with two players a wrong press only buzzes. The
        // score keeps the one right press.
        PressNumber(h, g, 0, 3);
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(g.GetScores()[0], 1);
    }
    {
        SceneHarness h({.numPlayers = 1, .seed = 4});
        h.Load("MathQuickFloor");
        auto& g = h.Controller<GameMath>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 1.5f);
        int k = 0;
        // Each press takes off 0.5 s until the floor of 0.3 s: the third press would bring 0.5
        // down to 0, and the fourth shows that the floor holds.
        for (float limit : {1.0f, 0.5f, 0.3f, 0.3f}) {
            PressNumber(h, g, 0, ++k);
            EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, limit);
        }
        // 0.25 s is within the 0.3 s limit that began with the last press; another 0.1 s makes
        // 0.35 s and passes it.
        h.StepSeconds(0.25f);
        EXPECT_EQ(g.GetGameState(), RUNNING);
        h.StepSeconds(0.1f);
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(g.GetScores()[0], 4);
    }
}

TEST_F(Math, AGridThatSomePlayerCountsCannotShareIsReported) {
    SceneHarness h({.numPlayers = 2});
    h.Load("MathFiveByFive");
    // The report covers player counts other than the two of this round, since the same grid serves
    // them too.
    for (int count : {2, 3, 4})
        EXPECT_TRUE(h.Logged("Some buttons can't be filled with colored numbers! Number of buttons (5*5=25) doesn't "
                             "divide by possibleNumPlayers (" +
                                 std::to_string(count) + ")",
                             LogLevel::Error))
            << count;
    // 25 / 2 is rounded down to 12, so the round is still playable with one button left over.
    EXPECT_EQ(h.Controller<GameMath>().GetNumNumbers(), 12);
}
