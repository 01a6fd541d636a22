#pragma once
// The contact reporter on every stepper: passes the start of each trigger contact of its stepper,
// with the stepper's own collider, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameSteps;

namespace Steppers {

class Stepper : public ComponentBase<Stepper, CheckedComponent> {
public:
    GameSteps* game = nullptr;  // not owned; the minigame outlives its steppers

    void BindToGame(GameSteps* stepsGame) { game = stepsGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Steppers
