// Teamed castles: the seat list, the start refusal, allies on the field, the team win and the
// computer strengths.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "CastlesTestSupport.h"
#include "GameCastlesTeamed.h"
#include "framework/GUITheme.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/system/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "services/PlayersColors.h"

using castles_test::Connected;
using castles_test::RoadTo;
using TCastle = GameCastlesTeamed::Castle;

namespace {
struct Seat {
    PlayerType type;
    int team;
};

// Cycles every seat to the wanted type and team (missing seats: off), as the buttons would.
void SetSeats(GameCastlesTeamed& g, const std::vector<Seat>& seats) {
    for (int p = 0; p < GameCastlesTeamed::MAX_PLAYERS; ++p) {
        const Seat want = p < static_cast<int>(seats.size()) ? seats[static_cast<size_t>(p)] : Seat{DISABLED, 0};
        while (g.GetTypeOfPlayer(p) != want.type) g.CycleTypeOfPlayer(p);
        while (g.GetTeamOfPlayer(p) != want.team) g.CycleTeamOfPlayer(p);
    }
}

// A started round with the given seats, computers held back and no growth, unless asked.
GameCastlesTeamed& Start(SceneHarness& h, const std::vector<Seat>& seats, bool quiet = true) {
    h.Load("GameCastlesTeamed");
    auto& g = h.Controller<GameCastlesTeamed>();
    SetSeats(g, seats);
    if (quiet) {
        g.aiGracePeriodSec = 1000;
        g.growCastlesPopulationPerSecBy = 0;
    }
    h.Step();
    EXPECT_TRUE(h.Press("ButtonStart"));
    EXPECT_EQ(g.GetGameState(), RUNNING);
    return g;
}

void Arrange(GameCastlesTeamed& g, const std::vector<int>& owners) {
    auto& cs = g.GetCastles();
    for (size_t i = 0; i < cs.size(); ++i) {
        g.SetCastleOwner(cs[i], i < owners.size() ? owners[i] : GameCastlesTeamed::NO_OWNER);
        g.SetCastlePopulation(cs[i], g.initialCastlesPopulation);
    }
}

// Two connected castles a, b and a third castle c.
struct Trio {
    TCastle* a = nullptr;
    TCastle* b = nullptr;
    TCastle* c = nullptr;
};
Trio FindTrio(GameCastlesTeamed& g) {
    auto& cs = g.GetCastles();
    for (TCastle& a : cs)
        for (TCastle* b : a.connectedCastles)
            for (TCastle& c : cs)
                if (&c != &a && &c != b) return {&a, b, &c};
    return {};
}

bool StepUntilNoArmies(SceneHarness& h, const GameCastlesTeamed& g, float seconds = 8) {
    for (int f = 0; f < static_cast<int>(seconds / SceneHarness::kFrame) && !g.GetArmies().empty(); ++f) h.Step();
    return g.GetArmies().empty();
}

std::string Names(const std::vector<int>& seats) {
    std::string out;
    for (int s : seats) out += (out.empty() ? "" : ", ") + PlayersColors::GetPlayerNumberPlus1AsColoredString(s);
    return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_MANY_PLAYERS"), "$PLAYERS_NUMBERS", out);
}
} // namespace

