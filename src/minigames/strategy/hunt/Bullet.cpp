#include "Bullet.h"

#include "GameHunt.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision2D.h"

namespace Hunt {

void Bullet::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set in code right after the reporter is added, never by a scene author.
    d.Field("game", game).Hidden();
}

bool Bullet::IsShown() const { return object()->activeSelf(); }

void Bullet::OnCollisionEnter2D(const Collision2D& collision) {
    if (game && collision.collider) game->OnBulletEnteredCollisionWith(this, collision.collider);
}

} // namespace Hunt
