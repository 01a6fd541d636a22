#pragma once
// A bird of Hunt's pool: the player whose colour it wears and where it flies. It moves straight and
// ignores every collision; the bullets look for it.
#include "framework/CheckedComponent.h"
#include "platform/core/Geometry.h"

namespace Hunt {

class Bird : public ComponentBase<Bird, CheckedComponent> {
public:
    int owner = 0;
    Vector2 curVelocity{0, 0};  // world units per second

    bool IsShown() const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace Hunt
