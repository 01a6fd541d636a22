#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameTapCircles.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/system/SharedPreferences.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
constexpr const char* kPop = "tapcircles_pop";
constexpr const char* kExplode = "tapcircles_explode";

// The real scene with some settings changed, as a scene author would fill them in.
bool Variant(const char* name, std::function<void(GameTapCircles&)> tweak) {
    return SceneRegistry::Add(name, [tweak = std::move(tweak)](Scene& s) {
        (*SceneRegistry::Find("GameTapCircles"))(s);
        tweak(*s.FindComponent<GameTapCircles>());
    });
}
const bool kVariants =
    Variant("TapCirclesNoRoom", [](GameTapCircles& g) { g.playAreaWidth = g.playAreaHeight = 0.02f; }) &&
    Variant("TapCirclesFlood", [](GameTapCircles& g) { g.initPauseBtwCirclesSec = 0; }) &&
    Variant("TapCirclesBadSettings", [](GameTapCircles& g) {
        g.maxCirclesPerPlayer = 3;
        g.circlesLifetimeSec = -1;
        g.playAreaWidth = 0;
    });

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

std::vector<SpriteRenderer*> Shown(const GameTapCircles& g, int player) {
    std::vector<SpriteRenderer*> out;
    for (int i = 0; SpriteRenderer* c = g.GetCircle(player, i); ++i)
        if (g.IsCircleShown(player, i)) out.push_back(c);
    return out;
}

int TotalShown(const GameTapCircles& g) {
    int n = 0;
    for (int p = 0; p < g.GetNumPlayers(); ++p) n += g.GetNumShownCircles(p);
    return n;
}

GameTapCircles& Start(SceneHarness& h, const std::string& scene = "GameTapCircles") {
    h.Load(scene);
    auto& g = h.Controller<GameTapCircles>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}
} // namespace

// Pops go to the players in turn, one at a time after the (shrinking) pause, each at a free place
// inside the area with its sound; nothing pops before the start button.
TEST(TapCircles, CirclesPopInTurnAtFreePlacesEverFaster) {
    ASSERT_TRUE(kVariants);
    SceneHarness h({.numPlayers = 3, .roundDuration = 5, .seed = 4});
    h.Load("GameTapCircles");
    auto& g = h.Controller<GameTapCircles>();
    EXPECT_TRUE(h.Errors().empty());
    h.StepSeconds(2);
    EXPECT_EQ(TotalShown(g), 0);
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The pause has long passed when the round starts: player 1's circle comes at once.
    EXPECT_EQ(g.GetNumShownCircles(0), 1);
    EXPECT_EQ(TotalShown(g), 1);
    h.ClearSounds();
    std::vector<int> owners;
    for (int frame = 0; frame < 150; ++frame) {
        std::vector<int> before(3);
        for (int p = 0; p < 3; ++p) before[static_cast<size_t>(p)] = g.GetNumShownCircles(p);
        h.Step();
        for (int p = 0; p < 3; ++p)
            if (g.GetNumShownCircles(p) > before[static_cast<size_t>(p)]) owners.push_back(p);
    }
    // 2.5 s at a pause just under 0.5 s (a pop every 30th frame): five pops, in turn.
    EXPECT_EQ(owners, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(Count(h.Sounds(), kPop), 5);
    EXPECT_NEAR(g.GetCurPauseBtwCirclesSec(), 0.5f - 0.01f * 2.5f, 2e-3f);

    std::vector<SpriteRenderer*> all;
    for (int p = 0; p < 3; ++p)
        for (SpriteRenderer* c : Shown(g, p)) all.push_back(c);
    for (size_t i = 0; i < all.size(); ++i) {
        const Vector3 at = all[i]->object()->position();
        EXPECT_LE(std::abs(at.x), g.playAreaWidth / 2 + 1e-4f);
        EXPECT_LE(std::abs(at.y), g.playAreaHeight / 2 + 1e-4f);
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(GFXUtils::AreSpriteBoundsColliding(*all[i], *all[j]));
    }
    // The pause runs down to nothing and stays there.
    h.StepSeconds(50);
    EXPECT_EQ(g.GetCurPauseBtwCirclesSec(), 0.f);
}

// A tapped circle scores for its colour, whoever taps; a circle left alone shrinks away with
// several players and costs nothing.
TEST(TapCircles, ATappedCircleScoresForItsColourAndAMissedOneJustShrinksAway) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 5, .seed = 7});
    auto& g = Start(h);
    h.StepSeconds(0.6f);  // player 1's first circle came at the start, player 2's half a second later
    ASSERT_EQ(Shown(g, 0).size(), 1u);
    ASSERT_EQ(Shown(g, 1).size(), 1u);
    SpriteRenderer* blue = Shown(g, 0)[0];
    SpriteRenderer* pink = Shown(g, 1)[0];
    EXPECT_EQ(pink->color, PlayersColors::GetColorOfPlayerWithAlpha(1, 1));
    EXPECT_LT(blue->object()->localScale().x, 1.f);  // shrinking already
    h.TapWorld(pink->object()->position(), 5);       // any finger: the colour scores
    h.Step();
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(pink->enabled);
    EXPECT_EQ(g.GetNumShownCircles(1), 0);
    h.TapWorld({0, 50, 0});  // nowhere near a circle
    h.Step();
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
    h.StepSeconds(0.95f);  // the blue circle outlives its 1.5 s
    EXPECT_FALSE(blue->enabled);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
    EXPECT_EQ(g.GetGameState(), RUNNING);
    EXPECT_EQ(Count(h.Sounds(), kExplode), 0);
}

