// The random maze, its shortest paths, the corn, the start places and the settings a scene author
// could get wrong.
#include <cmath>

#include "MazeTestSupport.h"

using namespace maze_test;

namespace {
// The lambda runs while the program's static objects are set up, so the scenes below are
// registered by name before a test body loads them. Each change is applied to the built scene
// before its controller wakes, which is why out-of-range values reach the controller's own checks.
// The returned true only gives the constant a value.
const bool variants = [] {
    // Takes the sparsity a default-constructed GameMaze carries, replacing whatever the scene
    // builder put there.
    RegisterVariant("MazeConstructorValues", 11, [](GameMaze& g) { g.mazeSparsity = GameMaze{}.mazeSparsity; });
    RegisterVariant("MazeKruskalOnly", 11, [](GameMaze& g) { g.mazeSparsity = 0; });
    RegisterVariant("MazeLoopy", 11, [](GameMaze& g) { g.mazeSparsity = 0.3f; });
    RegisterVariant("MazeTooSparse", 11, [](GameMaze& g) { g.mazeSparsity = 0.9f; });
    RegisterVariant("MazeBadRows", 11, [](GameMaze& g) { g.rows = 0; });
    RegisterVariant("MazeHuge", 11, [](GameMaze& g) { g.columns = 99; });
    RegisterVariant("MazeBadSparsity", 11, [](GameMaze& g) { g.mazeSparsity = 2; });
    RegisterVariant("MazeBadSpeed", 11, [](GameMaze& g) { g.mouseSpeed = -1; });
    RegisterVariant("MazeSmallField", 3);
    return true;
}();

// Counts open walls among the inner ones only, so the result can be compared with spanning-tree
// arithmetic: border walls are not in this list.
int OpenInnerWalls(const GameMaze& g) {
    int n = 0;
    for (const auto* w : g.Field().GetListOfInternalWalls()) n += w->IsClosed() ? 0 : 1;
    return n;
}

// The first step as the backward walk finds it: from the destination, one tile back at a time, to
// the tile at length 1.
const Tile* FirstStepByWalkingBack(const Tile& from, const Tile& to) {
    // A length of 0 (the same tile) or 1 (a neighbour) has no tile in between, so the destination
    // itself is the answer.
    const int k = from.PathLengthTo(to);
    if (k <= 1) return &to;
    const Tile* t = &to;
    // For a path of length 3, the first pass finds a neighbour of the destination at length 2 from
    // the start, the second one at length 1, and that tile is returned.
    for (int j = k - 1; j >= 1; --j) {
        const Tile* next = nullptr;
        // Directions are tried in enum order and the first match wins. Where several shortest
        // paths exist this fixes which one counts, so the controller's table has to break ties the
        // same way to pass.
        for (int d = 0; d < maze::NUM_OF && !next; ++d) {
            const auto dir = static_cast<maze::Direction>(d);
            if (t->IsOpenTowards(dir) && from.PathLengthTo(*t->neighborTile[dir]) == j) next = t->neighborTile[dir];
        }
        // A gap in the lengths gives null, which the caller's comparison reports as a mismatch.
        if (!next) return nullptr;
        t = next;
    }
    return t;
}

// Breadth-first lengths from `from`, independent of the controller's search.
std::vector<int> Lengths(const GameMaze& g, const Tile& from) {
    // -1 means not reached yet. It also serves as the visited mark, and a tile cut off from the
    // start keeps it.
    std::vector<int> length(g.Field().Tiles().size(), -1);
    std::vector<const Tile*> todo{&from};
    length[static_cast<size_t>(from.index)] = 0;
    // The list grows while it is being walked, so it is read by index: an iterator could be
    // invalidated by push_back.
    for (size_t i = 0; i < todo.size(); ++i)
        for (int d = 0; d < maze::NUM_OF; ++d) {
            const auto dir = static_cast<maze::Direction>(d);
            if (!todo[i]->IsOpenTowards(dir)) continue;
            const Tile* n = todo[i]->neighborTile[dir];
            // Tiles leave the list in order of length, so the first length a tile gets is its
            // shortest and must not be overwritten.
            if (length[static_cast<size_t>(n->index)] >= 0) continue;
            length[static_cast<size_t>(n->index)] = length[static_cast<size_t>(todo[i]->index)] + 1;
            todo.push_back(n);
        }
    return length;
}
} // namespace

