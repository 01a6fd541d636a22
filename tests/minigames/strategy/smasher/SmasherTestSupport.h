#pragma once
// What the Smasher tests share: a round without insects of its own, insects put where a test wants
// them, and taps at world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "minigames/strategy/smasher/GameSmasher.h"
#include "minigames/strategy/smasher/Insect.h"
#include "platform/core/SpriteRenderer.h"
#include "support/SceneHarness.h"

namespace smasher_test {

inline Vector3 PosOf(const Component* c) { return c->object()->position(); }
inline bool Shown(const Component* c) { return c->object()->activeSelf(); }

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// No insects of the game's own for a long while (the round was scheduled when the scene loaded,
// so the current pause is set too).
inline void NoInsects(GameSmasher& g) {
    g.initPauseBtwNewInsects = g.curPauseBtwNewInsects = g.minPauseBtwNewInsects = 1000;
    g.decreasePauseBtwNewInsectsPerSecBy = 0;
}

inline GameSmasher& StartRound(SceneHarness& h, const std::function<void(GameSmasher&)>& beforeStart = NoInsects) {
    h.Load("GameSmasher");
    GameSmasher& g = h.Controller<GameSmasher>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

// Insect `i` of the pool standing still at `at`, in player `owner`'s colour.
inline Smasher::Insect* PutInsect(GameSmasher& g, size_t i, Vector2 at, int owner) {
    Smasher::Insect* insect = g.insects.at(i);
    insect->owner = owner;
    insect->curVelocity = {0, 0};
    insect->object()->SetPosition({at.x, at.y, 0});
    insect->object()->SetActive(true);
    return insect;
}

inline void TapWorld(SceneHarness& h, Vector2 world, int64_t finger = 1) { h.TapWorld({world.x, world.y, 0}, finger); }

} // namespace smasher_test
