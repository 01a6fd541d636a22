#pragma once
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

// Moves its object back and forth about the local position it starts at, following a sine wave.
class Bobber : public ComponentBase<Bobber> {
public:
    Vector3 amplitude{0, 0.1f, 0};
    float periodSeconds = 2;
    float phase = 0;  // fraction of a period

    void Start() override;
    void Update() override;

private:
    Vector3 base_;
};
