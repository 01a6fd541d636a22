#pragma once
// An insect of Chameleons' pool: the player whose colour it wears, where it flies, and the tongue
// section it sticks to once a tongue caught it. Its trigger passes the start of every contact, with
// the collider it touched, to the minigame that owns it.
#include "framework/CheckedComponent.h"
#include "platform/core/Geometry.h"

class GameChameleons;
class SpriteRenderer;

namespace Chameleons {

class Insect : public ComponentBase<Insect, CheckedComponent> {
public:
    int owner = 0;
    Vector2 curVelocity{0, 0};                         // world units per second
    SpriteRenderer* tongueSectionIsGluedTo = nullptr;  // not owned; none while it flies
    GameChameleons* game = nullptr;                    // not owned; the minigame outlives its insects

    void BindToGame(GameChameleons* chameleonsGame) { game = chameleonsGame; }
    bool IsShown() const;
    bool IsGlued() const { return tongueSectionIsGluedTo != nullptr; }
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Chameleons
