// Smashing: whose point an insect is, decoys, several insects under one finger, several fingers at
// once, the corpse ring and its fading, the speed-up, and the lone player's end of the round.
#include "SmasherTestSupport.h"
#include "platform/core/SceneRegistry.h"
#include "platform/system/SharedPreferences.h"
#include "services/PlayersColors.h"

using namespace smasher_test;

// Each row plays one tap in a round of its own and compares the whole score list. That checks both
// who gets the point and that nobody else does: with two players and an insect of colour 4, the
// list must stay {0, 0}.
TEST(Smasher, ASmashedInsectScoresForItsColourWhoeverSmashedItAndDecoysForNobody) {
    struct Case {
        int players, owner;
        std::vector<int> scores;
    };
    const Case cases[] = {
        {2, 1, {0, 1}},              // player 0's finger, player 1's insect
        {2, 4, {0, 0}},              // a colour nobody plays
        {6, 5, {0, 0, 0, 0, 0, 1}},
        {1, 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, insect of colour " << c.owner);
        // A new harness for each row starts the scores and the corpse ring afresh, which is why
        // corpses[0] below is sure to be the corpse of this row's smash.
        SceneHarness h({.numPlayers = c.players});
        // StartRound applies NoInsects by default, which stretches the pause between insects to
        // 1000, so the insect placed by hand is the only one the tap can meet.
        GameSmasher& g = StartRound(h);
        // Near the bottom edge, where player 1 sits with two players.
        const Vector2 at{0.2f, -g.fieldHeight / 2 + 0.3f};
        Smasher::Insect* insect = PutInsect(g, 0, at, c.owner);
        // Sounds from loading and from the start button are dropped here, so the count below
        // covers the tap alone.
        h.ClearSounds();
        TapWorld(h, at);
        EXPECT_FALSE(Shown(insect));
        EXPECT_EQ(g.GetScores(), c.scores);
        EXPECT_EQ(Count(h.Sounds(), "smasher_smash"), 1);
        // Its corpse lies where it was, in its colour.
        const SpriteRenderer* corpse = g.corpses[0];
        EXPECT_TRUE(Shown(corpse));
        EXPECT_NEAR(PosOf(corpse).x, at.x, 1e-4);
        EXPECT_FLOAT_EQ(corpse->color.r, PlayersColors::GetColorOfPlayer(c.owner).r);
    }
}

TEST(Smasher, OneFingerSmashesEveryInsectUnderItAndAMissDoesNothing) {
    SceneHarness h({.numPlayers = 3});
    GameSmasher& g = StartRound(h);
    Smasher::Insect* a = PutInsect(g, 0, {0.3f, 0.3f}, 0);
    // This insect is 0.05 to the right of the first. The tap at (0.32, 0.31) falls about 0.02 from
    // one centre and 0.03 from the other, while the third insect is about 1.7 away.
    Smasher::Insect* b = PutInsect(g, 1, {0.35f, 0.32f}, 2);
    Smasher::Insect* far = PutInsect(g, 2, {-1, -0.8f}, 1);
    h.ClearSounds();
    TapWorld(h, {1.2f, -0.9f});  // nothing there
    EXPECT_EQ(Count(h.Sounds(), "smasher_smash"), 0);
    TapWorld(h, {0.32f, 0.31f});
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(far));
    // Both smashed insects score in the same tap, each for its own colour: one point for player 0,
    // one for player 2. Player 1's insect is still walking free.
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0, 1}));
    // The two smashes used corpse slots 0 and 1, so the next is 2. The tap that missed must not
    // have used up a slot.
    EXPECT_EQ(g.nextCorpseToShowIndex, 2);
}

TEST(Smasher, FingersOfSeveralPlayersAtOnceEachSmashTheirOwn) {
    SceneHarness h({.numPlayers = 4});
    GameSmasher& g = StartRound(h);
    const Vector2 spots[] = {{-1, 0.6f}, {1, 0.6f}, {-1, -0.6f}, {1, -0.6f}};
    for (int p = 0; p < 4; ++p) PutInsect(g, static_cast<size_t>(p), spots[p], p);
    // The fingers get different ids, 10 to 13, and all go down before the single step below, so
    // the game has to deal with four touches in one frame.
    for (int p = 0; p < 4; ++p) h.FingerDown(h.WorldToScreen({spots[p].x, spots[p].y, 0}), 10 + p);
    h.Step();
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(g.NumInsectsShown(), 0);
}

