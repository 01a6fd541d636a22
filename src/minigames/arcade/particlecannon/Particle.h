#pragma once
// A particle of the cannon: the player whose colour it has, and the reporter that passes the start
// of each solid contact of the particle, with the particle itself and the collider it touched, to
// the minigame that owns it.
#include "framework/CheckedComponent.h"

class GameParticleCannon;

namespace ParticleCannon {

class Particle : public ComponentBase<Particle, CheckedComponent> {
public:
    GameParticleCannon* game = nullptr;  // not owned; the minigame outlives its particles
    int owner = 0;                       // player index whose colour the particle has (0 to 5)

    void BindToGame(GameParticleCannon* cannonGame) { game = cannonGame; }
    void OnCollisionEnter2D(const Collision2D& collision) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace ParticleCannon
