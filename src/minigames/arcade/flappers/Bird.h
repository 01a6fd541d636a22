#pragma once
// The contact reporter on every bird: passes the start of each trigger contact of its bird, with the
// bird's own collider, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameFlappers;

namespace Flappers {

class Bird : public ComponentBase<Bird, CheckedComponent> {
public:
    GameFlappers* game = nullptr;  // not owned; the minigame outlives its birds

    void BindToGame(GameFlappers* flappersGame) { game = flappersGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Flappers
