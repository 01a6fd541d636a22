#include "Ball.h"

#include "GameFootball.h"
#include "platform/physics/Collision2D.h"

namespace Football {

void Ball::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set in code right after the reporter is added, never by a scene author.
    d.Field("game", game).Hidden();
}

void Ball::OnCollisionEnter2D(const Collision2D& collision) {
    if (game && collision.collider) game->OnBallEnteredCollisionWith(collision.collider);
}

} // namespace Football
