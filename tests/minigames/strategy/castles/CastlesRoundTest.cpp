// The end of a round, growth, and the computer seats.
#include "CastlesTestSupport.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Localization.h"
#include "services/PlayersColors.h"

using namespace castles_test;

namespace {
// Gives the translated message with its placeholder filled, so a check against the dialog's text
// holds whatever wording the translation has.
std::string Term(const char* key, const char* placeholder, const std::string& value) {
    return Localization::ReplacePlaceholder(Localization::Translate(key), placeholder, value);
}

// The flag exists only so that its initializer runs before the tests do: the variant must be
// registered under this name before a test loads it.
const bool variants = [] {
    RegisterVariant("GameCastlesWithoutRoads", [](GameCastles& g) { g.minRoadsAroundCastle = 0; });
    return true;
}();
} // namespace

// Each case gets a fresh scene with the same seed, so only the owners differ. An attack that must
// fail is sent from a to b, the owners are settled while it walks, and the verdict is read once
// the army is gone.
TEST(CastlesRound, TheRoundEndsWhenOneSideIsLeft) {
    struct Case {
        const char* name;
        int players;
        int ownerOfAAfterSending;  // the sender's castle changes hands while its army walks
        // The index counts the castles in list order with a and b left out; castles not named here
        // stay neutral.
        std::vector<std::pair<int, int>> others;  // (castle index among the rest, owner)
        bool ends;
    };
    const std::vector<Case> cases = {
        {"alone: the last castle and the last army lost", 1, 2, {}, true},
        {"alone: no computer castle or army left", 1, 0, {}, true},
        {"alone: a computer seat still holds a castle", 1, 0, {{0, 4}}, false},
        {"two players: the other one holds nothing", 2, 0, {}, true},
        {"two players: both hold castles", 2, 0, {{0, 1}}, false},
        {"two players: the last castle and the last army lost to the other", 2, 1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.numPlayers = c.players, .seed = 13});
        h.Load("GameCastles");
        auto& g = h.Controller<GameCastles>();
        // With the computers held back and no growth, the test's own army is the only one out and
        // the populations stay as set.
        g.aiGracePeriodSec = 1000;
        g.growCastlesPopulationPerSecBy = 0;
        ASSERT_TRUE(h.Press("ButtonStart"));
        const Pair p = FindPair(g);
        auto& cs = g.GetCastles();
        // The start hands castles to the seats. Clearing them first, before any owner is set
        // below, leaves no seat on the field that the case does not name.
        Arrange(g, {});
        Castle& a = cs[static_cast<size_t>(p.a)];
        Castle& b = cs[static_cast<size_t>(p.b)];
        g.SetCastleOwner(a, 0);
        // An army is half of its castle's people, so at most 0.5 of a full 1, and cannot take a
        // castle holding 1.
        g.SetCastlePopulation(b, 1);  // the attack fails: b stays neutral
        int k = 0;
        for (Castle& other : cs) {
            if (&other == &a || &other == &b) continue;
            // The entry {0, 4} gives the first castle that is neither a nor b to seat 4.
            for (auto [index, owner] : c.others)
                if (index == k) g.SetCastleOwner(other, owner);
            ++k;
        }
        TapRoad(h, a, b);
        ASSERT_EQ(g.GetArmies().size(), 1u);
        // This has to follow the tap, which needs a castle of player 1 to send from. With another
        // owner here, the walking army is all that seat 0 has left.
        g.SetCastleOwner(a, c.ownerOfAAfterSending);
        h.Step(5);
        EXPECT_EQ(g.GetGameState(), RUNNING) << "nothing is decided while an army walks";
        ASSERT_TRUE(StepUntilNoArmies(h, g));
        EXPECT_EQ(g.GetGameState(), c.ends ? ENDED : RUNNING);
        EXPECT_EQ(h.Find("RoundEndDialog")->activeSelf(), c.ends);
    }
}

