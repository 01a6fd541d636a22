#pragma once
// The contact reporter on every runner: passes the start of each trigger contact of its runner,
// with the runner's own collider, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameRunners;

namespace Runners {

class Runner : public ComponentBase<Runner, CheckedComponent> {
public:
    GameRunners* game = nullptr;  // not owned; the minigame outlives its runners

    void BindToGame(GameRunners* runnersGame) { game = runnersGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Runners