// With no free place the circle stays hidden and silent, yet the turn passes on.
TEST(TapCircles, APopWithoutRoomShowsNothingButPassesTheTurn) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 5, .seed = 2});
    auto& g = Start(h, "TapCirclesNoRoom");
    ASSERT_EQ(g.GetNumShownCircles(0), 1);  // the first fits: nothing else is there
    EXPECT_EQ(g.GetLastPlayerWithShownCircle(), 1);
    h.ClearSounds();
    h.StepSeconds(0.55f);
    EXPECT_EQ(g.GetNumShownCircles(1), 0);
    EXPECT_TRUE(Shown(g, 1).empty());
    EXPECT_EQ(Count(h.Sounds(), kPop), 0);
    EXPECT_EQ(g.GetLastPlayerWithShownCircle(), 0);
}

// Alone: a circle fades in for 0.7 of its life, then trembles; it bursts in the first frame past
// its lifetime, the explosion ends the round, stays on the end screen and goes with the next round.
TEST(TapCircles, AloneAMissedCircleFadesTremblesExplodesAndEndsTheRound) {
    SceneHarness h({.numPlayers = 1, .seed = 3});
    auto& g = Start(h);
    ASSERT_EQ(Shown(g, 0).size(), 1u);
    SpriteRenderer* first = Shown(g, 0)[0];
    EXPECT_FLOAT_EQ(first->object()->localScale().x, 0.75f);
    h.TapWorld(first->object()->position());
    EXPECT_EQ(g.GetScores(), std::vector<int>{1});

    h.StepSeconds(0.5f);
    ASSERT_EQ(Shown(g, 0).size(), 1u);
    SpriteRenderer* c = Shown(g, 0)[0];
    const float alpha = c->color.a;
    const Vector3 placed = c->object()->position();
    h.StepSeconds(0.5f);
    EXPECT_GT(c->color.a, alpha);
    EXPECT_LT(c->color.a, 1.f);
    EXPECT_EQ(c->object()->position(), placed);  // no trembling while fading in
    h.StepSeconds(0.6f);                          // past 0.7 of its life
    EXPECT_EQ(c->color.a, 1.f);
    EXPECT_NE(c->object()->position(), placed);

    h.ClearSounds();
    for (int frame = 0; frame < 60 && g.GetGameState() == RUNNING; ++frame) h.Step();
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(Count(h.Sounds(), kExplode), 1);
    ASSERT_NE(g.GetExplosion(), nullptr);
    EXPECT_FALSE(c->enabled);
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameTapCircles"), 1);
    h.StepSeconds(2);
    EXPECT_NE(g.GetExplosion(), nullptr);  // still there on the end screen
    ASSERT_TRUE(h.Press("ButtonRestart"));
    h.Step(2);
    EXPECT_EQ(g.GetExplosion(), nullptr);
    EXPECT_EQ(TotalShown(g), 0);
}

// Several circles outliving their time in one long frame (a stall) burst once: one explosion, one
// round end; the others stay frozen where they were.
TEST(TapCircles, AloneSeveralExpiriesInOneFrameEndTheRoundOnce) {
    SceneHarness h({.numPlayers = 1, .seed = 9});
    auto& g = Start(h, "TapCirclesFlood");
    h.Step(5);  // a circle every frame
    ASSERT_GE(g.GetNumShownCircles(0), 4);
    const int shown = g.GetNumShownCircles(0);
    h.ClearSounds();
    const int endsBefore = h.LogCount("mylog EndRound");
    h.engine().Tick(3.f);
    h.Step(30);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(Count(h.Sounds(), kExplode), 1);
    EXPECT_EQ(h.LogCount("mylog EndRound"), endsBefore + 1);
    EXPECT_EQ(g.GetNumShownCircles(0), shown - 1);
    EXPECT_EQ(static_cast<int>(Shown(g, 0).size()), shown - 1);
}

// Settings that cannot work are corrected with a warning naming the field; too few circles for
// the players is reported.
TEST(TapCircles, SettingsThatCannotWorkAreReportedAndCorrected) {
    SceneHarness h({.numPlayers = 6, .roundDuration = 5});
    auto& g = Start(h, "TapCirclesBadSettings");
    EXPECT_TRUE(h.Logged("maxCircles (3) must be > this.numPlayers (6)", LogLevel::Error));
    EXPECT_TRUE(h.Logged("circlesLifetimeSec is -1", LogLevel::Warning));
    EXPECT_TRUE(h.Logged("playAreaWidth is 0", LogLevel::Warning));
    EXPECT_FLOAT_EQ(g.circlesLifetimeSec, 1.5f);
    EXPECT_FLOAT_EQ(g.playAreaWidth, 1.f);
    h.StepSeconds(4);
    EXPECT_GT(TotalShown(g), 0);
}
