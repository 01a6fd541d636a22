#pragma once
// What the Chameleons tests share: a round without insects of its own, insects put where a test
// wants them, and taps at world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "minigames/strategy/chameleons/GameChameleons.h"
#include "minigames/strategy/chameleons/Insect.h"
#include "platform/core/SpriteRenderer.h"
#include "support/SceneHarness.h"

namespace chameleons_test {

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

inline bool StepUntil(SceneHarness& h, const std::function<bool()>& done, int maxFrames = 60 * 10) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step();
    return done();
}

// No insects of the game's own for a long while, and none turning: the tests put their own.
// The round was scheduled when the scene loaded, so the current pause is set too.
inline void NoInsects(GameChameleons& g) {
    g.initPauseBtwNewInsects = g.curPauseBtwNewInsects = 1000;
    g.decreasePauseBtwNewInsectsPerSecBy = 0;
    g.insectMaxSingleDistortionAngle = 0;
}

// Loads the scene, lets `beforeStart` change settings, and presses start: when this returns, the
// first running frame has run.
inline GameChameleons& StartRound(SceneHarness& h,
                                  const std::function<void(GameChameleons&)>& beforeStart = NoInsects) {
    h.Load("GameChameleons");
    GameChameleons& g = h.Controller<GameChameleons>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

inline Vector2 Pos(const Object* o) {
    const Vector3 p = o->position();
    return {p.x, p.y};
}

inline float Dist(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline Vector2 Facing(const GameChameleons& g, int player) {
    const float a = g.ChameleonFacing(player) * 3.14159265f / 180;
    return {std::cos(a), std::sin(a)};
}

// The point `dist` out from player's chameleon the way it faces.
inline Vector2 Ahead(const GameChameleons& g, int player, float dist) {
    const Vector2 at = g.ChameleonPosition(player), f = Facing(g, player);
    return {at.x + f.x * dist, at.y + f.y * dist};
}

inline Vector2 TipOf(const GameChameleons& g, int player) {
    return Pos(g.tongues.at(static_cast<size_t>(player)).sections.back()->object());
}

// Insect `i` of the pool standing still at `at`, in player `owner`'s colour.
inline Chameleons::Insect* PutInsect(GameChameleons& g, size_t i, Vector2 at, int owner) {
    Chameleons::Insect* insect = g.insects.at(i);
    insect->owner = owner;
    insect->curVelocity = {0, 0};
    insect->object()->SetPosition({at.x, at.y, 0});
    insect->object()->SetActive(true);
    return insect;
}

// A finger down on a world point now, up a frame later.
inline void TapWorld(SceneHarness& h, Vector2 world, int64_t finger = 1) { h.TapWorld({world.x, world.y, 0}, finger); }

// A finger down on a world point, and the frame that sees it.
inline void FingerDownWorld(SceneHarness& h, Vector2 world, int64_t finger = 1) {
    h.FingerDown(h.WorldToScreen({world.x, world.y, 0}), finger);
    h.Step();
}

} // namespace chameleons_test