TEST(CastlesTeamed, DefaultSeatsFollowThePlayerCountAndEveryCastleGoesToASeatInPlay) {
    struct Case {
        int players;
        int castles;
    };
    for (const Case& c : {Case{1, 6}, Case{3, 15}, Case{6, 15}}) {
        SCOPED_TRACE(c.players);
        SceneHarness h({.numPlayers = c.players, .seed = 3});
        h.Load("GameCastlesTeamed");
        auto& g = h.Controller<GameCastlesTeamed>();
        for (int p = 0; p < GameCastlesTeamed::MAX_PLAYERS; ++p) {
            const PlayerType want = p < c.players ? HUMAN : p < 2 * c.players ? AI_EASY : DISABLED;
            EXPECT_EQ(g.GetTypeOfPlayer(p), want) << p;
            EXPECT_EQ(g.GetTeamOfPlayer(p), p < c.players ? 0 : want == AI_EASY ? 1 : 0) << p;
        }
        // No map before the first round; then one start castle for each of the 2n seats.
        EXPECT_TRUE(g.GetCastles().empty());
        ASSERT_TRUE(h.Press("ButtonStart"));
        ASSERT_EQ(static_cast<int>(g.GetCastles().size()), c.castles);
        std::vector<int> owned(12, 0);
        for (const TCastle& castle : g.GetCastles())
            if (castle.owner >= 0) ++owned[static_cast<size_t>(castle.owner)];
        for (int p = 0; p < 12; ++p) EXPECT_EQ(owned[static_cast<size_t>(p)], p < 2 * c.players ? 1 : 0) << p;
        // A number badge for each castle there is, and none left over in a corner.
        h.Step();
        const std::string last = "CastleLabel" + std::to_string(c.castles);
        EXPECT_TRUE(h.Find(last)->activeSelf());
        if (Object* spare = h.Find("CastleLabel" + std::to_string(c.castles + 1))) {
            EXPECT_FALSE(spare->activeSelf());
        }
    }
}

TEST(CastlesTeamed, SeatButtonsCycleAndTheLastSeatIsReachableOnAPhoneHeldFlat) {
    SceneHarness h({.numPlayers = 2, .screenSize = {2400, 1080}});
    h.Load("GameCastlesTeamed");
    auto& g = h.Controller<GameCastlesTeamed>();
    // Seat 1 is human: five presses go round all types and back, hiding the team on DISABLED.
    for (PlayerType t : {AI_EASY, AI_MEDIUM, AI_HARD, DISABLED, HUMAN}) {
        ASSERT_TRUE(h.Press("ButtonPlayerType1"));
        EXPECT_EQ(g.GetTypeOfPlayer(1), t);
        EXPECT_EQ(h.Find("SeatTeam1")->activeSelf(), t != DISABLED);
    }
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(h.Press("ButtonPlayerTeam0"));
        EXPECT_EQ(g.GetTeamOfPlayer(0), k % 6);
        EXPECT_EQ(h.TextOf("LabelPlayerTeam0"), "Team " + std::to_string(k % 6 + 1));
    }
    // The list scrolls: the twelfth seat's button comes into the dialog and takes a press.
    h.scene().FindComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
    h.Step();
    Vector2 at;
    ASSERT_TRUE(h.ElementCenter("ButtonPlayerType11", at));
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, 2400);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, 1080);
    ASSERT_TRUE(h.Press("ButtonPlayerType11"));
    EXPECT_EQ(g.GetTypeOfPlayer(11), HUMAN);
}

