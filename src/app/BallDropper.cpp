/*
 * Holds the dropped balls oldest first, so making room means destroying the front one before the
 * new copy is appended.
 */
#include "BallDropper.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"

void BallDropper::Start() {
    balls_.reserve(static_cast<size_t>(maxBalls > 0 ? maxBalls : 1));
    Drop();
}

void BallDropper::Drop() {
    if (!ballTemplate || maxBalls <= 0) {
        Log::Warning("BallDropper: no ball template or no room for balls; nothing dropped");
        return;
    }
    if (static_cast<int>(balls_.size()) >= maxBalls) {
        balls_.front()->Destroy();
        balls_.erase(balls_.begin());
    }
    const Vector3 at{Random::Range(-spawnHalfWidth, spawnHalfWidth), spawnHeight, 0};
    Object& ball = scene().Instantiate(*ballTemplate, at);
    if (!colors.empty()) {
        // The index grows without end and wraps by the modulo: three colours give 0, 1, 2, 0. A
        // copy without a SpriteRenderer uses up no colour.
        if (auto* sr = ball.GetComponent<SpriteRenderer>()) sr->color = colors[nextColor_++ % colors.size()];
    }
    balls_.push_back(&ball);
}
