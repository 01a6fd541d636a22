#pragma once
// The component on every band tile of Tap tiles: whose colour the tile shows, if anyone's.
#include "framework/CheckedComponent.h"

namespace TapTiles {

class Tile : public ComponentBase<Tile, CheckedComponent> {
public:
    static constexpr int NO_OWNER = -1;

    int owner = NO_OWNER;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};

} // namespace TapTiles
