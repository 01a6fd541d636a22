#pragma once
// The contact reporter on every switcher: passes the start of each trigger contact of its switcher,
// with the switcher's own collider, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameSwitchers;

namespace Switchers {

class Switcher : public ComponentBase<Switcher, CheckedComponent> {
public:
    GameSwitchers* game = nullptr;  // not owned; the minigame outlives its switchers

    void BindToGame(GameSwitchers* switchersGame) { game = switchersGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Switchers
