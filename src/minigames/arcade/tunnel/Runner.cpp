#include "Runner.h"

#include "GameTunnel.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

namespace Tunnel {

void Runner::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set in code right after the reporter is added, never by a scene author.
    d.Field("game", game).Hidden();
}

void Runner::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = object()->GetComponent<Collider2D>();
    if (game && own) game->OnRunnerTouched(own, &other);
}

} // namespace Tunnel