TEST(CastlesTeamed, StartWaitsForSeatsOfTwoTeamsAndSaysWhy) {
    struct Case {
        const char* name;
        std::vector<Seat> seats;
        const char* reason;  // nullptr: the round starts
    };
    const std::vector<Case> cases = {
        {"every seat off", {}, "CASTLES_TEAMED_NO_SEATS"},
        {"one team only", {{HUMAN, 2}, {AI_HARD, 2}}, "CASTLES_TEAMED_ONE_TEAM"},
        {"two teams", {{HUMAN, 2}, {AI_HARD, 3}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h;
        h.Load("GameCastlesTeamed");
        auto& g = h.Controller<GameCastlesTeamed>();
        SetSeats(g, c.seats);
        h.Step();
        const bool blocked = c.reason != nullptr;
        EXPECT_EQ(h.Find("ButtonStart")->GetComponent<Button>()->interactable, !blocked);
        EXPECT_EQ(h.Find("StartBlockedReason")->activeSelf(), blocked);
        if (blocked) {
            EXPECT_EQ(h.TextOf("StartBlockedReason"), Localization::Translate(c.reason));
        }
        h.Press("ButtonStart");
        EXPECT_EQ(g.GetGameState(), blocked ? STARTING : RUNNING);
    }
    // Mended seats let the round start, and the note goes.
    SceneHarness h;
    h.Load("GameCastlesTeamed");
    auto& g = h.Controller<GameCastlesTeamed>();
    SetSeats(g, {});
    h.Step();
    SetSeats(g, {{HUMAN, 0}, {AI_EASY, 1}});
    h.Step();
    EXPECT_FALSE(h.Find("StartBlockedReason")->activeSelf());
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST(CastlesTeamed, ARoundStartedWithOneTeamEndsAtOnce) {
    // Past the start button (a script or a future dialog): the round must not run for ever.
    SceneHarness h;
    h.Load("GameCastlesTeamed");
    auto& g = h.Controller<GameCastlesTeamed>();
    SetSeats(g, {{HUMAN, 4}, {HUMAN, 4}});
    g.StartNewRound();
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetWinningTeamNow(), 4);
    EXPECT_EQ(h.TextOf("RoundEndMessage"), Names({0, 1}));
    SetSeats(g, {});
    g.PrepareToStartNewRound();
    g.StartNewRound();
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_TRUE(g.GetCastles().empty());
}

TEST(CastlesTeamed, AlliesReinforceEachOtherAndTheirArmiesPassWhileFoesFight) {
    struct Case {
        const char* name;
        int teamOfSeat1;
        bool armiesFight;
    };
    for (const Case& c : {Case{"allies", 0, false}, Case{"foes", 1, true}}) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.seed = 7});
        auto& g = Start(h, {{HUMAN, 0}, {HUMAN, c.teamOfSeat1}, {AI_EASY, 2}});
        const Trio t = FindTrio(g);
        ASSERT_NE(t.a, nullptr);
        Arrange(g, {});
        g.SetCastleOwner(*t.a, 0);
        g.SetCastleOwner(*t.b, 1);
        g.SetCastleOwner(*t.c, 2);
        g.SetCastlePopulation(*t.a, 0.8f);
        g.SetCastlePopulation(*t.b, 0.6f);
        // Both send at once along the same road: the armies meet halfway.
        h.TapWorld(RoadTo(*t.a, *t.b)->position(), 1);
        h.TapWorld(RoadTo(*t.b, *t.a)->position(), 2);
        ASSERT_EQ(g.GetArmies().size(), 2u);
        ASSERT_TRUE(StepUntilNoArmies(h, g));
        if (c.armiesFight) {
            // 0.4 against 0.3: 0.1 is left of seat 0's army and falls on b (0.3), which holds.
            EXPECT_EQ(t.b->owner, 1);
            EXPECT_NEAR(t.b->population, 0.2f, 1e-4f);
            EXPECT_NEAR(t.a->population, 0.4f, 1e-4f);
        } else {
            // Each army walks on into the ally's castle and adds to it; no castle changes hands.
            EXPECT_EQ(t.a->owner, 0);
            EXPECT_EQ(t.b->owner, 1);
            EXPECT_NEAR(t.a->population, 0.4f + 0.3f, 1e-4f);
            EXPECT_NEAR(t.b->population, 0.3f + 0.4f, 1e-4f);
        }
        EXPECT_EQ(g.GetGameState(), RUNNING);  // seat 2 still holds c
    }
}

