#pragma once
// The contact reporter on the football: passes the start of each solid contact of the ball, with the
// collider it touched, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class GameFootball;

namespace Football {

class Ball : public ComponentBase<Ball, CheckedComponent> {
public:
    GameFootball* game = nullptr;  // not owned; the minigame outlives its ball

    void BindToGame(GameFootball* footballGame) { game = footballGame; }
    void OnCollisionEnter2D(const Collision2D& collision) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Football
