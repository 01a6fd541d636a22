// The map of a round: seats, castle counts, placement, roads and start castles.
#include "CastlesTestSupport.h"
#include "framework/GUITheme.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

using namespace castles_test;

namespace {
// The lambda runs during static initialisation, so the variant scenes are registered before a test
// loads one. Each variant changes a single setting of the controller and leaves the others at
// their defaults.
const bool variants = [] {
    RegisterVariant("GameCastlesWithComputers", [](GameCastles& g) { g.includeAIPlayersInMultiplayer = true; });
    // Ten castles at least five units apart cannot fit in the field.
    RegisterVariant("GameCastlesCrowded", [](GameCastles& g) { g.minDistanceBtwCastles = 5; });
    // Five castles for each of two players make the ten that the start castle test expects.
    RegisterVariant("GameCastlesRoomy", [](GameCastles& g) { g.desiredCastlesPerPlayerOnMap = 5; });
    // Loaded with one player this map has six seats, so a ceiling of four castles cannot give each
    // seat its own.
    RegisterVariant("GameCastlesTooFew", [](GameCastles& g) { g.maxCastlesOnMap = 4; });
    return true;
}();

// The sprite sits on the same object as the collider, so its bounds follow whatever scale the
// collider is given.
const SpriteRenderer* SpriteOf(const Castle& c) { return c.castleCollider->GetComponent<SpriteRenderer>(); }

// The drawn box of a road from `from` to the midpoint of `from` and `to`, `width` wide: the
// rectangle's corners, bounded.
Rect RoadBox(Vector3 from, Vector3 to, float width) {
    // Worked example: from (0, 0) to (4, 0) with width 0.2 gives m = (2, 0), len = 2 and n = (0,
    // 0.1), so the box runs from (0, -0.1) to (2, 0.1). The two points must differ, because len is
    // a divisor below.
    const Vector2 a = from.xy(), m = (from.xy() + to.xy()) * 0.5f;
    const Vector2 d = m - a;
    const float len = d.Magnitude();
    const Vector2 n = Vector2{-d.y, d.x} * (width / 2 / len);
    // The result is axis-aligned, so for a slanted road it covers more than the road itself. It is
    // compared with sprite bounds, which are rectangles as well.
    float x0 = a.x, y0 = a.y, x1 = a.x, y1 = a.y;
    for (Vector2 p : {a + n, a - n, m + n, m - n}) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}
} // namespace

TEST(CastlesMap, SeatsCastlesAndStartCastlesFollowThePlayerCount) {
    struct Case { const char* scene; int players, seats, castles; };
    // The expected counts fit three castles a seat with a ceiling of ten: 2 seats give 6, 3 give
    // 9, and 6 seats would give 18 but stop at 10. A lone player gets five computer opponents,
    // while two players get computers only in the variant scene.
    for (Case c : {Case{"GameCastles", 1, 6, 10}, Case{"GameCastles", 2, 2, 6},
                   Case{"GameCastlesWithComputers", 2, 6, 10}, Case{"GameCastles", 3, 3, 9},
                   Case{"GameCastles", 6, 6, 10}}) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.players));
        SceneHarness h({.numPlayers = c.players, .seed = 11});
        h.Load(c.scene);
        auto& g = h.Controller<GameCastles>();
        ASSERT_EQ(g.GetNumPlayersIncludingAIs(), c.seats);
        ASSERT_EQ(static_cast<int>(g.GetCastles().size()), c.castles);
        // Every seat past the human players reports as a computer, even in a two-player round
        // where no computer takes part.
        for (int s = 0; s < 6; ++s) EXPECT_EQ(g.IsPlayerAI(s), s >= c.players) << s;

        // One start castle per seat in the seat's colour; every other castle neutral in the theme's.
        std::vector<int> held(6, 0);
        for (const Castle& castle : g.GetCastles()) {
            const Color drawn = castle.castleCollider->GetComponent<SpriteRenderer>()->color;
            if (castle.owner == GameCastles::NO_OWNER) {
                EXPECT_EQ(drawn, GUITheme::CurrentTheme().gameObjectPrimaryColor);
            } else {
                ++held[static_cast<size_t>(castle.owner)];
                EXPECT_EQ(drawn, PlayersColors::GetColorOfPlayer(castle.owner));
            }
            EXPECT_FLOAT_EQ(castle.population, g.initialCastlesPopulation);
        }
        // Seats that are not in the round must hold nothing, so the loop covers all six and not
        // just c.seats.
        for (int s = 0; s < 6; ++s) EXPECT_EQ(held[static_cast<size_t>(s)], s < c.seats ? 1 : 0) << s;
        // Humans start with one point each; computer seats keep no score.
        EXPECT_EQ(g.GetScores(), std::vector<int>(static_cast<size_t>(c.players), 1));
        EXPECT_TRUE(h.Errors().empty());
    }
}

