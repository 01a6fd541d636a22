// Insects meeting tongues and chameleons: sticking, being carried home and eaten for 3 or 1, eaten at
// once on the mouth, and what no longer counts: a second tongue, a second mouth, an ended round.
#include "ChameleonsTestSupport.h"
#include "platform/core/Object.h"

using namespace chameleons_test;

namespace {
int Total(const std::vector<int>& scores) {
    int sum = 0;
    for (int s : scores) sum += s;
    return sum;
}

int SuccessSounds(const std::vector<std::string>& sounds) {
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [](const std::string& s) { return s.rfind("success_p", 0) == 0; }));
}

int OwnerOfTongueWith(const GameChameleons& g, const Chameleons::Insect* insect) {
    for (size_t p = 0; p < g.tongues.size(); ++p)
        for (const SpriteRenderer* s : g.tongues[p].sections)
            if (s == insect->tongueSectionIsGluedTo) return static_cast<int>(p);
    return -1;
}
} // namespace

TEST(ChameleonsEating, AnInsectTheTongueTouchesSticksAndIsEatenAtTheMouthForThreeOrOne) {
    struct Case {
        const char* name;
        int players, eater, insectOwner;
        std::vector<int> scores;
    };
    const Case cases[] = {
        {"own colour", 2, 0, 0, {3, 0}},
        {"another player's colour", 2, 0, 1, {1, 0}},
        {"top player, own colour", 2, 1, 1, {0, 3}},
        {"alone, a colour nobody plays", 1, 0, 4, {1}},
        {"alone, own colour", 1, 0, 0, {3}},
        {"six players", 6, 4, 2, {0, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.numPlayers = c.players});
        GameChameleons& g = StartRound(h);
        Chameleons::Insect* insect = PutInsect(g, 0, Ahead(g, c.eater, 0.8f), c.insectOwner);
        h.ClearSounds();
        TapWorld(h, g.ChameleonPosition(c.eater));
        ASSERT_TRUE(StepUntil(h, [&] { return insect->IsGlued(); }, 5)) << "the tongue went past it";
        EXPECT_EQ(OwnerOfTongueWith(g, insect), c.eater);
        EXPECT_EQ(Count(h.Sounds(), "chameleons_glued"), 1);
        EXPECT_EQ(Total(g.GetScores()), 0) << "nothing is eaten before it reaches the mouth";
        // Carried home with its section.
        const Vector2 mouth = g.ChameleonPosition(c.eater);
        const Object* section = insect->tongueSectionIsGluedTo->object();
        const float before = Dist(Pos(insect->object()), mouth);
        const Vector2 offset{Pos(insect->object()).x - Pos(section).x, Pos(insect->object()).y - Pos(section).y};
        h.StepSeconds(0.25f);
        EXPECT_LT(Dist(Pos(insect->object()), mouth), before - 0.05f);
        EXPECT_NEAR(Pos(insect->object()).x - Pos(section).x, offset.x, 1e-4f);
        EXPECT_NEAR(Pos(insect->object()).y - Pos(section).y, offset.y, 1e-4f);
        ASSERT_TRUE(StepUntil(h, [&] { return !insect->IsShown(); }, 3 * 60));
        EXPECT_EQ(g.GetScores(), c.scores);
        EXPECT_FALSE(insect->IsGlued());
        EXPECT_EQ(insect->object()->parent(), nullptr);
        EXPECT_FALSE(g.tongues[static_cast<size_t>(c.eater)].isInsideMouth) << "eaten on the way, not at the end";
    }
}

TEST(ChameleonsEating, AnInsectOnTheChameleonIsEatenAtOnceWhenTheTongueComesOut) {
    SceneHarness h({.numPlayers = 2});
    GameChameleons& g = StartRound(h);
    Chameleons::Insect* insect = PutInsect(g, 0, Ahead(g, 1, 0.05f), 1);
    // On the chameleon while the tongue rests: nothing happens.
    h.StepSeconds(0.5f);
    ASSERT_TRUE(insect->IsShown());
    EXPECT_EQ(Total(g.GetScores()), 0);
    h.ClearSounds();
    FingerDownWorld(h, g.ChameleonPosition(1));
    ASSERT_TRUE(StepUntil(h, [&] { return !insect->IsShown(); }, 3));
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 3}));
    EXPECT_EQ(Count(h.Sounds(), "chameleons_glued"), 0) << "eaten, never stuck";
}

