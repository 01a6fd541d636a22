// Rounds of Conveyer through the real scene: the points per shape and colour, the one-player rules,
// small shape pools and touch areas that overlap.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameConveyer.h"
#include "framework/Assets.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "support/SceneHarness.h"

namespace {
using Tile = GameConveyer::Tile;
constexpr const char* kNoScore = "conveyer_no_score";

// GameConveyer is looked up when the variant is built, not when it is registered, so the order in
// which source files register their scenes does not matter. The tweak runs after the real scene
// has set its own values and therefore overrides them.
void BuildVariant(Scene& scene, const std::function<void(Scene&, GameConveyer&)>& tweak) {
    (*SceneRegistry::Find("GameConveyer"))(scene);
    tweak(scene, *scene.FindComponent<GameConveyer>());
}

// Keeps the first n shapes. The pool holds ten, as the warning about its holes shows, so the sizes
// used here shorten it and do not pad it.
void KeepShapes(GameConveyer& g, size_t n) { g.shapesPrefabsPool.resize(n); }

// Scenes whose settings a scene author could have got wrong, each with the warning it deserves.
const std::vector<std::pair<std::string, void (*)(GameConveyer&)>>& BrokenSettings();
// The scene names must match those in BrokenSettings, which registers them; an entry here without
// its partner there would ask for a scene that does not exist.
const std::vector<std::pair<const char*, const char*>> kBrokenWarnings{
    {"ConveyerWideBand", "Setting columns to 6"},
    {"ConveyerTinyExamples", "Setting exampleShapeScale to 0.5"},
    {"ConveyerHolesInThePool", "shapesPrefabsPool has empty entries. Leaving them out: 10 shapes"},
};
// The list is a function-local static because the registration below reads it during static
// initialisation. The lambdas capture nothing, which lets them convert to plain function pointers.
const std::vector<std::pair<std::string, void (*)(GameConveyer&)>>& BrokenSettings() {
    static const std::vector<std::pair<std::string, void (*)(GameConveyer&)>> list{
        {"ConveyerWideBand", [](GameConveyer& g) { g.columns = 100; }},
        {"ConveyerTinyExamples", [](GameConveyer& g) { g.exampleShapeScale = -1; }},
        {"ConveyerHolesInThePool",
         [](GameConveyer& g) {
             // One hole inside the pool and one at its end. Leaving both out gives back the ten
             // shapes the warning mentions.
             g.shapesPrefabsPool.insert(g.shapesPrefabsPool.begin() + 2, nullptr);
             g.shapesPrefabsPool.push_back(nullptr);
         }},
    };
    return list;
}

// Runs before main, so the variants are known by the time a test loads one. Add stands to the left
// of && in each step, so one failed registration does not skip the ones after it.
const bool registered = [] {
    bool ok = true;
    // Six shapes are the minimum the game asks for: 0, 1 and 5 fall below it and 6 meets it
    // exactly.
    for (size_t n : {0u, 1u, 5u, 6u})
        ok = SceneRegistry::Add("ConveyerPoolOf" + std::to_string(n),
                                [n](Scene& s) { BuildVariant(s, [n](Scene&, GameConveyer& g) { KeepShapes(g, n); }); }) &&
             ok;
    // Touch areas half a cell larger than the pitch: a finger near an edge is over two cells.
    ok = SceneRegistry::Add("ConveyerWideTouchAreas", [](Scene& s) {
             BuildVariant(s, [](Scene& scene, GameConveyer& g) {
                 Object& cell = scene.CreateTemplate("WideCell");
                 const float pitch = g.bandWidth / static_cast<float>(g.columns);
                 // A box 1.5 pitches wide reaches 0.75 pitch from its centre. With a pitch of 1,
                 // cells centred at 0 and 1 both cover the stretch from 0.25 to 0.75, so a touch
                 // at 0.5 lies over both.
                 cell.AddComponent<Collider2D>(Collider2D::Box({pitch * 1.5f, pitch * 1.5f}));
                 g.prefabTile = &cell;
             });
         }) && ok;
    // The init-capture copies the function pointer into the lambda, which is kept after this loop
    // has moved on.
    for (const auto& [name, tweak] : BrokenSettings())
        ok = SceneRegistry::Add(name, [tweak = tweak](Scene& s) {
                 BuildVariant(s, [tweak](Scene&, GameConveyer& g) { tweak(g); });
             }) && ok;
    return ok;
}();

bool Played(const SceneHarness& h, const std::string& clip) {
    for (const auto& s : h.Sounds())
        if (s == clip) return true;
    return false;
}
std::string FailSound() { return Assets::Instance()->audioPlayerFail->name; }

struct Cell {
    bool found = false;
    int r = 0, c = 0;
};
// The first cell, rows from the top (row 0 and the last two left out: under the panel and the
// curtain, or about to be), whose content satisfies `want`.
Cell FindCell(const GameConveyer& g, const std::function<bool(const Tile&)>& want) {
    // The highest row visited is rows - 3, which leaves out the last two.
    for (int r = 1; r < g.rows - 2; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (want(g.GetTile(r, c))) return {true, r, c};
    // found stays false while r and c are 0, which is also a real cell, so the flag alone tells a
    // miss from a hit.
    return {};
}
void TapCell(SceneHarness& h, const GameConveyer& g, const Cell& cell, Vector3 nudge = {}) {
    h.TapWorld(g.GetCellWorldPosition(cell.r, cell.c) + nudge);
}
} // namespace

TEST(Conveyer, PointsGoToTheShapesPlayerThreeInTheirOwnColourOneInAnother) {
    SceneHarness h({.numPlayers = 2, .seed = 7});
    h.Load("GameConveyer");
    auto& g = h.Controller<GameConveyer>();
    EXPECT_TRUE(h.Errors().empty());
    ASSERT_TRUE(h.Press("ButtonStart"));
    const Object* own0 = g.GetShapeOfPlayer(0);
    const Object* own1 = g.GetShapeOfPlayer(1);
    struct Case {
        const char* what;
        std::function<bool(const Tile&)> want;
        std::vector<int> scores;
        bool noScoreSound;
    };
    // The cases share one round and their scores add up, so their order matters: player 1 goes 3,
    // then 3 + 1 = 4; player 2 goes 3, then 4; the last two cases add nothing.
    const std::vector<Case> cases{
        {"player 1's shape in player 1's colour", [&](const Tile& t) { return t.prefabShape == own0 && t.owner == 0; },
         {3, 0}, false},
        {"player 1's shape in another colour", [&](const Tile& t) { return t.prefabShape == own0 && t.owner != 0; },
         {4, 0}, false},
        {"player 2's shape in player 2's colour", [&](const Tile& t) { return t.prefabShape == own1 && t.owner == 1; },
         {4, 3}, false},
        {"player 2's shape in player 1's colour", [&](const Tile& t) { return t.prefabShape == own1 && t.owner == 0; },
         {4, 4}, false},
        {"a shape of nobody", [&](const Tile& t) { return t.shape && t.prefabShape != own0 && t.prefabShape != own1; },
         {4, 4}, true},
        {"an empty cell", [](const Tile& t) { return !t.shape; }, {4, 4}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Searched anew for each case, since the belt's contents change with every touch.
        const Cell cell = FindCell(g, k.want);
        ASSERT_TRUE(cell.found);
        h.ClearSounds();
        TapCell(h, g, cell, {0.12f, 0.1f, 0});  // off the centre, within the pitch
        EXPECT_EQ(g.GetScores(), k.scores);
        EXPECT_EQ(Played(h, kNoScore), k.noScoreSound);
        // A touched shape leaves the belt whether or not it scored, and the cell gives up its
        // owner too. The empty cell simply stays empty.
        EXPECT_EQ(g.GetTile(cell.r, cell.c).shape, nullptr);
        EXPECT_EQ(g.GetTile(cell.r, cell.c).owner, GameConveyer::NO_OWNER);
        // In a group neither a shape of nobody nor an empty cell ends the round; alone, both do.
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
}

TEST(Conveyer, ARoundStartsWithNineShapesTwoOwnedAndTheTopEightRowsFilled) {
    SceneHarness h({.numPlayers = 2, .seed = 11});
    h.Load("GameConveyer");
    auto& g = h.Controller<GameConveyer>();
    // The second pass repeats the checks after PrepareToStartNewRound, so shapes or rows left over
    // from a belt that has already run would be noticed.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(g.GetShapesPrefabs().size(), 9u);
        // A set drops duplicates, so a size of nine means the nine shapes differ from one another.
        EXPECT_EQ(std::set<const Object*>(g.GetShapesPrefabs().begin(), g.GetShapesPrefabs().end()).size(), 9u);
        ASSERT_NE(g.GetShapeOfPlayer(0), nullptr);
        EXPECT_NE(g.GetShapeOfPlayer(0), g.GetShapeOfPlayer(1));
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                const Tile& t = g.GetTile(r, c);
                // Rows 0 to 7 are the eight filled ones, and the rows below must be empty as well.
                EXPECT_EQ(t.shape != nullptr, r <= 7) << r << "," << c;
                if (t.shape) {
                    // Six colours are in use although two people play, so a shape can have a
                    // colour that belongs to neither of them.
                    EXPECT_TRUE(t.owner >= 0 && t.owner < 6);
                }
            }
        // The slots show each player's shape.
        ASSERT_EQ(g.GetExamplePanelSlots().size(), 2u);
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.StepSeconds(3);  // rows move down, and new ones come in at the top
        EXPECT_GE(g.GetRowsScrolled(), 8);
        // The starting rows have moved down by now, so a full row 0 shows that new rows were
        // filled as they came in.
        for (int c = 0; c < g.columns; ++c) EXPECT_NE(g.GetTile(0, c).shape, nullptr);
        g.PrepareToStartNewRound();
    }
}

TEST(Conveyer, AloneAWrongTouchOrTheOwnShapePastTheDeadlineEndsTheRound) {
    struct Case { const char* what; uint64_t seed; bool touchEmpty; };
    // The two ways to lose need different input: the first is a touch, the second means waiting
    // without touching. The seeds give each case its own belt.
    for (Case k : {Case{"an empty cell touched", 3, true}, Case{"the own shape let through", 4, false}}) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 1, .seed = k.seed});
        h.Load("GameConveyer");
        auto& g = h.Controller<GameConveyer>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        const Object* own = g.GetShapeOfPlayer(0);
        const Cell mine = FindCell(g, [&](const Tile& t) { return t.prefabShape == own; });
        ASSERT_TRUE(mine.found);
        TapCell(h, g, mine);
        EXPECT_EQ(g.GetTile(mine.r, mine.c).shape, nullptr);
        // The search ignored the colour, so this touch is worth 1 or 3 points depending on the
        // shape found.
        EXPECT_GE(g.GetScores()[0], 1);
        const int score = g.GetScores()[0];
        h.ClearSounds();
        if (k.touchEmpty) {
            // The search starts at the top and the cell just cleared counts as empty, so this may
            // touch the same place a second time.
            TapCell(h, g, FindCell(g, [](const Tile& t) { return !t.shape; }));
        } else {
            // The limit of 600 steps makes the test fail at the state check below, instead of
            // hanging, if the round does not end.
            for (int i = 0; i < 600 && g.GetGameState() == RUNNING; ++i) h.Step();
        }
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_TRUE(Played(h, FailSound()));
        // Losing must cost no points, and the belt has to stand still afterwards.
        EXPECT_EQ(g.GetScores()[0], score);
        EXPECT_EQ(g.curBandSpeed, 0);
    }
}