TEST(CastlesMap, TooFewCastlesForTheSeatsAreRaisedToOnePerSeat) {
    SceneHarness h({.numPlayers = 1});
    h.Load("GameCastlesTooFew");
    auto& g = h.Controller<GameCastles>();
    EXPECT_TRUE(h.Logged("GameCastles: 4 castles are too few for 6 seats; placing 6 castles instead", LogLevel::Error));
    ASSERT_EQ(g.GetCastles().size(), 6u);
    for (const Castle& c : g.GetCastles()) EXPECT_NE(c.owner, GameCastles::NO_OWNER);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(5);
    // The one error is the message from loading; five seconds of play on the corrected map must
    // add none.
    EXPECT_EQ(h.Errors().size(), 1u);
}

TEST(CastlesMap, StartCastlesAvoidBusyCastlesAndEachOthersNeighbours) {
    // Two players on ten castles: enough room to keep the start castles apart.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        SceneHarness h({.numPlayers = 2, .seed = seed});
        h.Load("GameCastlesRoomy");
        auto& g = h.Controller<GameCastles>();
        const auto& cs = g.GetCastles();
        ASSERT_EQ(cs.size(), 10u);
        std::vector<const Castle*> open, start(2, nullptr);
        for (const Castle& c : cs) {
            // Open castles are those with no more roads than the minimum. Start castles should be
            // drawn from these, as a castle with many roads can be attacked from more sides.
            if (static_cast<int>(c.connectedCastles.size()) <= g.minRoadsAroundCastle) open.push_back(&c);
            if (c.owner >= 0) start[static_cast<size_t>(c.owner)] = &c;
        }
        if (open.size() < 2) continue;  // too few quiet castles: busy ones are drawn too
        // With at least two open castles there is no reason to fall back on a busy one, so both
        // start castles must be in the list.
        for (const Castle* s : start) EXPECT_NE(std::find(open.begin(), open.end(), s), open.end());
        // Neighbours only when every other castle open to the draw neighbours the first one.
        if (!Connected(*start[0], *start[1])) continue;
        // Player 1's castle is taken as the first drawn. If the second is its neighbour, no open
        // castle may exist that is not, or that one should have been chosen.
        for (const Castle* c : open) {
            if (c == start[0]) continue;
            EXPECT_TRUE(Connected(*start[0], *c)) << IndexOf(g, c);
        }
    }
}

TEST(CastlesMap, CastlesStandApartInsideTheField) {
    for (uint64_t seed : {1, 2, 3, 4, 5}) {
        SceneHarness h({.numPlayers = 1, .seed = seed});
        h.Load("GameCastles");
        auto& g = h.Controller<GameCastles>();
        // Confirms that placement succeeded before distances are measured; after a failed one,
        // castles are left far outside the field.
        EXPECT_TRUE(h.Logged("Placed castles after "));
        const Rect field = g.GetFieldRect();
        const auto& cs = g.GetCastles();
        for (size_t i = 0; i < cs.size(); ++i) {
            EXPECT_TRUE(field.Contains(Centre(cs[i]).xy())) << seed << " castle " << i;
            // With j below i each pair is measured once.
            for (size_t j = 0; j < i; ++j)
                EXPECT_GE(Vector3::Distance(Centre(cs[i]), Centre(cs[j])), g.minDistanceBtwCastles - 1e-5f)
                    << seed << " castles " << j << ", " << i;
        }
    }
}

