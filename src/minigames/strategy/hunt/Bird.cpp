#include "Bird.h"

#include "platform/core/Object.h"

namespace Hunt {

void Bird::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set by the minigame when it sends the bird, never by a scene author.
    d.Field("owner", owner).CanBeZero().Hidden();
    d.Field("curVelocity", curVelocity).Hidden();
}

bool Bird::IsShown() const { return object()->activeSelf(); }

} // namespace Hunt
