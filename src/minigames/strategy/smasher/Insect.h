#pragma once
// An insect of Smasher's pool: the player whose colour it wears and where it runs.
#include "framework/CheckedComponent.h"
#include "platform/core/Geometry.h"

namespace Smasher {

class Insect : public ComponentBase<Insect, CheckedComponent> {
public:
    int owner = 0;
    Vector2 curVelocity{0, 0};  // world units per second

    bool IsShown() const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Smasher
