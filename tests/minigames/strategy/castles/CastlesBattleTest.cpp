// Armies: sending by a tap on a road, what they do to the castles they reach, and meetings.
#include "CastlesTestSupport.h"
#include <tuple>

#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/PlayersColors.h"

using namespace castles_test;

namespace {
// Two players on a fresh map, the round running, nothing growing. Castle a is player 1's, castle c
// player 2's (so neither runs out of castles by accident), every other castle neutral.
struct Duel {
    SceneHarness h{{.numPlayers = 2, .seed = 9}};
    GameCastles* g = nullptr;
    Pair p;

    Duel() {
        h.Load("GameCastles");
        g = &h.Controller<GameCastles>();
        g->growCastlesPopulationPerSecBy = 0;
        EXPECT_TRUE(h.Press("ButtonStart"));
        p = FindPair(*g);
        EXPECT_GE(p.c, 0);
        Arrange(*g, {});
        g->SetCastleOwner(A(), 0);
        g->SetCastleOwner(C(), 1);
        h.ClearSounds();
    }
    Castle& At(int i) { return g->GetCastles()[static_cast<size_t>(i)]; }
    Castle& A() { return At(p.a); }
    Castle& B() { return At(p.b); }
    Castle& C() { return At(p.c); }
};
} // namespace

TEST(CastlesBattle, ATapOnARoadSendsHalfTheCastleWhenItCanSpareIt) {
    struct Case { float population, castleAfter, army; const char* sound; };
    for (Case c : {Case{0.2f, 0.1f, 0.1f, "army_sent"}, Case{0.19f, 0.19f, 0, "cant_create_army"},
                   Case{1.f, 0.5f, 0.5f, "army_sent"}}) {
        SCOPED_TRACE(c.population);
        Duel d;
        d.g->SetCastlePopulation(d.A(), c.population);
        TapRoad(d.h, d.A(), d.B());
        EXPECT_FLOAT_EQ(d.A().population, c.castleAfter);
        ASSERT_EQ(d.g->GetArmies().size(), c.army > 0 ? 1u : 0u);
        if (c.army > 0) {
            const auto& army = d.g->GetArmies()[0];
            EXPECT_FLOAT_EQ(army.size, c.army);
            EXPECT_EQ(army.owner, 0);
            // On its way along the road, toward the other castle.
            const Vector2 v = army.armyCollider->GetComponent<Rigidbody2D>()->velocity();
            const Vector3 dir = Centre(d.B()) - Centre(d.A());
            EXPECT_NEAR(v.Magnitude(), d.g->armySpeed, 1e-4f);
            EXPECT_NEAR(v.x * dir.y - v.y * dir.x, 0, 1e-3f);
            EXPECT_GT(v.x * dir.x + v.y * dir.y, 0);
        }
        EXPECT_EQ(d.h.Sounds(), std::vector<std::string>{c.sound});
    }
}

TEST(CastlesBattle, RoadsOfComputerAndNeutralCastlesTakeNoTap) {
    SceneHarness h({.numPlayers = 1, .seed = 2});
    h.Load("GameCastles");
    auto& g = h.Controller<GameCastles>();
    g.aiGracePeriodSec = 1000;
    ASSERT_TRUE(h.Press("ButtonStart"));
    const Pair p = FindPair(g);
    auto& cs = g.GetCastles();
    for (int owner : {3, GameCastles::NO_OWNER}) {
        Arrange(g, {});
        g.SetCastleOwner(cs[static_cast<size_t>(p.c)], 0);
        g.SetCastleOwner(cs[static_cast<size_t>(p.a)], owner);
        TapRoad(h, cs[static_cast<size_t>(p.a)], cs[static_cast<size_t>(p.b)]);
        EXPECT_TRUE(g.GetArmies().empty()) << owner;
        EXPECT_FLOAT_EQ(cs[static_cast<size_t>(p.a)].population, g.initialCastlesPopulation);
    }
}

