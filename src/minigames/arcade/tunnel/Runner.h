#pragma once
// The contact reporter on every runner: passes each trigger contact that starts for its runner, with
// the runner's own collider, to the minigame that owns it. The minigame decides at the runner's next
// update what the contacts mean.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameTunnel;

namespace Tunnel {

class Runner : public ComponentBase<Runner, CheckedComponent> {
public:
    GameTunnel* game = nullptr;  // not owned; the minigame outlives its runners

    void BindToGame(GameTunnel* tunnelGame) { game = tunnelGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Tunnel
