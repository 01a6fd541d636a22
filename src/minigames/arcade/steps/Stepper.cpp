#include "Stepper.h"

#include "GameSteps.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

namespace Steppers {

void Stepper::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set in code right after the reporter is added, never by a scene author.
    d.Field("game", game).Hidden();
}

void Stepper::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = object()->GetComponent<Collider2D>();
    if (game && own) game->OnStepperEnteredCollisionWith(own, &other);
}

} // namespace Steppers
