// Mice, buttons and the cat in small mazes drawn for each rule, the end of a round, and whole rounds
// played through the scene.
#include "MazeTestSupport.h"
#include "platform/system/SharedPreferences.h"

using namespace maze_test;
using maze::DOWN;
using maze::LEFT;
using maze::RIGHT;
using maze::UP;

namespace {
const bool variants = [] {
    RegisterVariant("MazeSmall", 3);
    RegisterVariant("MazeSmallStillCat", 3, [](GameMaze& g) { g.catSpeed = 0; });
    RegisterVariant("MazeSmallReversing", 3, [](GameMaze& g) {
        g.catSpeed = 0;
        g.reverseMouseIfTapWhileMoving = true;
    });
    return true;
}();

// A T at the one-player start (2, 1): open left, up and right. Dead ends (1, 0), (1, 2), (2, 0), (2, 2).
const std::vector<std::string> kT{"+-+-+-+",
                                  "|     |",
                                  "+ + + +",
                                  "| | | |",
                                  "+-+ +-+",
                                  "|     |",
                                  "+-+-+-+"};

// The cat's tile (1, 1) opens left, right, up and down; the two-player starts (2, 0) and (2, 2) are
// both two steps away, through (1, 0) and (1, 2).
const std::vector<std::string> kCross{"+-+-+-+",
                                      "|     |",
                                      "+-+ +-+",
                                      "|     |",
                                      "+ + + +",
                                      "| | | |",
                                      "+-+-+-+"};

// One corridor through every tile: (2, 0) (1, 0) (0, 0) (0, 1) (0, 2) (1, 2) (1, 1) (2, 1) (2, 2).
const std::vector<std::string> kSnake{"+-+-+-+",
                                      "|     |",
                                      "+ +-+ +",
                                      "| |   |",
                                      "+ + +-+",
                                      "| |   |",
                                      "+-+-+-+"};

// The two-player starts are dead ends; the only other one, (2, 1), holds the only corn.
const std::vector<std::string> kOneCorn{"+-+-+-+",
                                        "|     |",
                                        "+ +-+ +",
                                        "|   | |",
                                        "+ + + +",
                                        "| | | |",
                                        "+-+-+-+"};

std::pair<int, int> RowColumn(const Tile* t) { return {t->row, t->column}; }
} // namespace

TEST(MazePlay, AWaitingMouseTurnsCounterClockwiseThroughTheOpenWaysUntilSentOff) {
    SceneHarness h({.numPlayers = 1});
    h.Load("MazeSmallStillCat");
    auto& g = h.Controller<GameMaze>();
    Carve(g, kT);
    g.PlaceCatAt(g.Field().At(2, 2));  // a still cat off the mouse's way
    h.ClearSounds();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const auto& m = g.Mice()[0];
    ASSERT_TRUE(m.isWaitingAtJunction);
    EXPECT_TRUE(m.arrow->object()->activeInHierarchy());
    EXPECT_EQ(Count(h.Sounds(), "maze_junction"), 1);
    EXPECT_EQ(m.curFacing, UP);
    // One turn per period, through the three open ways, down (closed) skipped.
    std::vector<maze::Direction> turns;
    std::vector<float> when;
    for (int f = 0; f < static_cast<int>(3.3f * g.mouseWaitSecBtwRotating / SceneHarness::kFrame); ++f) {
        const maze::Direction before = m.curFacing;
        h.Step();
        if (m.curFacing != before) {
            turns.push_back(m.curFacing);
            when.push_back(h.engine().time().time);
        }
    }
    ASSERT_EQ(turns, (std::vector<maze::Direction>{LEFT, RIGHT, UP}));
    for (size_t i = 1; i < when.size(); ++i) EXPECT_NEAR(when[i] - when[i - 1], g.mouseWaitSecBtwRotating, 0.04f);
    EXPECT_EQ(m.curTile, &g.Field().At(2, 1));

    // Sent up: through the corridor (1, 1) on to the junction (0, 1), where up is closed and it turns
    // to the next open way at once, left; sent left it turns down the corner (0, 0), eats the corn at
    // the dead end (1, 0) and comes back up and round the corner to the junction again.
    std::vector<std::pair<int, int>> visited;
    TapButton(h, g, 0);
    EXPECT_FALSE(m.isWaitingAtJunction);
    EXPECT_FALSE(m.arrow->object()->activeInHierarchy());
    EXPECT_EQ(m.nextTile, &g.Field().At(1, 1));
    const Tile* last = m.curTile;
    auto stepAndRecord = [&](float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / SceneHarness::kFrame); ++f) {
            h.Step();
            if (m.curTile != last) visited.push_back(RowColumn(last = m.curTile));
        }
    };
    stepAndRecord(1);
    ASSERT_TRUE(m.isWaitingAtJunction);
    EXPECT_EQ(m.curFacing, LEFT);
    TapButton(h, g, 0);
    stepAndRecord(1.5f);
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 1}, {0, 1}, {0, 0}, {1, 0}, {0, 0}, {0, 1}}));
    EXPECT_TRUE(m.isWaitingAtJunction);
    EXPECT_EQ(g.GetScores(), std::vector<int>{1});
    EXPECT_FALSE(HasCorn(g.Field().At(1, 0)));
    EXPECT_EQ(g.GetNumUneatenCornInMaze(), 3);
}

