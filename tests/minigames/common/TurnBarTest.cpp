/*
 * Holds the turn bar to two rules: its x scale falls linearly from the laid-out value to zero as a
 * turn runs, and the one-player limit shrinks a step at a time until it meets a floor. The drawing
 * test needs a running engine with a loaded scene, because the sprites are built into it. The
 * limit test is plain arithmetic.
 */
#include <gtest/gtest.h>

#include "minigames/common/TurnBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"

namespace {
const bool kRegistered = SceneRegistry::Add("TurnBarTestScene", [](Scene&) {});
}

TEST(TurnBar, ShrinksLinearlyOverTheTurnAndNeverTurnsNegative) {
    Engine engine;
    ASSERT_TRUE(kRegistered && engine.LoadScene("TurnBarTestScene"));
    engine.Tick(1.f / 60);
    const TurnBar::Sprites s = TurnBar::Build(*engine.activeScene(), {0, -1, 0}, {2, 0.1f}, 100);
    s.bar->object()->SetLocalScale({1.5f, 1, 1});
    // Read after the rescale, because Redraw takes this as the full width: 1 s of a 2 s turn gives
    // 1.5 * 0.5 = 0.75.
    const float laidOut = TurnBar::LaidOutXScale(s.bar);
    s.bar->color.a = 0.5f;
    TurnBar::TintForPlayer(s.bar, 2);
    const Color p = PlayersColors::GetColorOfPlayer(2);
    // Tinting replaces the colour channels but must keep the alpha of 0.5 set beforehand.
    EXPECT_EQ(s.bar->color, Color(p.r, p.g, p.b, 0.5f));
    struct Case {
        float elapsed, limit, scale;
    };
    // Time past the limit stays at zero, and so does a limit of zero.
    for (const Case c : {Case{0, 2, 1.5f}, Case{1, 2, 0.75f}, Case{1.5f, 2, 0.375f}, Case{2, 2, 0}, Case{3, 2, 0},
                         Case{1, 0, 0}}) {
        TurnBar::Redraw(s.bar, laidOut, c.elapsed, c.limit);
        EXPECT_FLOAT_EQ(s.bar->object()->localScale().x, c.scale) << c.elapsed << " of " << c.limit;
        EXPECT_EQ(s.bar->object()->localScale().y, 1.f);
    }
    TurnBar::Show(s.bar, s.track, false);
    EXPECT_FALSE(TurnBar::IsShown(s.bar));
    EXPECT_FALSE(s.track->object()->activeSelf());
}

TEST(TurnBar, TheOnePlayerLimitShortensEveryTurnDownToItsFloor) {
    // 2 s less 0.01 s a turn, never below 0.3 s: the floor is reached after 170 turns.
    float limit = 2;
    int turns = 0;
    while (limit > 0.3f + 1e-4f) {
        limit = TurnBar::ShortenedLimit(limit, 0.01f, 0.3f);
        ++turns;
    }
    EXPECT_NEAR(turns, 170, 1);
    EXPECT_EQ(TurnBar::ShortenedLimit(0.3f, 0.01f, 0.3f), 0.3f);
    EXPECT_EQ(TurnBar::ShortenedLimit(0.305f, 0.01f, 0.3f), 0.3f);
}
