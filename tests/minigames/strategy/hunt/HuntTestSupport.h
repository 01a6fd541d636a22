#pragma once
// What the Hunt tests share: a round without birds of its own, birds put where a test wants them,
// and taps at world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "minigames/strategy/hunt/Bird.h"
#include "minigames/strategy/hunt/Bullet.h"
#include "minigames/strategy/hunt/GameHunt.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace hunt_test {

inline Vector3 PosOf(const Component* c) { return c->object()->position(); }
inline Rigidbody2D& Body(const Component* c) { return *c->object()->GetComponent<Rigidbody2D>(); }

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

inline bool StepUntil(SceneHarness& h, const std::function<bool()>& done, int maxFrames = 60 * 10) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step();
    return done();
}

// No birds of the game's own for a long while: the tests put their own.
// The round was scheduled when the scene loaded, so the current pause is set too.
inline void NoBirds(GameHunt& g) {
    g.initPauseBtwNewBirds = g.curPauseBtwNewBirds = 1000;
    g.decreasePauseBtwNewBirdsPerSecBy = 0;
}

// A new bird every frame from the first.
inline void BirdEveryFrame(GameHunt& g) { g.initPauseBtwNewBirds = g.curPauseBtwNewBirds = 0; }

// Loads the scene, lets `beforeStart` change settings, and presses start: when this returns, the
// first running frame has run.
inline GameHunt& StartRound(SceneHarness& h, const std::function<void(GameHunt&)>& beforeStart = NoBirds) {
    h.Load("GameHunt");
    GameHunt& g = h.Controller<GameHunt>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

// Bird `i` of the pool standing still at `at`, in player `owner`'s colour.
inline Hunt::Bird* PutBird(GameHunt& g, size_t i, Vector2 at, int owner) {
    Hunt::Bird* b = g.birds.at(i);
    b->owner = owner;
    b->curVelocity = {0, 0};
    b->object()->SetPosition({at.x, at.y, 0});
    b->object()->SetActive(true);
    return b;
}

// A finger down on a world point now, up a frame later.
inline void TapWorld(SceneHarness& h, Vector2 world, int64_t finger = 1) { h.TapWorld({world.x, world.y, 0}, finger); }

inline Vector2 HunterAt(const GameHunt& g, int player) {
    const Vector3 p = PosOf(g.hunters.at(static_cast<size_t>(player)));
    return {p.x, p.y};
}

} // namespace hunt_test
