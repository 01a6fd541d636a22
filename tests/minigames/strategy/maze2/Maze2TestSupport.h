#pragma once
// Shared by the Maze with fish tests: scene variants, small mazes drawn as text, and lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameMaze2.h"
#include "Maze2Scene.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "support/MazeDrawing.h"
#include "support/SceneHarness.h"

namespace maze2_test {

using Tile = GameMaze2::Tile;

// The real scene at `tilesPerSide`, with its settings changed before the controller wakes.
inline void RegisterVariant(const std::string& name, int tilesPerSide, std::function<void(GameMaze2&)> change = {}) {
    SceneRegistry::Add(name, [tilesPerSide, change](Scene& scene) {
        Maze2Scene::Build(scene, tilesPerSide);
        if (change) change(*scene.FindComponent<GameMaze2>());
    });
}

inline void Carve(GameMaze2& g, const std::vector<std::string>& drawing) {
    CarveMazeDrawing(g.Field(), drawing);
    g.RecalculateAfterWallsChanged();
}

inline Vector3 CentreOf(const Tile& t) { return t.floor->object()->position(); }
inline bool HasFish(const Tile& t) { return t.fish.spr->object()->activeSelf(); }

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// One corridor through every tile of a 3 x 3 maze, from the two-player start (2, 0) to the other
// one, (2, 2): (2, 0) (1, 0) (0, 0) (0, 1) (0, 2) (1, 2) (1, 1) (2, 1) (2, 2).
inline const std::vector<std::string> kSnake{"+-+-+-+",
                                             "|     |",
                                             "+ +-+ +",
                                             "| |   |",
                                             "+ + +-+",
                                             "| |   |",
                                             "+-+-+-+"};

} // namespace maze2_test
