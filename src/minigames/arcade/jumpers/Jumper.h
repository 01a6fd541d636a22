#pragma once
// The contact reporter on every jumper: passes the start of each trigger contact of its jumper, with
// the jumper's own collider, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameJumpers;

namespace Jumpers {

class Jumper : public ComponentBase<Jumper, CheckedComponent> {
public:
    GameJumpers* game = nullptr;  // not owned; the minigame outlives its jumpers

    void BindToGame(GameJumpers* jumpersGame) { game = jumpersGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Jumpers
