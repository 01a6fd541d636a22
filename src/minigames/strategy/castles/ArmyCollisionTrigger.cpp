/*
 * Forwards an army's trigger contacts to the game; contacts are dropped until BindToGame has
 * stored the game and found the army's own collider.
 */
#include "ArmyCollisionTrigger.h"

#include "CastlesField.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

namespace Castles {

void ArmyCollisionTrigger::BindToGame(CastlesField& controller) {
    game = &controller;
    ownCollider_ = object()->GetComponent<Collider2D>();
}

void ArmyCollisionTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (game && ownCollider_) game->OnArmyEnteredCollisionWith(*ownCollider_, other);
}

} // namespace Castles
