#pragma once
// What the football tests share: starting a round, putting the ball somewhere with a velocity, and
// touching the field at world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "minigames/arcade/football/GameFootball.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace football_test {

inline Vector3 PosOf(const Component* c) { return c->object()->position(); }
inline Rigidbody2D& BallBody(const GameFootball& g) { return *g.ball->object()->GetComponent<Rigidbody2D>(); }
inline float Speed(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline bool Shown(const Collider2D* c) { return c->object()->activeSelf(); }

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// Loads the scene and presses start: when this returns, the first running frame has run.
inline GameFootball& StartRound(SceneHarness& h) {
    h.Load("GameFootball");
    GameFootball& g = h.Controller<GameFootball>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

inline bool StepUntil(SceneHarness& h, const std::function<bool()>& done, int maxFrames = 60 * 10) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step();
    return done();
}

// The ball at `at`, flying with `velocity`; the game then holds its speed at curBallSpeed.
inline void Throw(GameFootball& g, Vector2 at, Vector2 velocity) {
    g.ball->object()->SetPosition({at.x, at.y, 0});
    BallBody(g).SetVelocity(velocity);
    g.curBallSpeed = Speed(velocity);
}

// A finger down and up on a world point (the touch-down puts the reflector).
inline void TouchWorld(SceneHarness& h, Vector2 world, int64_t finger = 1) {
    const Vector2 at = h.WorldToScreen({world.x, world.y, 0});
    h.FingerDown(at, finger);
    h.Step();
    h.FingerUp(at, finger);
    h.Step();
}

// Player `seat`'s reflector is put at `at` (hidden reflectors take part in nothing).
inline void PutReflector(SceneHarness& h, GameFootball& g, int seat, Vector2 at) {
    TouchWorld(h, at, 40 + seat);
    ASSERT_TRUE(Shown(g.reflectors[static_cast<size_t>(seat)]));
}

} // namespace football_test
