#include "Pedestrian2.h"

#include "GameCrossing2.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

namespace Crossing2 {

void Pedestrian2::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set in code right after the reporter is added, never by a scene author.
    d.Field("game", game).Hidden();
}

void Pedestrian2::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = object()->GetComponent<Collider2D>();
    if (game && own) game->OnPedestrianEnteredCollisionWith(own, &other);
}

} // namespace Crossing2
