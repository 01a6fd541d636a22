#pragma once
// What the particle cannon tests share: starting a round, putting a particle somewhere with a
// velocity and a colour, and touching the field at world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "minigames/arcade/particlecannon/GameParticleCannon.h"
#include "minigames/arcade/particlecannon/Particle.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace particlecannon_test {

using ParticleCannon::Particle;

inline Vector3 PosOf(const Component* c) { return c->object()->position(); }
inline Rigidbody2D& Body(const Component* c) { return *c->object()->GetComponent<Rigidbody2D>(); }
inline bool Shown(const Component* c) { return c->object()->activeSelf(); }
inline float Speed(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

inline int InFlight(const GameParticleCannon& g) {
    return static_cast<int>(std::count_if(g.particles.begin(), g.particles.end(), [](const Particle* p) { return Shown(p); }));
}

inline bool StepUntil(SceneHarness& h, const std::function<bool()>& done, int maxFrames = 60 * 10) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step();
    return done();
}

// Loads the scene, lets `beforeStart` change settings, and presses start: when this returns, the
// first running frame has run.
inline GameParticleCannon& StartRound(SceneHarness& h, const std::function<void(GameParticleCannon&)>& beforeStart = {}) {
    h.Load("GameParticleCannon");
    GameParticleCannon& g = h.Controller<GameParticleCannon>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

// No shots of the cannon's own for a long while: the tests fly their own particles.
inline void HoldFire(GameParticleCannon& g) {
    g.initialPauseBtwParticles = 1000;
    g.minPauseBtwParticles = 1000;
}

// Particle `i` in flight at `at` with `velocity`, in the colour of player `owner`.
inline Particle* Fly(GameParticleCannon& g, size_t i, Vector2 at, Vector2 velocity, int owner = 0) {
    Particle* p = g.particles.at(i);
    p->object()->SetPosition({at.x, at.y, 0});
    p->object()->SetActive(true);
    p->owner = owner;
    Body(p).SetVelocity(velocity);
    return p;
}

inline void TouchWorld(SceneHarness& h, Vector2 world, int64_t finger = 1) {
    const Vector2 at = h.WorldToScreen({world.x, world.y, 0});
    h.FingerDown(at, finger);
    h.Step();
    h.FingerUp(at, finger);
    h.Step();
}

} // namespace particlecannon_test