TEST(CastlesMap, APlacementThatCannotSucceedSaysSoAndLeavesTheRestOutside) {
    SceneHarness h({.numPlayers = 1});
    h.Load("GameCastlesCrowded");
    auto& g = h.Controller<GameCastles>();
    EXPECT_TRUE(h.Logged("Failed to place castles! Try decreasing the number of castles or the required distance "
                         "between them!",
                         LogLevel::Error));
    EXPECT_FALSE(h.Logged("Placed castles after "));
    // The first castle always finds a place and the second stands at its last random point; the
    // others wait far outside, each at its own distance.
    const Rect field = g.GetFieldRect();
    const auto& cs = g.GetCastles();
    EXPECT_TRUE(field.Contains(Centre(cs[0]).xy()));
    EXPECT_TRUE(field.Contains(Centre(cs[1]).xy()));
    // Castle index 2 stands at 3000 field widths, index 3 at 4000 and so on, so no two of the
    // waiting castles share a spot.
    for (size_t i = 2; i < cs.size(); ++i) {
        EXPECT_FLOAT_EQ(Centre(cs[i]).x, g.fieldWidth * 1000 * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(Centre(cs[i]).y, 0);
    }
    // Play goes on with what stands.
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The computer seats play during these seconds too, so the round must survive castles that lie
    // out of reach.
    h.StepSeconds(5);
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST(CastlesMap, RoadsJoinCastlesBothWaysAndReachTheirCountWherePossible) {
    for (int players : {1, 2}) {
        for (uint64_t seed : {3, 8, 21}) {
            SCOPED_TRACE(std::to_string(players) + " players, seed " + std::to_string(seed));
            SceneHarness h({.numPlayers = players, .seed = seed});
            h.Load("GameCastles");
            auto& g = h.Controller<GameCastles>();
            const auto& cs = g.GetCastles();
            // Keeps the width of the last road seen, for the second half of the test, where roads
            // that were never built are measured as if they had that width.
            float bandWidth = 0;
            for (const Castle& c : cs) {
                // The two lists run in parallel, one road for each neighbour. A connection is
                // drawn as two halves, one owned by each castle, and the outer loop reaches the
                // second half when it comes to the other castle.
                ASSERT_EQ(c.connectedRoads.size(), c.connectedCastles.size());
                for (const Castle* other : c.connectedCastles) {
                    EXPECT_TRUE(Connected(*other, c));
                    Object* road = RoadTo(c, *other);
                    ASSERT_NE(road, nullptr);
                    // From the castle's centre to the midpoint, pointing at the other castle.
                    const Vector3 d = Centre(*other) - Centre(c);
                    const auto* sr = road->GetComponent<SpriteRenderer>();
                    EXPECT_NEAR(sr->sprite->WorldSize().x * road->lossyScale().x, d.Magnitude() / 2, 1e-4f);
                    EXPECT_NEAR(road->rotation(), std::atan2(d.y, d.x) * kRadToDeg, 1e-3f);
                    bandWidth = sr->sprite->WorldSize().y * road->lossyScale().y;
                    // It crosses no castle but its own.
                    for (const Castle& third : cs) {
                        // Only the road's own castle is exempt. The castle at the far end is
                        // checked as well, since this half stops at the midpoint and must not
                        // touch it.
                        if (&third == &c) continue;
                        EXPECT_FALSE(GFXUtils::AreSpriteBoundsColliding(*sr, *SpriteOf(third)));
                    }
                }
            }
            // Without any road the width would still be zero and the check below would test roads
            // of no thickness.
            ASSERT_GT(bandWidth, 0);
            // A castle short of roads could not have had another: every road it lacks would cross a castle.
            for (const Castle& c : cs) {
                if (static_cast<int>(c.connectedCastles.size()) >= g.minRoadsAroundCastle) continue;
                for (const Castle& d : cs) {
                    // What remains are the pairs that could have been joined but were not.
                    if (&d == &c || Connected(c, d)) continue;
                    bool blocked = false;
                    for (const Castle& third : cs) {
                        const Rect box = SpriteOf(third)->bounds();
                        // Both halves are tried, each exempting only the castle it starts from,
                        // just as for the roads that were built. One overlap in either half is
                        // enough to rule the connection out.
                        if (&third != &c && RoadBox(Centre(c), Centre(d), bandWidth).Overlaps(box)) blocked = true;
                        if (&third != &d && RoadBox(Centre(d), Centre(c), bandWidth).Overlaps(box)) blocked = true;
                    }
                    EXPECT_TRUE(blocked) << "castle " << IndexOf(g, &c) << " could reach " << IndexOf(g, &d);
                }
            }
        }
    }
}

TEST(CastlesMap, ANewRoundBuildsAFreshMapAndLeavesNothingOfTheOld) {
    SceneHarness h({.numPlayers = 2, .seed = 4});
    h.Load("GameCastles");
    auto& g = h.Controller<GameCastles>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const Pair p = FindPair(g);
    ASSERT_GE(p.c, 0);
    auto& cs = g.GetCastles();
    Arrange(g, {});
    g.SetCastleOwner(cs[static_cast<size_t>(p.a)], 0);
    g.SetCastleOwner(cs[static_cast<size_t>(p.c)], 1);
    // Leaves an army on the road, so that the first rebuild has something under way to clear.
    TapRoad(h, cs[static_cast<size_t>(p.a)], cs[static_cast<size_t>(p.b)]);
    ASSERT_EQ(g.GetArmies().size(), 1u);
    // A copy, because cs refers to the controller's own list and shows the new map after a
    // rebuild.
    const Vector3 oldCentre = Centre(cs[0]);

    size_t keptArmies = 0;
    for (int round = 0; round < 3; ++round) {
        g.PrepareToStartNewRound();
        h.Step();
        EXPECT_TRUE(g.GetArmies().empty());
        size_t roads = 0, held = 0;
        for (const Castle& c : cs) {
            roads += c.connectedRoads.size();
            held += c.owner != GameCastles::NO_OWNER ? 1 : 0;
        }
        // Counts what is really in the scene, not what the controller lists: a road left over from
        // an earlier map would make the two totals differ.
        size_t roadObjects = 0, armyObjects = 0, shownArmies = 0;
        for (auto& root : h.scene().roots()) {
            roadObjects += root->name() == "Road" ? 1 : 0;
            armyObjects += root->name() == "Army" ? 1 : 0;
            shownArmies += root->name() == "Army" && root->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(roadObjects, roads);
        // Armies are kept hidden for the next ones sent: a round adds no copies.
        EXPECT_EQ(shownArmies, 0u);
        // The first rebuild sets the baseline, which includes the army sent above; the later ones
        // must match it.
        if (round == 0) keptArmies = armyObjects;
        EXPECT_EQ(armyObjects, keptArmies);
        EXPECT_EQ(held, 2u);
        EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 1}));
    }
    EXPECT_NE(Centre(cs[0]), oldCentre);
}

