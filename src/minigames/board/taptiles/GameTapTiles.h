#pragma once
// Tap tiles: an endless band of tiles, six across, scrolls down the screen ever faster. Some tiles
// show a player's colour, the others are blank. Touching a coloured tile scores a point for that
// colour's player, whoever touched, and blanks it. Alone, the player has one colour: touching a blank
// tile, or letting a coloured tile scroll past the deadline line, ends the round.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/ScrollingBand.h"

class AudioSource;
class Object;
class SpriteRenderer;
namespace TapTiles {
class Tile;
}

class GameTapTiles : public ComponentBase<GameTapTiles, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;

    GameTapTiles() = default;
    // Copies take the settings only: the band belongs to the scene object it was built for.
    GameTapTiles(const GameTapTiles& other);

    // ---- settings (filled in by the scene)
    const Object* prefabTile = nullptr;  // carries a Tile and a sprite; its alpha is the coloured tiles' alpha
    SpriteRenderer* curtain = nullptr;   // hides the band beyond the play window, with its child pieces
    SpriteRenderer* band = nullptr;
    SpriteRenderer* singleplayerDeadline = nullptr;
    float bandWidth = 2;
    int columns = 6;
    int rows = 14;
    float shareOfColoredTiles = 0.75f;
    float shareOfColoredTilesInSingleplayer = 0.3f;
    float tileSize = 1;  // set to bandWidth / columns at creation
    float initialBandSpeed = 1;
    float accelerateBandPerSecBy = 0.01f;
    float curBandSpeed = 1;
    Object* bandRoot = nullptr;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests and the script dump
    int GetTileOwner(int row, int column) const;
    Vector3 GetTileWorldPosition(int row, int column) const;
    float GetBandOffset() const { return bandMotion.Offset(); }
    float GetDeadlineWorldY() const;
    long long GetRowsScrolled() const { return rowsScrolled; }

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void EnsureSettingsUsable();
    void CreateBand();
    void RepopulateBand();
    void ClearBottomHalfOfBand();
    void SetOwnerForTile(int row, int column, int owner);
    int GetRandomOwnerForATile() const;
    void OnTileTapped(TapTiles::Tile& tile);
    void UpdateBandMovement();
    void ShiftTilesDownBy1Row();
    void RepopulateTopRow();
    void CheckIfAnyPlayer0TilesPassedTheDeadline();
    bool FindTile(const TapTiles::Tile& tile, int& row, int& column) const;

    std::vector<std::vector<TapTiles::Tile*>> tiles;  // [row][column], row 0 on top
    std::vector<std::vector<SpriteRenderer*>> tileSprites;
    ScrollingBand bandMotion;
    AudioSource* audioSource = nullptr;
    float coloredTileAlpha = 1;
    long long rowsScrolled = 0;
};