TEST(Smasher, The31stSmashTakesOverTheOldestCorpseFullyOpaqueAgain) {
    SceneHarness h({.numPlayers = 2});
    GameSmasher& g = StartRound(h);
    // The numbers below hold only for a ring of 30: the 31st smash lands in slot 0 again and
    // leaves the index at 31 - 30 = 1.
    ASSERT_EQ(g.maxCorpses, 30);
    // The starting opacity is read from the prefab, so the test does not depend on corpses
    // beginning at exactly 1.
    const float fresh = g.prefabCorpse->GetComponent<SpriteRenderer>()->color.a;
    for (int k = 0; k < 31; ++k) {
        // Every smash has its own x, from -1.2 to -1.2 + 0.08 * 30 = 1.2, so a corpse's position
        // tells which smash it belongs to.
        const Vector2 at{-1.2f + 0.08f * static_cast<float>(k), 0.2f};
        // Slot 0 of the insect pool serves for every smash, because PutInsect switches the smashed
        // insect on again. Owners alternate: the even k from 0 to 30 give player 0 16 points, the
        // odd ones give player 1 15.
        PutInsect(g, 0, at, k % 2);
        TapWorld(h, at);
    }
    EXPECT_EQ(g.GetScores(), (std::vector<int>{16, 15}));
    EXPECT_EQ(g.nextCorpseToShowIndex, 1);
    const SpriteRenderer* first = g.corpses[0];
    EXPECT_NEAR(PosOf(first).x, -1.2f + 0.08f * 30, 1e-4);
    EXPECT_NEAR(first->color.a, fresh, 0.01f);
    EXPECT_LT(g.corpses[1]->color.a, fresh);  // the 2nd has been fading for a while
}

TEST(Smasher, ACorpseFadesInAStraightLineAndIsGoneAfterItsLifetime) {
    SceneHarness h({.numPlayers = 2});
    GameSmasher& g = StartRound(h);
    // The fractions below come from a lifetime of 20 seconds: after 5 seconds 1 - 5/20 = 0.75 of
    // the opacity is left, after 10 seconds 0.5.
    ASSERT_FLOAT_EQ(g.corpseDecayDurationSec, 20);
    const float fresh = g.prefabCorpse->GetComponent<SpriteRenderer>()->color.a;
    PutInsect(g, 0, {0, 0}, 0);
    TapWorld(h, {0, 0});
    const SpriteRenderer* corpse = g.corpses[0];
    h.StepSeconds(5);
    EXPECT_NEAR(corpse->color.a, fresh * 0.75f, 0.01f);
    h.StepSeconds(5);
    EXPECT_NEAR(corpse->color.a, fresh * 0.5f, 0.01f);
    // This brings the total to 20.1 seconds, slightly past the lifetime, so the result does not
    // hang on how the frames add up at exactly 20.
    h.StepSeconds(10.1f);
    EXPECT_FALSE(Shown(corpse));
}

TEST(Smasher, InsectsComeMoreOftenDownToTheFloorAndFaster) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 4});
    // The empty function replaces the default NoInsects, so this round keeps the game's own timing
    // for new insects.
    GameSmasher& g = StartRound(h, {});
    EXPECT_GE(g.NumInsectsShown(), 1) << "the first insect comes in the first running frame";
    h.StepSeconds(25);
    // After 25 seconds the pause is still shrinking, hence the tolerance. After 55 seconds it must
    // sit exactly on its floor of 0.2.
    EXPECT_NEAR(g.curPauseBtwNewInsects, 0.25f, 0.002f);
    h.StepSeconds(30);
    // The pause and speed are only worth checking if the round has really lasted the 55 seconds
    // stepped so far.
    ASSERT_EQ(g.GetGameState(), RUNNING);
    EXPECT_FLOAT_EQ(g.curPauseBtwNewInsects, 0.2f);
    EXPECT_NEAR(g.curNewAvgInsectSpeed, 1.55f, 0.01f);
    // All six colours come, whatever the number of players.
    std::vector<int> seen(6, 0);
    // Hidden insects count too, since they keep the owner they last had. Four different colours
    // are more than the two players have, so some must belong to nobody.
    for (const Smasher::Insect* i : g.insects)
        if (i->owner >= 0 && i->owner < 6) seen[static_cast<size_t>(i->owner)] = 1;
    EXPECT_GE(std::count(seen.begin(), seen.end(), 1), 4);
}

