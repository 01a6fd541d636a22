// Whole rounds played through the scene as a player would: taps on roads, the computer seats doing
// their part, until the end dialog.
#include "CastlesTestSupport.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"

using namespace castles_test;

namespace {
// Every half second each castle of player 1 that has people to spare sends half of them to a
// neighbour that someone else holds and that the army can take, the weakest first.
void PlayerMoves(SceneHarness& h, GameCastles& g) {
    std::vector<std::pair<Castle*, Castle*>> moves;
    for (Castle& c : g.GetCastles()) {
        if (c.owner != 0 || c.population < 0.6f) continue;
        Castle* target = nullptr;
        for (Castle* n : c.connectedCastles) {
            const bool takeable = n->owner != 0 && n->population < c.population / 2;
            if (takeable && (!target || n->population < target->population)) target = n;
        }
        // A full castle with nothing to take passes its people on toward the front.
        if (!target && c.population >= g.maxCastlePopulation)
            for (Castle* n : c.connectedCastles)
                if (!target || n->population < target->population) target = n;
        if (target) moves.emplace_back(&c, target);
    }
    for (auto [from, to] : moves) TapRoad(h, *from, *to);
}

int CastlesOf(const GameCastles& g, int seat) {
    int n = 0;
    for (const Castle& c : g.GetCastles()) n += c.owner == seat ? 1 : 0;
    return n;
}

int Neutral(const GameCastles& g) { return CastlesOf(g, GameCastles::NO_OWNER); }
} // namespace

TEST(CastlesPlay, OnePlayerAgainstFiveComputersPlaysToTheEndDialog) {
    for (uint64_t seed : {1, 3}) {
        SCOPED_TRACE(seed);
        SceneHarness h({.numPlayers = 1, .seed = seed});
        h.Load("GameCastles");
        auto& g = h.Controller<GameCastles>();
        ASSERT_TRUE(h.Find("RoundStartDialog")->activeSelf());
        ASSERT_TRUE(h.Press("ButtonStart"));
        int neutral = Neutral(g);
        const float start = h.engine().time().time;
        float nextMove = start;
        while (h.engine().time().time - start < 20 * 60 && g.GetGameState() == RUNNING) {
            if (h.engine().time().time >= nextMove) {
                PlayerMoves(h, g);
                nextMove = h.engine().time().time + 0.5f;
            }
            h.Step();
            // Captured castles change hands; no castle turns neutral again.
            ASSERT_LE(Neutral(g), neutral);
            neutral = Neutral(g);
        }
        ASSERT_EQ(g.GetGameState(), ENDED);
        ASSERT_TRUE(h.Find("RoundEndDialog")->activeSelf());
        // One side is left: the player holds everything that is held, or nothing at all.
        const int held = CastlesOf(g, 0);
        EXPECT_TRUE(held == 0 || held + Neutral(g) == static_cast<int>(g.GetCastles().size()));
        // The score is the castles held, and it is the best so far.
        EXPECT_EQ(g.GetScores(), std::vector<int>{held});
        const std::string expected =
            held > 0 ? Localization::ReplacePlaceholder(Localization::Translate("NEW_HIGHSCORE"), "$HIGHSCORE",
                                                        std::to_string(held))
                     : Localization::ReplacePlaceholder(Localization::Translate("GAME_END_SCORE"), "$SCORE", "0");
        EXPECT_EQ(h.TextOf("RoundEndMessage"), expected);
        EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameCastles", 0), held);
        EXPECT_TRUE(h.Errors().empty());

        // Play again: a fresh map with the start castles, and nothing left of the old round.
        ASSERT_TRUE(h.Press("ButtonRestart"));
        EXPECT_EQ(g.GetGameState(), STARTING);
        EXPECT_TRUE(g.GetArmies().empty());
        EXPECT_EQ(Neutral(g), static_cast<int>(g.GetCastles().size()) - 6);
        EXPECT_EQ(g.GetScores(), std::vector<int>{1});
    }
}
