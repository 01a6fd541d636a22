/*
 * Works out each position afresh from the stored base and the scene time, so rounding errors do
 * not build up.
 */
#include "Bobber.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

void Bobber::Start() { base_ = object()->localPosition(); }

void Bobber::Update() {
    if (periodSeconds <= 0) return;
    constexpr float kTau = 6.2831853f;
    const float t = engine().time().timeSinceSceneLoad / periodSeconds + phase;
    object()->SetLocalPosition(base_ + amplitude * std::sin(kTau * t));
}
