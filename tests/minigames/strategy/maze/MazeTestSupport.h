#pragma once
// Shared by the Maze tests: small mazes drawn as text carved into the real scene's field, scene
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
#include "support/MazeDrawing.h"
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

// Carves the drawing (see MazeDrawing.h), then works out the open-wall counts, the corn in the dead
// ends and the shortest paths again, as at a round's schedule.
inline void Carve(GameMaze& g, const std::vector<std::string>& drawing) {
    CarveMazeDrawing(g.Field(), drawing);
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