TEST(ChameleonsEating, AStuckInsectStaysOnOneTongueAndIsEatenOnce) {
    SceneHarness h({.numPlayers = 2});
    GameChameleons& g = StartRound(h);
    // The bottom and top chameleons face each other along the middle: both tongues cross the insect.
    Chameleons::Insect* insect = PutInsect(g, 0, {0, 0}, 0);
    h.ClearSounds();
    h.FingerDown(h.WorldToScreen({0, -0.5f, 0}), 1);
    h.FingerDown(h.WorldToScreen({0, 0.5f, 0}), 2);
    h.Step();
    ASSERT_FALSE(g.tongues[0].isInsideMouth || g.tongues[1].isInsideMouth);
    ASSERT_TRUE(StepUntil(h, [&] { return insect->IsGlued(); }, 5));
    const int carrier = OwnerOfTongueWith(g, insect);
    ASSERT_GE(carrier, 0);
    // On the way home it meets the other tongue's sections again and again: it stays where it is.
    ASSERT_TRUE(StepUntil(h, [&] { return !insect->IsShown(); }, 4 * 60));
    h.StepSeconds(3);
    std::vector<int> wanted{0, 0};
    wanted[static_cast<size_t>(carrier)] = carrier == 0 ? 3 : 1;
    EXPECT_EQ(g.GetScores(), wanted);
    EXPECT_EQ(Count(h.Sounds(), "chameleons_glued"), 1);
    EXPECT_EQ(SuccessSounds(h.Sounds()), 1);
}

TEST(ChameleonsEating, AnInsectStillStuckWhenTheTongueIsBackInIsEatenNotLost) {
    SceneHarness h({.numPlayers = 2});
    // So fast that the tongue is back in before the insect on it ever touches the chameleon.
    GameChameleons& g = StartRound(h, [](GameChameleons& game) {
        NoInsects(game);
        game.tongueRetractionSpeedPerSec = 100;
    });
    Chameleons::Insect* insect = PutInsect(g, 0, Ahead(g, 0, 1.f), 1);
    FingerDownWorld(h, g.ChameleonPosition(0));
    ASSERT_TRUE(StepUntil(h, [&] { return g.tongues[0].isInsideMouth; }, 5));
    EXPECT_FALSE(insect->IsShown());
    EXPECT_EQ(insect->object()->parent(), nullptr);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
}

TEST(ChameleonsEating, AfterTheRoundEndsNothingSticksOrIsEatenAndTheNextRoundStartsClean) {
    SceneHarness h({.numPlayers = 1});
    GameChameleons& g = StartRound(h, [](GameChameleons& game) {
        NoInsects(game);
        game.turnDurationLimitSec = 0.5f;
    });
    // One insect stuck far out on the tongue when the round ends, another put on the tongue after.
    Chameleons::Insect* stuck = PutInsect(g, 0, Ahead(g, 0, 2.f), 0);
    TapWorld(h, {0.5f, 0.5f});
    ASSERT_TRUE(StepUntil(h, [&] { return stuck->IsGlued(); }, 5));
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 60));
    ASSERT_FALSE(g.tongues[0].isInsideMouth);
    const Vector2 tip = TipOf(g, 0);
    Chameleons::Insect* late = PutInsect(g, 1, Ahead(g, 0, 0.3f), 0);
    h.ClearSounds();
    h.StepSeconds(2);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0}));
    EXPECT_FALSE(late->IsGlued());
    EXPECT_TRUE(stuck->IsShown());
    EXPECT_EQ(Dist(TipOf(g, 0), tip), 0) << "the tongue stands still once the round is over";
    EXPECT_EQ(Count(h.Sounds(), "chameleons_glued"), 0);
    // The next round: no insect, every tongue rested and in, every chameleon facing its way again.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_EQ(g.NumInsectsShown(), 0);
    EXPECT_FALSE(stuck->IsGlued());
    EXPECT_EQ(stuck->object()->parent(), nullptr);
    EXPECT_TRUE(g.tongues[0].isInsideMouth);
    EXPECT_FLOAT_EQ(g.tongues[0].fullyStretchedDistBtwSections, g.maxFullyStretchedDistBtwTongueSections);
    EXPECT_FLOAT_EQ(g.ChameleonFacing(0), 0);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(0.2f);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0}));
    EXPECT_EQ(g.GetGameState(), RUNNING);
}