TEST(CastlesTeamed, TheLastTeamOnTheFieldWinsAtTheNextKilledArmyAndIsNamed) {
    SceneHarness h({.seed = 11});
    // Seats 0 and 3 in team 2, seat 1 alone in team 5, seat 2 off.
    auto& g = Start(h, {{HUMAN, 2}, {AI_HARD, 5}, {DISABLED, 2}, {AI_EASY, 2}});
    const Trio t = FindTrio(g);
    Arrange(g, {});
    g.SetCastleOwner(*t.a, 0);
    g.SetCastleOwner(*t.b, 1);
    g.SetCastleOwner(*t.c, 3);
    g.SetCastlePopulation(*t.a, 1);
    g.SetCastlePopulation(*t.b, 0.2f);
    EXPECT_EQ(g.GetWinningTeamNow(), -1);
    h.TapWorld(RoadTo(*t.a, *t.b)->position());
    ASSERT_TRUE(StepUntilNoArmies(h, g));
    // The capture ends it, neutral castles left or not; no score anywhere.
    EXPECT_EQ(t.b->owner, 0);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetWinningTeamNow(), 2);
    EXPECT_EQ(h.TextOf("RoundEndMessage"), Names({0, 3}));
}

TEST(CastlesTeamed, TeamSymbolsShowTheOwnersTeamAndCastlesAreNewEveryRound) {
    SceneHarness h({.seed = 5});
    auto& g = Start(h, {{HUMAN, 0}, {AI_EASY, 3}});
    for (TCastle& c : g.GetCastles()) {
        ASSERT_NE(c.teamSymbol, nullptr);
        const bool owned = c.owner >= 0;
        EXPECT_EQ(c.teamSymbol->object()->activeSelf(), owned);
        if (owned) {
            EXPECT_EQ(c.teamSymbol->sprite, g.sprTeamSymbol[c.owner == 0 ? 0u : 3u]);
        }
    }
    // A capture by seat 1 shows team 4's symbol.
    TCastle& neutral = *std::find_if(g.GetCastles().begin(), g.GetCastles().end(),
                                     [](const TCastle& c) { return c.owner < 0; });
    g.SetCastleOwner(neutral, 1);
    EXPECT_TRUE(neutral.teamSymbol->object()->activeSelf());
    EXPECT_EQ(neutral.teamSymbol->sprite, g.sprTeamSymbol[3]);

    // While the dialog is up the old map stays; the next round makes every castle anew.
    const size_t count = g.GetCastles().size();
    for (size_t i = 0; i < count; ++i) g.GetCastles()[i].castleCollider->SetName("OldCastle" + std::to_string(i + 1));
    g.PrepareToStartNewRound();
    h.StepSeconds(1.6f);
    EXPECT_NE(h.Find("OldCastle1"), nullptr);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.Step();
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(h.Find("OldCastle" + std::to_string(i + 1)), nullptr) << i;
    EXPECT_EQ(g.GetCastles().size(), count);
    EXPECT_NE(h.Find("Castle1"), nullptr);
}

TEST(CastlesTeamed, ComputerTargetWeightsFollowOwnerTeamAndStrength) {
    SceneHarness h({.seed = 9});
    // Seat 0 human (team 0); seat 1 easy, seat 2 hard (team 1); seat 3 medium (team 2).
    auto& g = Start(h, {{HUMAN, 0}, {AI_EASY, 1}, {AI_HARD, 1}, {AI_MEDIUM, 2}});
    auto& cs = g.GetCastles();
    ASSERT_GE(cs.size(), 6u);
    Arrange(g, {0, 1, 2, 3});
    const TCastle &human = cs[0], &easy = cs[1], &hard = cs[2], &medium = cs[3], &neutral = cs[5];
    struct Case {
        const TCastle* from;
        const TCastle* target;
        float weight;
    };
    for (const Case& c : {Case{&easy, &human, 2}, Case{&hard, &human, 6}, Case{&medium, &human, 4},
                          Case{&easy, &neutral, 10}, Case{&hard, &neutral, 10}, Case{&easy, &hard, 0.5f},
                          Case{&medium, &hard, 3}, Case{&hard, &hard, 1}})
        EXPECT_FLOAT_EQ(g.TargetWeight(*c.from, *c.target), c.weight)
            << castles_test::IndexOf(g, c.from) << " -> " << castles_test::IndexOf(g, c.target);
}

