#include "Bullet.h"

#include "GameDodgers.h"
#include "platform/core/Object.h"

namespace Dodgers {

void Bullet::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set in code when the bullet is made and sent, never by a scene author.
    d.Field("game", game).Hidden();
    d.Field("curVelocity", curVelocity).Hidden();
}

bool Bullet::IsShown() const { return object()->activeSelf(); }

void Bullet::OnTriggerEnter2D(Collider2D& other) {
    if (game) game->OnBulletEnteredCollisionWith(this, &other);
}

} // namespace Dodgers
