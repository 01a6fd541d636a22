#include "Insect.h"

#include "GameChameleons.h"
#include "platform/core/Object.h"
#include "platform/core/SpriteRenderer.h"

namespace Chameleons {

void Insect::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set by the minigame while it plays, never by a scene author.
    d.Field("owner", owner).CanBeZero().Hidden();
    d.Field("curVelocity", curVelocity).Hidden();
    d.Field("tongueSectionIsGluedTo", tongueSectionIsGluedTo).CanBeNull().Hidden();
    d.Field("game", game).Hidden();
}

bool Insect::IsShown() const { return object()->activeSelf(); }

void Insect::OnTriggerEnter2D(Collider2D& other) {
    if (game) game->OnInsectEnteredCollisionWith(this, &other);
}

} // namespace Chameleons
