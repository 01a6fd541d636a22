#pragma once
// On every army: passes the beginning of each trigger contact of the army, with the army's own
// collision shape, to the controller, which decides what the contact means.
#include "framework/CheckedComponent.h"

class Collider2D;
class CastlesField;

namespace Castles {

class ArmyCollisionTrigger : public ComponentBase<ArmyCollisionTrigger, CheckedComponent> {
public:
    CastlesField* game = nullptr;  // not owned; set when the army is made

    void BindToGame(CastlesField& controller);
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    Collider2D* ownCollider_ = nullptr;
};

} // namespace Castles
