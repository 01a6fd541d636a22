#pragma once
// The contact reporter on every floater: passes the start of each trigger contact of its floater,
// with the floater's own collider, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameFloaters;

namespace Floaters {

class Floater : public ComponentBase<Floater, CheckedComponent> {
public:
    GameFloaters* game = nullptr;  // not owned; the minigame outlives its floaters

    void BindToGame(GameFloaters* floatersGame) { game = floatersGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Floaters