TEST(CastlesMap, PopulationNumbersStandUnderTheirCastles) {
    SceneHarness h({.numPlayers = 2, .seed = 6});
    h.Load("GameCastles");
    auto& g = h.Controller<GameCastles>();
    auto& cs = g.GetCastles();
    // Castle index 3 has label 4, since labels count from one. 0.734 shows as 73, without
    // decimals, and the untouched first castle shows its initial 50.
    g.SetCastlePopulation(cs[3], 0.734f);
    h.Step();
    EXPECT_EQ(h.TextOf("CastleLabelText4"), "73");
    EXPECT_EQ(h.TextOf("CastleLabelText1"), "50");
    for (size_t i = 0; i < cs.size(); ++i) {
        Vector2 label;
        ASSERT_TRUE(h.ElementCenter("CastleLabel" + std::to_string(i + 1), label));
        const Vector2 castle = h.WorldToScreen(Centre(cs[i]));
        EXPECT_NEAR(label.x, castle.x, 1);
        // Screen y grows upward here, so a label below its castle has the smaller value.
        EXPECT_LT(label.y, castle.y);  // at the castle's foot, clear of the castle itself
    }
    // The setting is picked up on the next frame and hides the common parent, and with it every
    // label.
    g.showPopulationNumbers = false;
    h.Step();
    EXPECT_FALSE(h.Find("CastleLabels")->activeInHierarchy());
}

