#pragma once
// The real "GameBombs" scene with a few settings changed the way a scene author would change them,
// plus small readers of the field for the tests.
#include <functional>
#include <vector>

#include "minigames/board/bombs/GameBombs.h"
#include "support/SceneHarness.h"

struct BombsSetup {
    int rows = 12;
    int columns = 18;
    float minBombDensity = 0.15f;
    bool showEmptyTilesAs0 = true;
    bool revealEmptyTilesAtStartInMultiplayer = false;
    std::function<void(GameBombs&)> alsoChange;  // anything else, after the fields above
};

using Tile = GameBombs::Tile;

// Loads the real scene with `setup` applied before the controller wakes up.
GameBombs& LoadBombs(SceneHarness& h, const BombsSetup& setup = {});

std::vector<const Tile*> TilesWhere(const GameBombs& g, const std::function<bool(const Tile&)>& pred);
int CountBombs(const std::vector<Tile*>& territory);
bool ImageShown(const Tile& t);
// The sprite template the image was copied from shows the same bitmap.
bool ImageLooksLike(const Tile& t, const Object* prefab);
void TapTile(SceneHarness& h, const Tile& t);
bool IsNumber(const Tile& t);  // a safe tile with at least one bomb around it
bool IsEmpty(const Tile& t);   // a safe tile with no bomb around it
