#pragma once
// The contact reporter on every pedestrian of the moving lanes: passes the start of each trigger
// contact of its pedestrian, with the pedestrian's own collider, to the minigame that owns it.
#include "framework/CheckedComponent.h"

class Collider2D;
class GameCrossing2;

namespace Crossing2 {

class Pedestrian2 : public ComponentBase<Pedestrian2, CheckedComponent> {
public:
    GameCrossing2* game = nullptr;  // not owned; the minigame outlives its pedestrians

    void BindToGame(GameCrossing2* crossingGame) { game = crossingGame; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Crossing2