TEST(CastlesBattle, AnArmyReinforcesAttacksOrTakesTheCastleItReaches) {
    struct Case {
        const char* name;
        float senderPopulation;  // the army is half of it
        int targetOwner;
        float targetPopulation;
        float targetAfter;
        int ownerAfter;
        std::vector<int> scoresAfter;
        std::vector<std::string> sounds;  // after the army left
    };
    const std::vector<Case> cases = {
        {"reinforcement is capped", 0.6f, 0, 0.9f, 1.f, 0, {1, 1}, {}},
        {"an equal attack fails and leaves the least", 0.6f, GameCastles::NO_OWNER, 0.3f, 0.1f,
         GameCastles::NO_OWNER, {1, 1}, {"battle"}},
        {"a stronger army takes a neutral castle", 0.62f, GameCastles::NO_OWNER, 0.3f, 0.1f, 0, {2, 1},
         {"success_p1"}},
        {"a weaker attack on a player's castle", 0.5f, 1, 0.4f, 0.15f, 1, {1, 1}, {"battle"}},
        {"a capture moves a point between players", 0.8f, 1, 0.3f, 0.1f, 0, {2, 0}, {"success_p1", "fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel d;
        d.g->SetCastleOwner(d.B(), c.targetOwner);
        d.g->SetCastlePopulation(d.B(), c.targetPopulation);
        d.g->SetCastlePopulation(d.A(), c.senderPopulation);
        TapRoad(d.h, d.A(), d.B());
        ASSERT_EQ(d.g->GetArmies().size(), 1u);
        d.h.ClearSounds();
        ASSERT_TRUE(StepUntilNoArmies(d.h, *d.g));
        EXPECT_FLOAT_EQ(d.B().population, c.targetAfter);
        EXPECT_EQ(d.B().owner, c.ownerAfter);
        EXPECT_EQ(d.g->GetScores(), c.scoresAfter);
        // Success sounds come in variants: compare the player part of their names.
        std::vector<std::string> sounds = d.h.Sounds();
        for (auto& s : sounds)
            if (s.rfind("success_p1", 0) == 0) s = "success_p1";
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(d.g->GetGameState(), RUNNING);
    }
}

TEST(CastlesBattle, ArmiesMeetingOnARoad) {
    struct Case {
        const char* name;
        float populationA, populationB;  // each sends half of it toward the other
        int ownerB;
        size_t armiesAfterMeeting;
        int survivorOwner;
        float survivorSize;
        int battles;
    };
    for (Case c : {Case{"the larger army goes on with the difference", 0.5f, 0.2f, 1, 1, 0, 0.15f, 1},
                   Case{"the larger one wins either way round", 0.2f, 0.5f, 1, 1, 1, 0.15f, 1},
                   Case{"equal armies both vanish", 0.5f, 0.5f, 1, 0, -1, 0, 1},
                   Case{"armies of one seat pass through each other", 0.5f, 0.2f, 0, 2, -1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Duel d;
        d.g->SetCastleOwner(d.B(), c.ownerB);
        d.g->SetCastlePopulation(d.A(), c.populationA);
        d.g->SetCastlePopulation(d.B(), c.populationB);
        // Two fingers in the same frame.
        d.h.FingerDown(d.h.WorldToScreen(RoadTo(d.A(), d.B())->position()), 1);
        d.h.FingerDown(d.h.WorldToScreen(RoadTo(d.B(), d.A())->position()), 2);
        d.h.Step();
        d.h.FingerUp(d.h.WorldToScreen(RoadTo(d.A(), d.B())->position()), 1);
        d.h.FingerUp(d.h.WorldToScreen(RoadTo(d.B(), d.A())->position()), 2);
        d.h.Step();
        ASSERT_EQ(d.g->GetArmies().size(), 2u);
        d.h.ClearSounds();
        // They meet around the middle of the road, long before either reaches the other castle.
        const float meetBy = Vector3::Distance(Centre(d.A()), Centre(d.B())) / 2 / d.g->armySpeed;
        for (int f = 0; f < static_cast<int>(meetBy / SceneHarness::kFrame) + 2 && d.g->GetArmies().size() == 2; ++f)
            d.h.Step();
        ASSERT_EQ(d.g->GetArmies().size(), c.armiesAfterMeeting);
        if (c.armiesAfterMeeting == 1) {
            EXPECT_EQ(d.g->GetArmies()[0].owner, c.survivorOwner);
            EXPECT_NEAR(d.g->GetArmies()[0].size, c.survivorSize, 1e-5f);
        }
        EXPECT_EQ(Count(d.h.Sounds(), "battle"), c.battles);
    }
}

TEST(CastlesBattle, ArmiesThatLeaveTheFieldAreRemoved) {
    Duel d;
    TapRoad(d.h, d.A(), d.B());
    ASSERT_EQ(d.g->GetArmies().size(), 1u);
    const Rect field = d.g->GetFieldRect();
    d.g->GetArmies()[0].armyCollider->SetPosition({field.xMax() + 0.01f, field.center().y, 0});
    d.h.Step();
    EXPECT_TRUE(d.g->GetArmies().empty());
}

TEST(CastlesBattle, AnArmyThatEndedIsSentAgainAsAnotherSeatsArmy) {
    // Army objects are kept for reuse: the next army sent, from another seat's castle, must leave
    // from there in that seat's colour and act on what it reaches as a new one would.
    Duel d;
    d.g->SetCastlePopulation(d.A(), 0.6f);
    d.g->SetCastlePopulation(d.B(), 0.1f);
    TapRoad(d.h, d.A(), d.B());
    ASSERT_EQ(d.g->GetArmies().size(), 1u);
    Object* sent = d.g->GetArmies()[0].armyCollider;
    ASSERT_TRUE(StepUntilNoArmies(d.h, *d.g));
    EXPECT_EQ(d.B().owner, 0);
    EXPECT_FALSE(sent->activeInHierarchy());

    const auto armyObjects = [&] {
        size_t n = 0;
        for (auto& root : d.h.scene().roots()) n += root->name() == "Army" ? 1 : 0;
        return n;
    };
    const size_t kept = armyObjects();
    ASSERT_FALSE(d.C().connectedCastles.empty());
    Castle& target = *d.C().connectedCastles[0];
    d.g->SetCastlePopulation(target, 0.1f);
    d.g->SetCastlePopulation(d.C(), 0.8f);
    TapRoad(d.h, d.C(), target);
    ASSERT_EQ(d.g->GetArmies().size(), 1u);
    const auto& army = d.g->GetArmies()[0];
    // The army given back last is the one sent next.
    EXPECT_EQ(army.armyCollider, sent);
    EXPECT_TRUE(sent->activeInHierarchy());
    EXPECT_EQ(army.owner, 1);
    // One frame's march from the castle it left.
    EXPECT_LT(Vector3::Distance(sent->position(), Centre(d.C())), d.g->armySpeed * SceneHarness::kFrame * 1.5f);
    const Color colour = sent->GetComponent<SpriteRenderer>()->color;
    const Color seat = PlayersColors::GetColorOfPlayer(1);
    EXPECT_EQ(std::make_tuple(colour.r, colour.g, colour.b), std::make_tuple(seat.r, seat.g, seat.b));
    EXPECT_NEAR(sent->localScale().x, 0.4f * d.g->armyScaleForMaxSize, 1e-5f);
    ASSERT_TRUE(StepUntilNoArmies(d.h, *d.g));
    EXPECT_EQ(target.owner, 1);
    EXPECT_EQ(armyObjects(), kept);
}
