#pragma once
// The contact reporter on a Hunt bullet: passes the start of each solid contact, with the collider
// it touched, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class GameHunt;

namespace Hunt {

class Bullet : public ComponentBase<Bullet, CheckedComponent> {
public:
    GameHunt* game = nullptr;  // not owned; the minigame outlives its bullets

    void BindToGame(GameHunt* huntGame) { game = huntGame; }
    bool IsShown() const;
    void OnCollisionEnter2D(const Collision2D& collision) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Hunt