TEST(MazeField, EveryRoundCarvesASpanningTreeAndOpensAFewMoreWalls) {
    struct Case {
        const char* scene;
        int openInner;  // of 220
    };
    // An 11 x 11 field has 2 x 11 x 10 = 220 inner walls. A spanning tree over 121 tiles opens
    // exactly 120 of them, which is what sparsity 0 leaves; the constructor's sparsity opens 9
    // more.
    for (const Case& c : {Case{"MazeConstructorValues", 120 + 9}, Case{"MazeKruskalOnly", 120}}) {
        SCOPED_TRACE(c.scene);
        SceneHarness h({.numPlayers = 2, .seed = 5});
        h.Load(c.scene);
        auto& g = h.Controller<GameMaze>();
        ASSERT_EQ(g.Field().Tiles().size(), 121u);
        ASSERT_EQ(g.Field().GetListOfInternalWalls().size(), 220u);
        std::vector<bool> before;
        // The first pass checks the maze made while loading, the later ones those made by
        // PrepareToStartNewRound. Since `before` starts empty, the comparison of mazes only has
        // force from the second pass.
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(OpenInnerWalls(g), c.openInner);
            // Every tile reaches every other; the border stays closed.
            for (int length : Lengths(g, g.Field().At(0, 0))) EXPECT_GE(length, 0);
            // A border wall has a tile on one side only, so an open wall must have both.
            for (const auto& w : g.Field().Walls())
                EXPECT_TRUE(w->IsClosed() || (w->tile1 && w->tile2));
            // The stored count of open ways is compared with a fresh count, which catches a count
            // left over from the previous maze.
            for (const Tile& t : g.Field().Tiles()) {
                int open = 0;
                for (int d = 0; d < maze::NUM_OF; ++d) open += t.IsOpenTowards(static_cast<maze::Direction>(d)) ? 1 : 0;
                EXPECT_EQ(t.numConnectedTiles, open);
            }
            std::vector<bool> walls;
            for (const auto* w : g.Field().GetListOfInternalWalls()) walls.push_back(w->IsClosed());
            EXPECT_NE(walls, before) << "a new maze each round";
            before = walls;
            // The next round is scheduled from the end dialog.
            g.PrepareToStartNewRound();
        }
        EXPECT_TRUE(h.Errors().empty());
    }
}

TEST(MazeField, PathTablesHoldTheShortestLengthsAndTheFirstStepOfTheBackwardWalk) {
    // Many loops, so that many destinations have several shortest paths.
    SceneHarness h({.numPlayers = 2, .seed = 8});
    h.Load("MazeLoopy");
    auto& g = h.Controller<GameMaze>();
    // The tree's 120 open walls plus about 0.3 x 220 = 66 more give some 186, so passing 150 shows
    // there really are many loops.
    ASSERT_GT(OpenInnerWalls(g), 150);
    for (const Tile& from : g.Field().Tiles()) {
        const std::vector<int> expected = Lengths(g, from);
        for (const Tile& to : g.Field().Tiles()) {
            ASSERT_EQ(from.PathLengthTo(to), expected[static_cast<size_t>(to.index)]);
            const Tile* first = from.FirstStepTo(to);
            // Compares tile pointers, not just lengths, so an equally short path by another first
            // step fails. For a tile paired with itself both sides must give that same tile.
            ASSERT_EQ(first, FirstStepByWalkingBack(from, to)) << from.index << " -> " << to.index;
            if (&from != &to) {
                // One open step from `from`, one step nearer the destination.
                EXPECT_EQ(from.PathLengthTo(*first), 1);
                EXPECT_EQ(first->PathLengthTo(to), from.PathLengthTo(to) - 1);
            }
        }
    }
}

