#include "Insect.h"

#include "platform/core/Object.h"

namespace Smasher {

void Insect::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    // Set by the minigame when it sends the insect, never by a scene author.
    d.Field("owner", owner).CanBeZero().Hidden();
    d.Field("curVelocity", curVelocity).Hidden();
}

bool Insect::IsShown() const { return object()->activeSelf(); }

} // namespace Smasher
