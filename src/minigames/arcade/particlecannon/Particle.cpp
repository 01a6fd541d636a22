#include "Particle.h"

#include "GameParticleCannon.h"
#include "platform/physics/Collision2D.h"

namespace ParticleCannon {

void Particle::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set in code when the pool is made and at every shot, never by a scene author.
    d.Field("game", game).Hidden();
    d.Field("owner", owner).Hidden();
}

void Particle::OnCollisionEnter2D(const Collision2D& collision) {
    if (game && collision.collider) game->OnParticleEnteredCollisionWith(this, collision.collider);
}

} // namespace ParticleCannon
