#pragma once
// Drops copies of a ball template from above the play area, one per Drop, in turns of the given
// colours. At most maxBalls stay: the oldest goes when a new one would be one too many, so however
// often the button is pressed the scene stays small. The first ball drops when the scene starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class BallDropper : public ComponentBase<BallDropper> {
public:
    const Object* ballTemplate = nullptr;
    std::vector<Color> colors;
    float spawnHeight = 5;
    float spawnHalfWidth = 4;
    int maxBalls = 24;

    void Start() override;
    void Drop();
    const std::vector<Object*>& balls() const { return balls_; }

private:
    std::vector<Object*> balls_;
    size_t nextColor_ = 0;
};
