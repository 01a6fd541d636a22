#pragma once
// Areas: a grid of tiles coloured at random in all six player colours. Touching a tile takes the
// whole connected area of its colour (sides only, not corners): the player of that colour scores a
// point per tile and the area is recoloured at random. Colours of players not taking part score
// nothing. Alone, only the first player's colour may be touched, within a turn limit that shortens
// with every touch; each correct touch redraws the whole grid, a wrong colour or a timeout ends it.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/OnePlayerTurnTimer.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GameAreas : public ComponentBase<GameAreas, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NUM_COLORS = 6;
    static constexpr int MAX_FIELD_ATTEMPTS = 100;

    template <class T>
    using Grid = std::vector<std::vector<T>>;

    // ---- settings (filled in by the scene)
    const Object* prefabTile = nullptr;  // the alpha of its colour is used for every tint
    int rows = 9, columns = 7;
    float distanceBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    SpriteRenderer* field = nullptr;  // the plate under the grid; optional
    OnePlayerTurnTimer timer;  // one player only
    AudioClipPtr audioTake;    // an area is taken (optional)
    AudioClipPtr audioWrong;   // one player: a wrong colour or a timeout (optional)

    void Update() override;
    void ApplyCurrentGUITheme() override;

    // ---- views for tests, the script dump and the benchmarks
    int GetTileOwner(int row, int column) const;
    Vector3 TileCenter(int row, int column) const;
    // The tiles of the 4-connected area of the tile's colour that holds it (0 outside the field).
    int AreaSizeAt(int row, int column);
    void SetTileOwnerForTest(int row, int column, int owner) { SetTileOwner(row, column, owner); }

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CorrectSettings();
    void CreateField();
    void ResetField();
    bool TryResetField();
    void SetTileOwner(int row, int column, int newOwner);
    void OnSpriteTapped(SpriteRenderer* sprite);
    void OnTileTapped(int row, int column);
    // Marks the area ring by ring: the touched tile 1, its same-coloured side neighbours 2, ...
    const Grid<int>& BuildReachabilityMapFromTile(int row, int column, int startTileOwner);
    int GetNumReachableTilesInMap(const Grid<int>& reachabilityMap) const;
    void ReplaceAllTilesInColoredAreaWithRandomTiles(const Grid<int>& reachabilityMap);
    bool AllPlayersHaveAtLeast1Tile() const;
    void Reset1PlayerTurnTimer();
    void Update1PlayerTurnTimer();
    void Update1PlayerTimerBar();
    float Now() const;

    Grid<SpriteRenderer*> tiles;
    Grid<int> tileOwner;
    Grid<int> reachability;  // reused by every touch
    std::vector<int> ring, nextRing;  // tiles (row * columns + column) of the ring being spread
    float tileAlpha = 1;
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;
};
