#pragma once
// A bullet of Dodgers' pool: where it flies, and the trigger contact reporter that passes the start of
// each contact, with the collider it touched, to the minigame that owns it.
#include "framework/CheckedComponent.h"
#include "platform/core/Geometry.h"

class GameDodgers;

namespace Dodgers {

class Bullet : public ComponentBase<Bullet, CheckedComponent> {
public:
    GameDodgers* game = nullptr;  // not owned; the minigame outlives its bullets
    Vector2 curVelocity{0, 0};   // world units per second

    void BindToGame(GameDodgers* dodgersGame) { game = dodgersGame; }
    bool IsShown() const;
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Dodgers