TEST(MazeField, ASparsityAboveTheClosedWallsOpensTheClosedOnesWithAWarning) {
    SceneHarness h({.numPlayers = 2, .seed = 2});
    h.Load("MazeTooSparse");
    auto& g = h.Controller<GameMaze>();
    // 0.9 x 220 = 198 asked for, 100 left closed by the spanning tree.
    EXPECT_EQ(h.LogCount("GameMaze: mazeSparsity 0.900000 asks to open 198 more walls but only 100 inner walls are "
                         "closed. Opening 100"),
              1);
    // 120 from the tree and the 100 still closed make 220: no inner wall is left.
    EXPECT_EQ(OpenInnerWalls(g), 220);
    EXPECT_TRUE(h.Errors().empty());
}

TEST(MazeField, SettingsThatCannotWorkAreCorrectedWithAWarning) {
    struct Case {
        const char* scene;
        const char* warning;
        std::function<void(const GameMaze&)> check;
    };
    // The replacement isn't simply the nearest limit: 0 rows become 11 rather than 3, and a speed
    // of -1 becomes 1 rather than 0.001, while 99 columns and sparsity 2 drop to their upper
    // limits.
    const std::vector<Case> cases{
        {"MazeBadRows", "GameMaze: rows is 0 but must be from 3 to 25. Setting rows to 11",
         [](const GameMaze& g) { EXPECT_EQ(g.Field().rows(), 11); }},
        {"MazeHuge", "GameMaze: columns is 99 but must be from 3 to 25. Setting columns to 25",
         [](const GameMaze& g) { EXPECT_EQ(g.Field().Tiles().size(), 11u * 25u); }},
        {"MazeBadSparsity", "GameMaze: mazeSparsity is 2 but must be from 0 to 1. Setting mazeSparsity to 1",
         [](const GameMaze& g) { EXPECT_EQ(OpenInnerWalls(g), static_cast<int>(g.Field().GetListOfInternalWalls().size())); }},
        {"MazeBadSpeed", "GameMaze: mouseSpeed is -1 but must be at least 0.001. Setting mouseSpeed to 1",
         [](const GameMaze& g) { EXPECT_FLOAT_EQ(g.mouseSpeed, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneHarness h({.numPlayers = 2});
        h.Load(c.scene);
        // The correction belongs to loading: the warning and the corrected value are checked
        // before start is pressed. Two seconds of play then exercise the corrected settings.
        EXPECT_EQ(h.LogCount(c.warning), 1);
        c.check(h.Controller<GameMaze>());
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.StepSeconds(2);
    }
}

TEST(MazeField, CornLiesInTheDeadEndsNoMouseStartsIn) {
    SceneHarness h({.numPlayers = 2, .seed = 4});
    h.Load("MazeSmallField");
    auto& g = h.Controller<GameMaze>();
    // Mice start at (2, 0) and (2, 2). Dead ends: those two, (0, 2) and (2, 1).
    Carve(g, {"+-+-+-+",
              "|     |",
              "+ +-+-+",
              "|     |",
              "+ + + +",
              "| | | |",
              "+-+-+-+"});
    EXPECT_TRUE(HasCorn(g.Field().At(0, 2)));
    EXPECT_TRUE(HasCorn(g.Field().At(2, 1)));
    // Together with the two tiles above, a total of 2 shows that the dead ends under the mice, (2,
    // 0) and (2, 2), stayed empty.
    EXPECT_EQ(CountCorn(g), 2);
    EXPECT_EQ(g.GetNumUneatenCornInMaze(), 2);

    // One path through all tiles from one mouse to the other: no corn at all, and the round ends only
    // by the cat.
    Carve(g, {"+-+-+-+",
              "|     |",
              "+ +-+ +",
              "| |   |",
              "+ + +-+",
              "| |   |",
              "+-+-+-+"});
    // The only dead ends are now the two start tiles. Zero also means the corn laid at (0, 2) and
    // (2, 1) by the first drawing was taken away.
    EXPECT_EQ(g.GetNumUneatenCornInMaze(), 0);
    EXPECT_EQ(CountCorn(g), 0);
}

TEST(MazeField, MiceAndButtonsStartOnTheirPlayersSides) {
    struct Start {
        int row, column;
        maze::Direction facing;
        Vector3 button;
        bool upsideDown;
    };
    struct Case {
        int players;
        std::vector<Start> starts;
    };
    // The position in each list is the player's index. A lone player starts at the bottom middle,
    // a place that goes to the fifth player when six play.
    const std::vector<Case> cases{
        {1, {{10, 5, maze::UP, {0, -1.3f, 0}, false}}},
        {2, {{10, 0, maze::UP, {-0.8f, -1.3f, 0}, false}, {10, 10, maze::UP, {0.8f, -1.3f, 0}, false}}},
        {6,
         {{10, 0, maze::UP, {-0.8f, -1.3f, 0}, false},
          {10, 10, maze::UP, {0.8f, -1.3f, 0}, false},
          {0, 10, maze::DOWN, {0.8f, 1.5f, 0}, true},
          {0, 0, maze::DOWN, {-0.8f, 1.5f, 0}, true},
          {10, 5, maze::UP, {0, -1.3f, 0}, false},
          {0, 5, maze::DOWN, {0, 1.5f, 0}, true}}},
    };
    for (const Case& c : cases)
        for (Vector2 screen : {Vector2{1280, 720}, Vector2{2400, 1080}, Vector2{720, 1280}}) {
            SCOPED_TRACE(std::to_string(c.players) + " players at " + std::to_string(screen.x));
            SceneHarness h({.numPlayers = c.players, .screenSize = screen});
            h.Load("GameMaze");
            auto& g = h.Controller<GameMaze>();
            ASSERT_EQ(g.Mice().size(), c.starts.size());
            // Row 0 is the top of the field and row 10 the bottom; only the heights of these two
            // points are used.
            const Vector3 fieldTop = CentreOf(g.Field().At(0, 0)), fieldBottom = CentreOf(g.Field().At(10, 0));
            for (size_t p = 0; p < c.starts.size(); ++p) {
                const Start& s = c.starts[p];
                const auto& m = g.Mice()[p];
                EXPECT_EQ(m.curTile, &g.Field().At(s.row, s.column));
                // A mouse whose next tile is its current one is standing still.
                EXPECT_EQ(m.nextTile, m.curTile);
                EXPECT_EQ(m.curFacing, s.facing);
                // The sprite's angle is the direction's enum value in quarter turns, so reordering
                // the enum would turn the sprites.
                EXPECT_FLOAT_EQ(m.spr->object()->rotation(), 90.f * static_cast<float>(s.facing));
                const Object& b = *g.MoveButtons()[p]->object();
                EXPECT_NEAR((b.position() - s.button).Magnitude(), 0, 1e-5f);
                // Adding a full turn before the remainder makes -180 and 180 degrees both come out
                // as 180.
                EXPECT_FLOAT_EQ(std::fmod(b.rotation() + 360.f, 360.f), s.upsideDown ? 180.f : 0.f);
                // Wholly on the screen, and beyond the maze on its player's side.
                const Rect r = g.MoveButtons()[p]->bounds();
                const Vector2 low = h.WorldToScreen({r.x, r.y, 0}), high = h.WorldToScreen({r.xMax(), r.yMax(), 0});
                EXPECT_GE(low.x, 0);
                EXPECT_GE(low.y, 0);
                EXPECT_LE(high.x, screen.x);
                EXPECT_LE(high.y, screen.y);
                // Half a tile spacing beyond the centre of the outermost row lies the field's
                // edge, which the button must clear entirely, not just with its centre.
                if (s.upsideDown) {
                    EXPECT_GT(r.y, fieldTop.y + g.distanceBtwTiles / 2);
                } else {
                    EXPECT_LT(r.yMax(), fieldBottom.y - g.distanceBtwTiles / 2);
                }
            }
            // The cat waits in the middle.
            EXPECT_EQ(g.GetCat().curTile, &g.Field().At(5, 5));
        }
}