TEST(MazePlay, ATapOnARunningMouseTurnsItBackOnlyWhereTheSceneSaysSo) {
    for (const char* scene : {"MazeSmallStillCat", "MazeSmallReversing"}) {
        SCOPED_TRACE(scene);
        const bool reverses = std::string(scene) == "MazeSmallReversing";
        SceneHarness h({.numPlayers = 1});
        h.Load(scene);
        auto& g = h.Controller<GameMaze>();
        Carve(g, kT);
        g.PlaceCatAt(g.Field().At(0, 0));
        ASSERT_TRUE(h.Press("ButtonStart"));
        const auto& m = g.Mice()[0];
        TapButton(h, g, 0);  // off up, from the T
        h.Step(3);
        ASSERT_FALSE(m.isWaitingAtJunction);
        const Vector3 before = m.spr->object()->position();
        TapButton(h, g, 0);
        if (reverses) {
            EXPECT_EQ(m.curTile, &g.Field().At(1, 1));
            EXPECT_EQ(m.nextTile, &g.Field().At(2, 1));
            EXPECT_EQ(m.curFacing, DOWN);
            h.Step();
            EXPECT_LT(m.spr->object()->position().y, before.y);  // on its way back
        } else {
            EXPECT_EQ(m.curTile, &g.Field().At(2, 1));
            EXPECT_EQ(m.nextTile, &g.Field().At(1, 1));
            EXPECT_EQ(m.curFacing, UP);
        }
    }
}

TEST(MazePlay, TheCatHeadsForTheNearestMouseTheLowerPlayerOnATie) {
    struct Case {
        const char* name;
        std::function<void(GameMaze&)> arrange;
        std::pair<int, int> firstStep;
    };
    const std::vector<Case> cases{
        {"both two steps away", [](GameMaze&) {}, {1, 0}},
        {"player 2 one step away", [](GameMaze& g) { g.PlaceMouseAt(1, g.Field().At(1, 2), UP); }, {1, 2}},
        {"player 1 caught", [](GameMaze& g) { g.Mice()[0].spr->object()->SetActive(false); }, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.numPlayers = 2});
        h.Load("MazeSmall");
        auto& g = h.Controller<GameMaze>();
        Carve(g, kCross);
        c.arrange(g);
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_EQ(RowColumn(g.GetCat().nextTile), c.firstStep);
        EXPECT_FALSE(g.GetCat().isAtTileCenter);
    }
}