namespace {
// Seeded whole rounds of one computer seat against another, each alone in its team; the count of
// rounds each side won (a round still open after `limitSec` counts for neither).
struct Tally {
    int first = 0, second = 0, open = 0;
};
Tally PlayComputerRounds(PlayerType first, PlayerType second, int rounds, float limitSec = 240) {
    Tally t;
    for (int r = 0; r < rounds; ++r) {
        SceneHarness h({.seed = static_cast<uint64_t>(1000 + r), .sound = false});
        h.Load("GameCastlesTeamed");
        auto& g = h.Controller<GameCastlesTeamed>();
        SetSeats(g, {{first, 0}, {second, 1}});
        g.showPopulationNumbers = false;
        h.Step();
        if (!h.Press("ButtonStart")) return t;
        for (float s = 0; s < limitSec && g.GetGameState() == RUNNING; s += 1) h.StepSeconds(1);
        const int winner = g.GetGameState() == ENDED ? g.GetWinningTeamNow() : -1;
        (winner == 0 ? t.first : winner == 1 ? t.second : t.open) += 1;
    }
    return t;
}
} // namespace

TEST(CastlesTeamed, StrongerComputerSeatsWinMoreOftenOverSeededRounds) {
    struct Case {
        PlayerType weaker, stronger;
    };
    for (const Case& c : {Case{AI_EASY, AI_HARD}, Case{AI_EASY, AI_MEDIUM}, Case{AI_MEDIUM, AI_HARD}}) {
        const Tally t = PlayComputerRounds(c.weaker, c.stronger, 40);
        const std::string figure = std::string(PlayerTypeName(c.stronger)) + " beat " + PlayerTypeName(c.weaker) +
                                   " in " + std::to_string(t.second) + " of 40 rounds (lost " +
                                   std::to_string(t.first) + ", " + std::to_string(t.open) + " undecided)";
        std::cout << figure << "\n";
        RecordProperty(std::string(PlayerTypeName(c.stronger)) + "_vs_" + PlayerTypeName(c.weaker), figure);
        // Equal strengths split such rounds about evenly (21 to 19 with these seeds): the stronger
        // seat must win clearly, two rounds in three at least.
        EXPECT_GE(t.second * 3, 40 * 2) << figure;
    }
}

namespace {
// CIE L*a*b* of a colour, for distances as the eye sees them (about 2.3 is just noticeable).
std::array<double, 3> Lab(Color c) {
    auto lin = [](double u) { return u > 0.04045 ? std::pow((u + 0.055) / 1.055, 2.4) : u / 12.92; };
    const double r = lin(c.r), g = lin(c.g), b = lin(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double Distance(Color a, Color b) {
    const auto la = Lab(a), lb = Lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}
} // namespace

TEST(CastlesTeamed, TwelveSeatColoursStandApartFromEachOtherAndFromEveryThemesFieldColours) {
    SceneHarness h;
    h.Load("GameCastlesTeamed");
    const GUITheme* themes = GUITheme::Instance();
    ASSERT_NE(themes, nullptr);
    ASSERT_FALSE(themes->themes.empty());
    for (int a = 0; a < 12; ++a) {
        const Color ca = PlayersColors::DEFAULT_COLORS[static_cast<size_t>(a)];
        for (int b = a + 1; b < 12; ++b)
            EXPECT_GT(Distance(ca, PlayersColors::DEFAULT_COLORS[static_cast<size_t>(b)]), 30) << a + 1 << " / " << b + 1;
        // Against the field's background, and against the neutral castles' colour.
        for (size_t t = 0; t < themes->themes.size(); ++t) {
            EXPECT_GT(Distance(ca, themes->themes[t].cameraBackgroundColor), 40) << "seat " << a + 1 << ", theme " << t;
            EXPECT_GT(Distance(ca, themes->themes[t].gameObjectPrimaryColor), 35) << "seat " << a + 1 << ", theme " << t;
        }
    }
}
