#pragma once
// What the switchers tests share: starting a round, reading and moving pieces and pressing a
// player's switch button with a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "minigames/arcade/switchers/GameSwitchers.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace switchers_test {

inline float X(const Component* c) { return c->object()->position().x; }
inline float Y(const Component* c) { return c->object()->position().y; }
inline Rigidbody2D& Body(const Component* c) { return *c->object()->GetComponent<Rigidbody2D>(); }
inline void MoveTo(const Component* c, float x, float y) { c->object()->SetPosition({x, y, 0}); }
inline const Collider2D* LiveSwitcher(const GameSwitchers& g, int p) {
    const Collider2D* s = g.switchers.at(static_cast<size_t>(p));
    if (!s) throw std::runtime_error("the switcher of player " + std::to_string(p + 1) + " is dead");
    return s;
}
inline float FloorRestY(const GameSwitchers& g, const Collider2D* s) {
    return Y(g.ground) + g.ground->bounds().height / 2 + s->bounds().height / 2;
}
inline float CeilingRestY(const GameSwitchers& g, const Collider2D* s) {
    return Y(g.ceiling) - g.ceiling->bounds().height / 2 - s->bounds().height / 2;
}
inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// Loads the scene and presses start: when this returns, the first running frame has run.
inline GameSwitchers& StartRound(SceneHarness& h, const std::function<void(GameSwitchers&)>& beforeStart = {}) {
    h.Load("GameSwitchers");
    GameSwitchers& g = h.Controller<GameSwitchers>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

inline bool StepUntil(SceneHarness& h, const std::function<bool()>& done, int maxFrames = 60 * 20) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step();
    return done();
}

// Steps until every living switcher rests on the floor or the ceiling.
inline bool AllLanded(SceneHarness& h, const GameSwitchers& g) {
    return StepUntil(h, [&] {
        for (size_t p = 0; p < g.switchers.size(); ++p)
            if (g.switchers[p] && !g.isSwitcherOnGround[p] && !g.isSwitcherOnCeiling[p]) return false;
        return true;
    }, 120);
}

// Obstacles that stay where the test puts them.
inline void StillObstacles(GameSwitchers& g) {
    g.initialObstaclesSpeed = 0.01f;
    g.multiplyObstaclesSpeedPerSecBy = 1;
}

// A finger on player p's switch button for one frame: the switch happens in that frame.
inline void FingerOnButton(SceneHarness& h, const GameSwitchers& g, int p) {
    const int64_t finger = 10 + p;
    const Vector2 at = h.WorldToScreen(g.switchButtons[static_cast<size_t>(p)]->object()->position());
    h.FingerDown(at, finger);
    h.Step();
    h.FingerUp(at, finger);
}

} // namespace switchers_test
