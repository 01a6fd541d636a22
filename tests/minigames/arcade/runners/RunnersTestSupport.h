#pragma once
// What the runners tests share: starting a round, reading and moving pieces, pressing a player's
// jump button with a finger, and a simple player that jumps when an obstacle comes close.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "minigames/arcade/runners/GameRunners.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace runners_test {

inline float X(const Component* c) { return c->object()->position().x; }
inline float Y(const Component* c) { return c->object()->position().y; }
inline Rigidbody2D& Body(const Component* c) { return *c->object()->GetComponent<Rigidbody2D>(); }
inline void MoveTo(const Component* c, float x, float y) { c->object()->SetPosition({x, y, 0}); }
// Player p's runner, which the test expects alive: a dead one fails the test instead of crashing it.
inline const Collider2D* LiveRunner(const GameRunners& g, int p) {
    const Collider2D* r = g.runners.at(static_cast<size_t>(p));
    if (!r) throw std::runtime_error("the runner of player " + std::to_string(p + 1) + " is dead");
    return r;
}
// The height the runners rest at: on the ground collider's top edge.
inline float RestingY(const GameRunners& g, const Collider2D* runner) {
    return Y(g.ground) + g.ground->bounds().height / 2 + runner->bounds().height / 2;
}

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// Loads the scene and presses start: when this returns, the first running frame has run.
inline GameRunners& StartRound(SceneHarness& h, const std::function<void(GameRunners&)>& beforeStart = {}) {
    h.Load("GameRunners");
    GameRunners& g = h.Controller<GameRunners>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

inline bool StepUntil(SceneHarness& h, const std::function<bool()>& done, int maxFrames = 60 * 20) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step();
    return done();
}

// Runners that hang where they were made (at y = 0), high above the obstacles sliding beneath.
inline void Hover(GameRunners& g) { g.gravity = 0; }

// Brings an obstacle up into player p's runner and steps until the contact has killed it.
inline void HitRunner(SceneHarness& h, GameRunners& g, int p, int obstacle) {
    const Collider2D* r = LiveRunner(g, p);
    MoveTo(g.obstacles.at(static_cast<size_t>(obstacle)), X(r), Y(r) - 0.1f);
    ASSERT_TRUE(StepUntil(h, [&] { return g.runners[static_cast<size_t>(p)] == nullptr; }, 5));
}

// A finger on player p's jump button for one frame: the jump happens in that frame.
inline void FingerOnButton(SceneHarness& h, const GameRunners& g, int p) {
    const int64_t finger = 10 + p;
    const Vector2 at = h.WorldToScreen(g.jumpButtons[static_cast<size_t>(p)]->object()->position());
    h.FingerDown(at, finger);
    h.Step();
    h.FingerUp(at, finger);
}

// Plays for the players it is given: jumps from the ground when the next obstacle comes within
// reach, and jumps again in the air when falling onto one. A player stops once their score reaches
// their limit.
class JumpingPlayers {
public:
    JumpingPlayers(SceneHarness& h, GameRunners& g, std::vector<int> stopAtScore)
        : h_(h), g_(g), stopAtScore_(std::move(stopAtScore)), fingerDown_(stopAtScore_.size(), false) {}

    void Frame() {
        for (size_t p = 0; p < stopAtScore_.size(); ++p) {
            const Vector2 at = ButtonOnScreen(p);
            if (fingerDown_[p]) {
                h_.FingerUp(at, Finger(p));
                fingerDown_[p] = false;
            } else if (WantsToJump(p)) {
                h_.FingerDown(at, Finger(p));
                fingerDown_[p] = true;
            }
        }
        h_.Step();
    }

private:
    static int64_t Finger(size_t p) { return 20 + static_cast<int64_t>(p); }
    Vector2 ButtonOnScreen(size_t p) const { return h_.WorldToScreen(g_.jumpButtons[p]->object()->position()); }

    bool WantsToJump(size_t p) const {
        const Collider2D* runner = g_.runners[p];
        if (!runner || g_.GetScores()[p] >= stopAtScore_[p]) return false;
        // The nearest obstacle not yet fully past this runner.
        const float reach = (runner->bounds().width + 0.21f) / 2;
        float nearest = 1e9f;
        for (const Collider2D* o : g_.obstacles)
            if (X(o) - X(runner) > -reach) nearest = std::min(nearest, X(o) - X(runner));
        const float lead = 0.2f * g_.obstaclesSpeed;  // jump ~0.2 s before they meet
        if (nearest - reach > lead) return false;
        if (g_.isRunnerOnGround[p]) return true;
        const float height = Y(runner) - RestingY(g_, runner);
        return Body(runner).velocity().y <= 0 && height < 0.6f;
    }

    SceneHarness& h_;
    GameRunners& g_;
    std::vector<int> stopAtScore_;
    std::vector<bool> fingerDown_;
};

} // namespace runners_test
