#include "Pedestrian.h"

#include "GameCrossing.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

namespace Crossing {

void Pedestrian::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set in code right after the reporter is added, never by a scene author.
    d.Field("game", game).Hidden();
}

void Pedestrian::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = object()->GetComponent<Collider2D>();
    if (game && own) game->OnPedestrianEnteredCollisionWith(own, &other);
}

} // namespace Crossing