TEST(Conveyer, AloneTouchingAShapeOfNobodyEndsTheRound) {
    SceneHarness h({.numPlayers = 1, .seed = 6});
    h.Load("GameConveyer");
    auto& g = h.Controller<GameConveyer>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const Object* own = g.GetShapeOfPlayer(0);
    TapCell(h, g, FindCell(g, [&](const Tile& t) { return t.shape && t.prefabShape != own; }));
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_TRUE(Played(h, FailSound()));
    // Alone the fail sound takes the place of the no-score sound a group would hear for the same
    // touch.
    EXPECT_FALSE(Played(h, kNoScore));
    EXPECT_EQ(g.GetScores(), std::vector<int>{0});
}

TEST(Conveyer, SmallShapePoolsStillPlayAndSayWhatIsMissing) {
    struct Case { const char* scene; int players; size_t shapes; int withShape; bool poolError, playersError; };
    // withShape is the smaller of players and shapes. poolError is expected below six shapes,
    // playersError when somebody goes without: five shapes for two players give the first alone,
    // five for six players give both.
    const Case cases[] = {
        {"ConveyerPoolOf6", 6, 6, 6, false, false},
        {"ConveyerPoolOf5", 2, 5, 2, true, false},
        {"ConveyerPoolOf5", 6, 5, 5, true, true},
        {"ConveyerPoolOf1", 3, 1, 1, true, true},
        {"ConveyerPoolOf0", 2, 0, 0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.scene << ", " << k.players << " players");
        SceneHarness h({.numPlayers = k.players, .seed = 2});
        h.Load(k.scene);
        auto& g = h.Controller<GameConveyer>();
        EXPECT_EQ(h.Logged("shapesPrefabsPool must have at least 6 elements!", LogLevel::Error), k.poolError);
        EXPECT_EQ(h.Logged("have no shape this round", LogLevel::Error), k.playersError);
        std::vector<const Object*> firstRound;
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(g.GetShapesPrefabs().size(), k.shapes);
            std::set<const Object*> distinct;
            int withShape = 0;
            // Players without a shape return null and are skipped, so withShape counts those
            // served and the set shows whether two were given the same one.
            for (int p = 0; p < k.players; ++p)
                if (const Object* s = g.GetShapeOfPlayer(p)) {
                    ++withShape;
                    distinct.insert(s);
                }
            EXPECT_EQ(withShape, k.withShape);
            EXPECT_EQ(static_cast<int>(distinct.size()), withShape);  // nobody shares a shape
            std::vector<const Object*> shapes;
            for (int p = 0; p < 6; ++p) shapes.push_back(g.GetShapeOfPlayer(p));
            if (round == 0) {
                firstRound = shapes;
            } else if (k.shapes == 6) {
                EXPECT_EQ(shapes, firstRound);  // six shapes: the same for everyone every round
            }
            ASSERT_TRUE(h.Press("ButtonStart"));
            h.StepSeconds(2);
            // Missing shapes are logged as errors, yet the round still has to start and keep
            // running.
            EXPECT_EQ(g.GetGameState(), RUNNING);
            const Cell any = FindCell(g, [](const Tile& t) { return t.shape != nullptr; });
            // With an empty pool the belt carries nothing, so finding no shape is the right
            // outcome there and the tap is left out.
            EXPECT_EQ(any.found, k.shapes > 0);
            if (any.found) TapCell(h, g, any);
            g.PrepareToStartNewRound();
        }
    }
}

