#pragma once
#include "platform/core/Component.h"

// Turns its object about z at a steady rate (counter-clockwise for positive values).
class Spinner : public ComponentBase<Spinner> {
public:
    float degreesPerSecond = 30;

    void Update() override;
};
