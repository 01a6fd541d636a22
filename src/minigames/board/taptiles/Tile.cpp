/*
 * Declares a tile's owner, which may be player 0 or -1.
 */
#include "Tile.h"

namespace TapTiles {

void Tile::DeclareSettings(SettingsDeclaration& d) { d.Field("owner", owner).CanBeZero().CanBeNegative().Hidden(); }

} // namespace TapTiles