TEST(Conveyer, OneTouchOverTwoCellsActsOnOneOnly) {
    SceneHarness h({.numPlayers = 2, .seed = 9});
    h.Load("ConveyerWideTouchAreas");
    auto& g = h.Controller<GameConveyer>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const Object* own0 = g.GetShapeOfPlayer(0);
    const Object* own1 = g.GetShapeOfPlayer(1);
    const auto owned = [&](const Tile& t) { return t.shape && (t.prefabShape == own0 || t.prefabShape == own1); };
    // Two owned shapes one above the other: a touch between them is over both touch areas.
    Cell upper;
    // The upper row stops at rows - 4, so the lower one is at most rows - 3, the same limit
    // FindCell keeps. Testing found in both conditions leaves both loops at the first pair.
    for (int r = 1; r < g.rows - 3 && !upper.found; ++r)
        for (int c = 0; c < g.columns && !upper.found; ++c)
            if (owned(g.GetTile(r, c)) && owned(g.GetTile(r + 1, c))) upper = {true, r, c};
    ASSERT_TRUE(upper.found);
    const float pitch = g.tileSize;
    // Half a pitch down from the upper centre is midway between the two cells, well within the
    // 0.75 pitch that both touch areas reach.
    TapCell(h, g, upper, {0, -pitch * 0.5f, 0});
    const bool upperGone = !g.GetTile(upper.r, upper.c).shape;
    const bool lowerGone = !g.GetTile(upper.r + 1, upper.c).shape;
    EXPECT_TRUE(upperGone);  // the first in row-major order
    EXPECT_FALSE(lowerGone);
    const int total = g.GetScores()[0] + g.GetScores()[1];
    // One shape gives 1 or 3 points depending on its colour. Had both cells reacted, the sum would
    // be 2, 4 or 6, so an odd total confirms a single hit.
    EXPECT_TRUE(total == 1 || total == 3) << total;
}

TEST(Conveyer, UnusableSettingsAreCorrectedWithAWarningAndTheBeltStillPlays) {
    for (const auto& [scene, warning] : kBrokenWarnings) {
        SCOPED_TRACE(scene);
        SceneHarness h({.numPlayers = 2, .seed = 5});
        h.Load(scene);
        EXPECT_TRUE(h.Logged(warning, LogLevel::Warning));
        auto& g = h.Controller<GameConveyer>();
        // In the wide band scene this is the corrected value, down from 100; the other two scenes
        // leave columns alone and must show the same 6.
        EXPECT_EQ(g.columns, 6);
        EXPECT_EQ(g.GetShapesPrefabs().size(), 9u);
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.StepSeconds(2);
        // A corrected setting is not enough by itself: the belt must also move, by at least five
        // rows in two seconds.
        EXPECT_GE(g.GetRowsScrolled(), 5);
    }
}