TEST(Smasher, AloneADecoySmashedOrAnOwnInsectGettingAwayEndsTheRoundOnce) {
    for (const bool decoy : {true, false}) {
        SCOPED_TRACE(decoy ? "a decoy smashed" : "an own insect escaped");
        SceneHarness h({.numPlayers = 1});
        GameSmasher& g = StartRound(h);
        // One point is scored first, so that the checks below also show that losing the round
        // keeps what was earned.
        PutInsect(g, 0, {0.5f, 0.5f}, 0);
        TapWorld(h, {0.5f, 0.5f});
        ASSERT_EQ(g.GetScores(), (std::vector<int>{1}));
        Smasher::Insect* other = PutInsect(g, 1, {-0.5f, 0.2f}, 3);
        // The runner starts 0.02 from the right edge and moves at 2 units a second, so it reaches
        // the edge in about 0.01 seconds. With one player, colour 2 makes it a decoy and colour 0
        // an own insect.
        Smasher::Insect* runner = PutInsect(g, 2, {g.fieldWidth / 2 - 0.02f, 0}, decoy ? 2 : 0);
        runner->curVelocity = {2, 0};
        h.ClearSounds();
        if (decoy) {
            // A decoy and an own insect under one finger: both are smashed, the own one scores,
            // and then the round ends.
            PutInsect(g, 3, {-0.5f, 0.2f}, 0);
            TapWorld(h, {-0.5f, 0.2f});
        } else {
            h.Step(10);
        }
        EXPECT_EQ(g.GetGameState(), ENDED);
        // The earlier smash gives 1 in both cases; the own insect lying under the same finger as
        // the decoy adds the second point.
        const int score = decoy ? 2 : 1;
        EXPECT_EQ(g.GetScores(), (std::vector<int>{score}));
        EXPECT_EQ(Count(h.Sounds(), "smasher_round_lost"), 1);
        if (!decoy) EXPECT_TRUE(Shown(other)) << "decoys that get away are harmless";
        // Further frames after the end would expose a round that ends again and again, which the
        // log count below would show.
        h.Step(30);
        EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
        EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameSmasher"), score);
    }
}

TEST(Smasher, AfterTheRoundEndsInsectsStandStillAndTapsSmashNothing) {
    SceneHarness h({.numPlayers = 1});
    GameSmasher& g = StartRound(h);
    // An own insect 0.01 from the edge escapes at once and ends the lone player's round, without a
    // smash.
    PutInsect(g, 0, {g.fieldWidth / 2 - 0.01f, 0}, 0)->curVelocity = {2, 0};
    Smasher::Insect* walker = PutInsect(g, 1, {0, 0}, 0);
    walker->curVelocity = {0.5f, 0};
    h.Step(3);
    ASSERT_EQ(g.GetGameState(), ENDED);
    // The walker has moved for as long as the round was running, so its resting place is read only
    // now. The tap below uses it too, to be a sure hit if smashing still worked.
    const float x = PosOf(walker).x;
    h.Step(30);
    EXPECT_FLOAT_EQ(PosOf(walker).x, x);
    TapWorld(h, {x, 0});
    EXPECT_TRUE(Shown(walker));
}

namespace {
// The scene is registered while the program starts, before any test runs. The normal scene is
// looked up only when this one is built, so it does not matter which of the two is registered
// first.
const bool brokenRegistered = SceneRegistry::Add("TestSmasherBrokenSettings", [](Scene& scene) {
    (*SceneRegistry::Find("GameSmasher"))(scene);
    auto& g = *scene.FindComponent<GameSmasher>();
    g.maxInsects = 0;
    g.maxCorpses = -3;
    g.corpseDecayDurationSec = 0;
});
} // namespace

TEST(Smasher, UnusableSettingsAreCorrectedWithAWarningAndTheRoundPlays) {
    ASSERT_TRUE(brokenRegistered);
    SceneHarness h({.numPlayers = 2});
    // StartRound always loads the normal scene, so this test loads its own and presses the button
    // itself.
    h.Load("TestSmasherBrokenSettings");
    for (const char* warning : {"maxInsects is 0 but must be from 1 to 200. Setting maxInsects to 15",
                                "maxCorpses is -3 but must be from 1 to 500. Setting maxCorpses to 30",
                                "corpseDecayDurationSec is 0 but must be at least 0.1. Setting corpseDecayDurationSec to 20"})
        EXPECT_TRUE(h.Logged(warning, LogLevel::Warning)) << warning;
    auto& g = h.Controller<GameSmasher>();
    // The pools have the corrected sizes, so the settings must have been put right before the
    // pools were filled.
    EXPECT_EQ(g.insects.size(), 15u);
    EXPECT_EQ(g.corpses.size(), 30u);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(2);
    EXPECT_GE(g.NumInsectsShown(), 3);
}
