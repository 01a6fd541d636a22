#pragma once
// The contact reporter on every pedestrian: passes the start of each trigger contact of its
// pedestrian, with the pedestrian's own collider, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameCrossing;

namespace Crossing {

class Pedestrian : public ComponentBase<Pedestrian, CheckedComponent> {
public:
    GameCrossing* game = nullptr;  // not owned; the minigame outlives its pedestrians

    void BindToGame(GameCrossing* crossingGame) { game = crossingGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Crossing
