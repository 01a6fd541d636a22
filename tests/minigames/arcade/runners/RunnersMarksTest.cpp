// The seats' marks on the jump buttons: there for every player count when marks are shown (by
// choice or by the high-contrast theme), absent otherwise, drawn over the button, no hindrance to a
// finger, and gone with a dead runner's button.
#include <map>

#include "RunnersTestSupport.h"
#include "support/ButtonMarks.h"

using namespace runners_test;
using namespace button_marks;

TEST(RunnersMarks, EveryJumpButtonCarriesItsSeatsMarkExactlyWhenMarksAreShown) {
    struct Case { std::map<std::string, int> stored; bool shown; };
    const Case cases[] = {
        {{{PlayerMarks::kShownKey, 1}}, true},
        {{{PlayerMarks::kShownKey, 0}}, false},
        {{{"gui_theme_id", 2}}, true},
        {{{"gui_theme_id", 0}}, false},
    };
    for (const Case& c : cases)
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(std::to_string(n) + " players, shown " + std::to_string(c.shown));
            SceneHarness h({.numPlayers = n, .storedInts = c.stored});
            GameRunners& g = StartRound(h);
            ASSERT_EQ(g.jumpButtons.size(), static_cast<size_t>(n));
            ExpectMarks(g.jumpButtons, c.shown);
        }
}

TEST(RunnersMarks, AMarkIsDrawnOverItsButtonTakesNoTouchAndGoesWithTheDeadRunnersButton) {
    SceneHarness h({.numPlayers = 2, .storedInts = {{PlayerMarks::kShownKey, 1}}});
    GameRunners& g = StartRound(h, Hover);
    h.Step();
    const SpriteRenderer* mark = MarkOf(g.jumpButtons[0]);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(MarkDrawnAt(h, h.Capture(), mark));

    // A finger on the mark presses the button beneath.
    const float y0 = Y(LiveRunner(g, 0));
    const Vector2 at = h.WorldToScreen(mark->object()->position());
    h.FingerDown(at, 3);
    h.Step();
    h.FingerUp(at, 3);
    h.Step(5);
    EXPECT_GT(Y(LiveRunner(g, 0)), y0 + 0.01f);

    HitRunner(h, g, 0, 0);
    h.Step();
    EXPECT_FALSE(mark->object()->activeInHierarchy());
    EXPECT_FALSE(MarkDrawnAt(h, h.Capture(), mark));
    ASSERT_NE(MarkOf(g.jumpButtons[1]), nullptr);
    EXPECT_TRUE(MarkOf(g.jumpButtons[1])->object()->activeInHierarchy());

    // The next round shows the button again with its mark, and no second mark.
    HitRunner(h, g, 1, 1);
    ASSERT_EQ(g.GetGameState(), ENDED);
    ASSERT_TRUE(h.Press("ButtonRestart"));
    h.Step();
    EXPECT_TRUE(mark->object()->activeInHierarchy());
    EXPECT_EQ(g.jumpButtons[0]->object()->childCount(), 2);  // its icon and its mark
}