// Two armies leave the same castle over roads of different length, and then the castle is lost.
// The first army's end must not decide the round, because the second still stands for the seat;
// the second one's end must.
TEST(CastlesRound, ASeatWhoseLastCastleFellStaysInWhileItsArmyWalks) {
    // Alone against the computers, and two players: the castle goes to a computer seat or to the
    // other player.
    for (auto [players, newOwner] : {std::pair{1, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(players);
        SceneHarness h({.numPlayers = players, .seed = 13});
        h.Load("GameCastles");
        auto& g = h.Controller<GameCastles>();
        g.aiGracePeriodSec = 1000;
        g.growCastlesPopulationPerSecBy = 0;
        ASSERT_TRUE(h.Press("ButtonStart"));
        Arrange(g, {});
        Castle* a = nullptr;
        for (Castle& c : g.GetCastles())
            if (c.connectedCastles.size() >= 2) a = &c;
        ASSERT_NE(a, nullptr);
        // The result is a pair of iterators over castle pointers, hence the double dereference
        // below. The list is not empty, since a was picked for having at least two roads.
        const auto ends = std::minmax_element(a->connectedCastles.begin(), a->connectedCastles.end(),
                                              [&](const Castle* x, const Castle* y) {
                                                  return Vector3::Distance(Centre(*a), Centre(*x)) <
                                                         Vector3::Distance(Centre(*a), Centre(*y));
                                              });
        Castle& nearest = **ends.first;
        Castle& farthest = **ends.second;
        const float nearBy = Vector3::Distance(Centre(*a), Centre(nearest));
        // The roads must differ clearly in length. If both armies fell in the same frame, there
        // would be no moment with just one left to check.
        ASSERT_GT(Vector3::Distance(Centre(*a), Centre(farthest)), nearBy + 0.1f);
        g.SetCastleOwner(*a, 0);
        // The first tap sends 0.5 and leaves 0.5, the second sends 0.25; both are too few against
        // the 1 in each target.
        g.SetCastlePopulation(*a, 1);
        g.SetCastlePopulation(nearest, 1);  // both attacks fail
        g.SetCastlePopulation(farthest, 1);
        TapRoad(h, *a, farthest);
        TapRoad(h, *a, nearest);
        ASSERT_EQ(g.GetArmies().size(), 2u);
        g.SetCastleOwner(*a, newOwner);
        while (g.GetArmies().size() == 2) h.Step();
        EXPECT_EQ(g.GetGameState(), RUNNING) << "an army on its way keeps its seat in";
        ASSERT_TRUE(StepUntilNoArmies(h, g));
        EXPECT_EQ(g.GetGameState(), ENDED);
    }
}

// Unlike the army in the test above, the one still walking here belongs to the winner, so it does
// not hold up the end when the other army captures the last enemy castle.
TEST(CastlesRound, TheEndStopsArmiesWhereTheyStand) {
    SceneHarness h({.numPlayers = 2, .seed = 13});
    h.Load("GameCastles");
    auto& g = h.Controller<GameCastles>();
    g.growCastlesPopulationPerSecBy = 0;
    ASSERT_TRUE(h.Press("ButtonStart"));
    auto& cs = g.GetCastles();
    Arrange(g, {});
    // Player 1 sends along its longest road, then takes player 2's only castle over its shortest:
    // the capture ends the round while the first army is still on its way.
    Castle* a = nullptr;
    for (Castle& c : cs)
        if (c.connectedCastles.size() >= 2) a = &c;
    ASSERT_NE(a, nullptr);
    auto byDistance = [&](const Castle* x, const Castle* y) {
        return Vector3::Distance(Centre(*a), Centre(*x)) < Vector3::Distance(Centre(*a), Centre(*y));
    };
    const auto ends = std::minmax_element(a->connectedCastles.begin(), a->connectedCastles.end(), byDistance);
    Castle& nearest = **ends.first;
    Castle& farthest = **ends.second;
    g.SetCastleOwner(*a, 0);
    g.SetCastlePopulation(*a, 1);
    g.SetCastleOwner(nearest, 1);
    // The second tap sends half of the remaining 0.5, and 0.25 is enough to take a castle holding
    // 0.1.
    g.SetCastlePopulation(nearest, 0.1f);
    g.SetCastlePopulation(farthest, 1);
    TapRoad(h, *a, farthest);
    TapRoad(h, *a, nearest);
    ASSERT_EQ(g.GetArmies().size(), 2u);
    // The frame limit turns a round that never ends into a failed check instead of an endless
    // loop.
    for (int f = 0; f < 600 && g.GetGameState() == RUNNING; ++f) h.Step();
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(nearest.owner, 0);
    // Player 1 holds its own castle and the captured one; player 2 has none left.
    EXPECT_EQ(g.GetScores(), (std::vector<int>{2, 0}));
    EXPECT_EQ(h.TextOf("RoundEndMessage"),
              Term("VICTORY_1_PLAYER", "$PLAYER_NUMBER", PlayersColors::GetPlayerNumberPlus1AsColoredString(0)));
    ASSERT_EQ(g.GetArmies().size(), 1u);
    Object* left = g.GetArmies()[0].armyCollider;
    // The position is kept as a copy, so the comparison 30 frames later is with the place where
    // the army stood at the end.
    const Vector3 at = left->position();
    h.Step(30);
    EXPECT_EQ(left->position(), at);
    EXPECT_EQ(left->GetComponent<Rigidbody2D>()->velocity(), Vector2(0, 0));
    // Still neutral and never reached: an army that kept walking could have changed this castle.
    EXPECT_EQ(farthest.owner, GameCastles::NO_OWNER);
}

TEST(CastlesRound, OwnedCastlesGrowOnceASecondUpToTheMaximum) {
    SceneHarness h({.numPlayers = 2, .seed = 5});
    h.Load("GameCastles");
    auto& g = h.Controller<GameCastles>();
    // Time passes here under the start dialog, and the populations must not move before the round
    // runs.
    h.StepSeconds(3);
    for (const Castle& c : g.GetCastles()) EXPECT_FLOAT_EQ(c.population, g.initialCastlesPopulation);
    ASSERT_TRUE(h.Press("ButtonStart"));
    auto& cs = g.GetCastles();
    Arrange(g, {0, 1});
    // One step of 0.05 would make this 1.03, so the check below shows that growth is cut off at 1.
    g.SetCastlePopulation(cs[1], 0.98f);
    h.StepSeconds(3.5f);
    // Three or four steps of growth, depending on when the last one before the start came.
    EXPECT_GE(cs[0].population, 0.5f + 3 * 0.05f - 1e-5f);
    // Between 0.65 and 0.70, with a small margin for rounding in the repeated additions.
    EXPECT_LE(cs[0].population, 0.5f + 4 * 0.05f + 1e-5f);
    EXPECT_FLOAT_EQ(cs[1].population, 1.f);
    EXPECT_FLOAT_EQ(cs[2].population, g.initialCastlesPopulation);  // neutral castles do not grow
}

TEST(CastlesRound, ComputerSeatsWaitOutTheGracePeriodThenSendFromFullCastles) {
    SceneHarness h({.numPlayers = 1, .seed = 17});
    h.Load("GameCastles");
    auto& g = h.Controller<GameCastles>();
    g.probabilityToSendArmyAtUpdate = 0;  // only full castles send
    ASSERT_TRUE(h.Press("ButtonStart"));
    const float started = h.engine().time().time;
    // Counts only the full computer castles that have a road, since one without neighbours has
    // nowhere to send.
    int full = 0;
    for (Castle& c : g.GetCastles())
        if (g.IsPlayerAI(c.owner)) {
            g.SetCastlePopulation(c, 1);
            full += c.connectedCastles.empty() ? 0 : 1;
        }
    h.ClearSounds();
    float firstMove = -1;
    // Stops at the first frame with an army out, so the counts below cover a single move. If none
    // comes, firstMove stays at -1 and the grace period check fails.
    for (int f = 0; f < 300 && firstMove < 0; ++f) {
        h.Step();
        if (!g.GetArmies().empty()) firstMove = h.engine().time().time - started;
    }
    EXPECT_GT(firstMove, g.aiGracePeriodSec);
    EXPECT_LT(firstMove, g.aiGracePeriodSec + 2 * SceneHarness::kFrame);
    // Every full computer castle with a road sent one army, at the same move, toward a neighbour.
    EXPECT_EQ(static_cast<int>(g.GetArmies().size()), full);
    EXPECT_EQ(Count(h.Sounds(), "army_sent"), full);
    for (const auto& army : g.GetArmies()) {
        EXPECT_TRUE(g.IsPlayerAI(army.owner));
        // Half of the full population of 1.
        EXPECT_FLOAT_EQ(army.size, 0.5f);
    }
}

TEST(CastlesRound, ComputerCastlesWithoutRoadsKeepTheirPeople) {
    SceneHarness h({.numPlayers = 1, .seed = 3});
    h.Load("GameCastlesWithoutRoads");
    auto& g = h.Controller<GameCastles>();
    // Makes sure the variant took effect; otherwise the missing armies below would prove nothing
    // about roads.
    for (const Castle& c : g.GetCastles()) ASSERT_TRUE(c.connectedCastles.empty());
    ASSERT_TRUE(h.Press("ButtonStart"));
    for (Castle& c : g.GetCastles())
        if (g.IsPlayerAI(c.owner)) g.SetCastlePopulation(c, 1);
    h.StepSeconds(6);
    EXPECT_TRUE(g.GetArmies().empty());
    EXPECT_EQ(g.GetGameState(), RUNNING);
    EXPECT_TRUE(h.Errors().empty());
    // With no neighbour to choose from the result is null, so a caller has to check it before use.
    EXPECT_EQ(g.GetMostValuableTargetToAttackAtFromCastle(g.GetCastles()[0]), nullptr);
}

// The round is not started and no frame is stepped, so the owners set for a case hold through all
// its draws and the target choice is tested alone.
TEST(CastlesRound, ComputerTargetsAreDrawnByTheirOwners) {
    SceneHarness h({.numPlayers = 1, .seed = 23});
    h.Load("GameCastles");
    auto& g = h.Controller<GameCastles>();
    auto& cs = g.GetCastles();
    Castle* from = nullptr;
    for (Castle& c : cs)
        if (c.connectedCastles.size() >= 2) from = &c;
    ASSERT_NE(from, nullptr);
    const float n = static_cast<float>(from->connectedCastles.size());
    // The first neighbour gets one kind of owner, all the others another; the weights are neutral
    // 10, human 5, another computer 2, the seat's own 1.
    struct Case { int first, rest; float share; };
    // With three neighbours, a neutral first one against two of the seat's own gives 10 / (10 +
    // 2), about 0.83; a human against two other computers gives 5 / (5 + 4), about 0.56.
    for (Case c : {Case{GameCastles::NO_OWNER, 2, 10.f / (10 + (n - 1) * 1)},
                   Case{0, 3, 5.f / (5 + (n - 1) * 2)}, Case{2, 0, 1.f / (1 + (n - 1) * 5)},
                   Case{3, GameCastles::NO_OWNER, 2.f / (2 + (n - 1) * 10)}}) {
        Arrange(g, {});
        // Seat 2 does the choosing, so in the cases owner 2 means its own castle and owner 3
        // another computer's.
        g.SetCastleOwner(*from, 2);
        for (size_t i = 0; i < from->connectedCastles.size(); ++i)
            g.SetCastleOwner(*from->connectedCastles[i], i == 0 ? c.first : c.rest);
        int first = 0;
        // With 4000 draws the standard deviation of the share is at most about 0.008, so the
        // tolerance of 0.03 leaves room for chance yet still tells the weights apart.
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            Castle* t = g.GetMostValuableTargetToAttackAtFromCastle(*from);
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(Connected(*from, *t));
            first += t == from->connectedCastles[0] ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<float>(first) / draws, c.share, 0.03f) << c.first << " against " << c.rest;
    }
}
