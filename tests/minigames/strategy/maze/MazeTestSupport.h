#pragma once
// Shared by the Maze tests: small mazes drawn as text and carved into the real scene's field, scene
// variants with settings a scene author could choose, and lookups of tiles, mice and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameMaze.h"
#include "MazeScene.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "support/SceneHarness.h"

namespace maze_test {

using Tile = GameMaze::Tile;

// The real scene at `tilesPerSide`, with its settings changed before the controller wakes.
inline void RegisterVariant(const std::string& name, int tilesPerSide, std::function<void(GameMaze&)> change = {}) {
    SceneRegistry::Add(name, [tilesPerSide, change](Scene& scene) {
        MazeScene::Build(scene, tilesPerSide);
        if (change) change(*scene.FindComponent<GameMaze>());
    });
}

// A maze drawn as text: 2 x rows + 1 lines of 2 x columns + 1 characters. Tile (r, c) is at line
// 2r + 1, column 2c + 1; a '|' right of it closes the wall to its right, a '-' below it the wall
// below. Border walls stay closed. Then the open-wall counts, the corn in the dead ends and the
// shortest paths are worked out again, as at a round's schedule.
inline void Carve(GameMaze& g, const std::vector<std::string>& drawing) {
    auto& field = g.Field();
    ASSERT_EQ(static_cast<int>(drawing.size()), 2 * field.rows() + 1);
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.columns(); ++c) {
            Tile& t = field.At(r, c);
            if (c + 1 < field.columns()) t.walls[maze::RIGHT]->SetClosed(drawing[2 * r + 1][2 * c + 2] == '|');
            if (r + 1 < field.rows()) t.walls[maze::DOWN]->SetClosed(drawing[2 * r + 2][2 * c + 1] == '-');
        }
    g.CalculateNumConnectedTilesForTiles();
    g.PlaceCornInDeadends();
    g.CalculateAllShortestPathsInMaze();
}

inline bool HasCorn(const Tile& t) { return t.corn->object()->activeSelf(); }

inline int CountCorn(GameMaze& g) {
    int n = 0;
    for (const Tile& t : g.Field().Tiles()) n += HasCorn(t) ? 1 : 0;
    return n;
}

inline void TapButton(SceneHarness& h, GameMaze& g, int player, int64_t finger = 1) {
    h.TapWorld(g.MoveButtons()[static_cast<size_t>(player)]->object()->position(), finger);
}

inline Vector3 CentreOf(const Tile& t) { return t.floor->object()->position(); }

inline bool AtCentreOfSomeTile(GameMaze& g, Vector3 p) {
    for (const Tile& t : g.Field().Tiles())
        if ((CentreOf(t) - p).Magnitude() < 1e-4f) return true;
    return false;
}

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

} // namespace maze_test