TEST(MazePlay, AMouseMeetingTheCatHeadOnIsCaughtBetweenTileCentres) {
    // Alone: the mouse runs up the corridor from (2, 1) into the cat coming down from (1, 1).
    SceneHarness h({.numPlayers = 1});
    h.Load("MazeSmall");
    auto& g = h.Controller<GameMaze>();
    Carve(g, kSnake);
    h.ClearSounds();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const auto& m = g.Mice()[0];
    Vector3 mouseAt, catAt;
    for (int f = 0; f < 120 && g.IsMouseAlive(0); ++f) {
        mouseAt = m.spr->object()->position();
        h.Step();
        catAt = g.GetCat().spr->object()->position();
    }
    ASSERT_FALSE(g.IsMouseAlive(0));
    EXPECT_FALSE(AtCentreOfSomeTile(g, mouseAt));
    EXPECT_FALSE(AtCentreOfSomeTile(g, catAt));
    EXPECT_GT(mouseAt.y, CentreOf(g.Field().At(2, 1)).y);
    EXPECT_GT(catAt.y, mouseAt.y);
    EXPECT_FALSE(g.MoveButtons()[0]->object()->activeSelf());
    EXPECT_EQ(Count(h.Sounds(), "fail"), 1);
    // The last mouse caught ends the round, once.
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    h.StepSeconds(1);
    EXPECT_EQ(g.GetCat().spr->object()->position().y, catAt.y);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

TEST(MazePlay, TheLastCornEndsTheRoundBeforeTheCatCanCatchAnyoneInThatFrame) {
    // Mouse 2 stands on the cat's tile; mouse 1 arrives at (2, 1) in the same frame: with the last corn
    // there the round ends, and the cat catches no one after it.
    for (bool lastCorn : {false, true}) {
        SCOPED_TRACE(lastCorn ? "the last corn eaten" : "no corn eaten");
        SceneHarness h({.numPlayers = 2});
        h.Load("MazeSmall");
        auto& g = h.Controller<GameMaze>();
        Carve(g, kOneCorn);
        ASSERT_EQ(g.GetNumUneatenCornInMaze(), 1);
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.ClearSounds();
        g.PlaceMouseAt(0, g.Field().At(lastCorn ? 2 : 1, lastCorn ? 1 : 0), UP);
        g.PlaceMouseAt(1, g.Field().At(1, 2), UP);
        g.PlaceCatAt(g.Field().At(1, 2));
        h.Step();
        EXPECT_EQ(g.GetGameState(), lastCorn ? ENDED : RUNNING);
        EXPECT_EQ(g.IsMouseAlive(1), lastCorn);
        EXPECT_EQ(Count(h.Sounds(), "fail"), lastCorn ? 0 : 1);
        EXPECT_EQ(g.GetScores(), (std::vector<int>{lastCorn ? 1 : 0, 0}));
        EXPECT_EQ(h.LogCount("mylog EndRound"), lastCorn ? 1 : 0);
        if (!lastCorn) continue;
        // Nothing moves after the end, and the buttons do nothing.
        const Vector3 mouse = g.Mice()[0].spr->object()->position();
        TapButton(h, g, 0);
        h.StepSeconds(1);
        EXPECT_EQ(g.Mice()[0].spr->object()->position().y, mouse.y);
        EXPECT_TRUE(g.IsMouseAlive(1));
        EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    }
}

TEST(MazePlay, WholeRoundsEndWithTheCornOrTheLastMouseAndScoreTheCornEaten) {
    for (int players : {1, 2, 6}) {
        for (uint64_t seed : {1, 2}) {
            SCOPED_TRACE(std::to_string(players) + " players, seed " + std::to_string(seed));
            SceneHarness h({.numPlayers = players, .seed = seed});
            h.Load("GameMaze");
            auto& g = h.Controller<GameMaze>();
            const int corn = g.GetNumUneatenCornInMaze();
            ASSERT_EQ(corn, CountCorn(g));
            ASSERT_TRUE(h.Press("ButtonStart"));
            // Each player sends a waiting mouse off once it faces away from the cat, or after a
            // while when every way leads toward it.
            std::vector<float> waitingSince(static_cast<size_t>(players), -1);
            for (int f = 0; f < 60 * 600 && g.GetGameState() == RUNNING; ++f) {
                const float now = h.engine().time().time;
                for (int p = 0; p < players; ++p) {
                    const auto& m = g.Mice()[static_cast<size_t>(p)];
                    float& since = waitingSince[static_cast<size_t>(p)];
                    if (!m.isWaitingAtJunction || !g.IsMouseAlive(p)) {
                        since = -1;
                        continue;
                    }
                    if (since < 0) since = now;
                    const Tile* ahead = m.curTile->neighborTile[m.curFacing];
                    const Tile& cat = *g.GetCat().curTile;
                    const bool away = ahead && cat.PathLengthTo(*ahead) > cat.PathLengthTo(*m.curTile);
                    if ((away && now - since > 0.25f) || now - since > 3) {
                        TapButton(h, g, p, p + 1);
                        since = -1;
                    }
                }
                h.Step();
            }
            ASSERT_EQ(g.GetGameState(), ENDED);
            int alive = 0, scored = 0;
            for (int p = 0; p < players; ++p) alive += g.IsMouseAlive(p) ? 1 : 0;
            for (int s : g.GetScores()) scored += s;
            EXPECT_EQ(scored, corn - CountCorn(g));
            EXPECT_EQ(g.GetNumUneatenCornInMaze(), CountCorn(g));
            EXPECT_TRUE(alive == 0 || CountCorn(g) == 0);
            EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
            EXPECT_TRUE(h.Find("RoundEndDialog")->activeSelf());
            if (players == 1) {
                EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameMaze", 0), scored);
            }
            EXPECT_TRUE(h.Errors().empty());

            // The next round: every mouse and button back, nothing of the old round left.
            ASSERT_TRUE(h.Press("ButtonRestart"));
            for (int p = 0; p < players; ++p) {
                EXPECT_TRUE(g.IsMouseAlive(p));
                EXPECT_TRUE(g.MoveButtons()[static_cast<size_t>(p)]->object()->activeSelf());
                EXPECT_FALSE(g.Mice()[static_cast<size_t>(p)].isWaitingAtJunction);
            }
            EXPECT_EQ(g.GetCat().curTile, &g.Field().At(5, 5));
            EXPECT_EQ(g.GetNumUneatenCornInMaze(), CountCorn(g));
        }
    }
}