TEST(CastlesMap, AWeakCastleStaysACastleAndBottomCastlesStayInView) {
    // Landscape, small, portrait and large screens, because both the view of the field and the
    // room for the badges depend on the size.
    for (Vector2 size : {Vector2{1280, 720}, Vector2{640, 360}, Vector2{720, 1280}, Vector2{1920, 1080}}) {
        SceneHarness h({.numPlayers = 6, .seed = 38, .screenSize = size});
        h.Load("GameCastles");
        auto& g = h.Controller<GameCastles>();
        auto& cs = g.GetCastles();
        ASSERT_GE(cs.size(), 2u);
        // A full castle's width is the sprite's width times its scale at maximum population; the
        // floor for a weak castle is measured against this.
        const float full = SpriteOf(cs[0])->sprite->WorldSize().x * g.maxCastlePopulation * g.castleScaleForMaxPopulation;
        g.SetCastlePopulation(cs[0], 0);
        // Zero is not stored: the population is raised to the minimum.
        EXPECT_FLOAT_EQ(cs[0].population, g.minCastlePopulation);
        // At least 40 % of a full castle, drawn and touched alike.
        EXPECT_GE(SpriteOf(cs[0])->bounds().width, 0.4f * full - 1e-4f) << size.x;
        // The bounds above cover what is drawn; the collider's own scale covers what a finger can
        // hit.
        EXPECT_GE(cs[0].castleCollider->lossyScale().x, 0.4f * g.maxCastlePopulation * g.castleScaleForMaxPopulation);

        // The two lowest places a castle can take: its halo and its number badge stay on screen.
        const Rect field = g.GetFieldRect();
        for (int k = 0; k < 2; ++k) {
            Object& castle = *cs[static_cast<size_t>(k)].castleCollider;
            Object& ground = *h.Find("CastleGround" + std::to_string(k + 1));
            const Vector3 corner{k == 0 ? field.xMin() : field.xMax(), field.yMin(), 0};
            // The ground with the halo is a separate object and does not follow the castle, so
            // both are moved to the corner.
            castle.SetPosition(corner);
            ground.SetPosition(corner);
            // Full population gives the castle its largest size, and the step that follows lets
            // the label catch up before its rectangle is read.
            g.SetCastlePopulation(cs[static_cast<size_t>(k)], g.maxCastlePopulation);
            h.Step();
            const Rect halo = ground.GetComponent<SpriteRenderer>()->bounds();
            // The two lower corners suffice: they reach furthest down and span the halo's whole
            // width.
            for (Vector3 p : {Vector3{halo.xMin(), halo.yMin(), 0}, Vector3{halo.xMax(), halo.yMin(), 0}}) {
                const Vector2 s = h.WorldToScreen(p);
                EXPECT_TRUE(s.x >= 0 && s.x <= size.x && s.y >= 0 && s.y <= size.y) << size.x << " halo " << k;
            }
            const Rect badge = h.Find("CastleLabel" + std::to_string(k + 1))->GetComponent<RectTransform>()->rect();
            // The badge keeps two pixels clear of the bottom edge, while at the sides it may touch
            // the border.
            EXPECT_GE(badge.yMin(), 2) << size.x << "x" << size.y << " badge " << k;
            EXPECT_GE(badge.xMin(), 0);
            EXPECT_LE(badge.xMax(), size.x);
        }
    }
}
