/*
 * Registers a scene named TestBombs that builds the real GameBombs scene and then overwrites its
 * settings, and gives the tests ways to load, read and tap the field. LoadBombs stores the setup
 * in a shared static before loading, because the scene builder receives just the scene and has to
 * fetch the settings from there.
 */
#include "BombsTestScene.h"

#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"

namespace {
// A function-local static is created on first use, so it does not depend on the initialisation
// order of other source files.
BombsSetup& Pending() {
    static BombsSetup setup;
    return setup;
}

const bool registered = SceneRegistry::Add("TestBombs", [](Scene& scene) {
    (*SceneRegistry::Find("GameBombs"))(scene);
    GameBombs& g = *scene.FindComponent<GameBombs>();
    const BombsSetup& s = Pending();
    g.rows = s.rows;
    g.columns = s.columns;
    g.minBombDensity = s.minBombDensity;
    g.showEmptyTilesAs0 = s.showEmptyTilesAs0;
    g.revealEmptyTilesAtStartInMultiplayer = s.revealEmptyTilesAtStartInMultiplayer;
    // Calling an empty std::function throws, so a setup without this hook skips it.
    if (s.alsoChange) s.alsoChange(g);
});
} // namespace

GameBombs& LoadBombs(SceneHarness& h, const BombsSetup& setup) {
    Pending() = setup;
    h.Load("TestBombs");
    return h.Controller<GameBombs>();
}

std::vector<const Tile*> TilesWhere(const GameBombs& g, const std::function<bool(const Tile&)>& pred) {
    std::vector<const Tile*> out;
    for (const auto& row : g.tiles)
        for (const Tile& t : row)
            if (pred(t)) out.push_back(&t);
    return out;
}

int CountBombs(const std::vector<Tile*>& territory) {
    int n = 0;
    for (const Tile* t : territory) n += t->isBomb;
    return n;
}

bool ImageShown(const Tile& t) { return t.image && t.image->activeInHierarchy(); }

// Compares sprite pointers, so two equal bitmaps held as separate sprites count as different.
bool ImageLooksLike(const Tile& t, const Object* prefab) {
    if (!t.image || !prefab) return false;
    const auto* shown = t.image->GetComponent<SpriteRenderer>();
    const auto* original = prefab->GetComponent<SpriteRenderer>();
    return shown && original && shown->sprite == original->sprite;
}

void TapTile(SceneHarness& h, const Tile& t) { h.TapWorld(t.bg->object()->position()); }

bool IsNumber(const Tile& t) { return !t.isBomb && t.numBombsNearby >= 1; }
bool IsEmpty(const Tile& t) { return !t.isBomb && t.numBombsNearby == 0; }
