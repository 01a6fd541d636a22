#pragma once
// A race to uncover safe tiles. One field of square tiles is cut into a territory per player, tinted
// in the owner's colour; each territory hides the same share of bombs and every other tile counts the
// bombs among its eight neighbours, whoever owns them. A safe tile scores for its owner, a bomb costs 10
// and blows the whole territory open, and whoever uncovers every numbered tile of their territory first
// gets 10 more and ends the round. The bomb share grows from round to round. Alone, the player sees the
// empty region from the start and the first bomb ends the round.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/core/Geometry.h"

class Object;
class SpriteRenderer;

class GameBombs : public ComponentBase<GameBombs, GameSameScreenMultiplayerScored> {
public:
    struct Tile {
        int row = 0;
        int column = 0;
        SpriteRenderer* bg = nullptr;  // the tile's background; bomb and number images hang below it
        Object* image = nullptr;       // the bomb or number placed on the tile, or none
        int owner = 0;
        int numBombsNearby = 0;
        bool isUnveiled = false;
        bool isBomb = false;
    };

    GameBombs() = default;
    // Copies take the settings only: the field belongs to the scene object it was built for.
    GameBombs(const GameBombs& other);

    std::vector<const Object*> prefabsNumbers;  // entry k shows the count k, k = 0..8
    const Object* prefabBomb = nullptr;
    const Object* prefabTile = nullptr;  // its colour's alpha is the alpha of every tile tint
    int rows = 12;                       // forced to a multiple of 6
    int columns = 18;                    // forced even
    float distanceBtwTiles = 0.15f;
    float fieldYCenter = 0.1f;
    float minBombDensity = 0.15f;
    float maxBombDensity = 0.35f;
    float increaseBombDensityPerRound = 0.05f;
    float bombDensity = 0;
    Color bombDisarmedColor{0, 1, 0, 1};
    std::vector<std::vector<Tile>> tiles;             // [row][column]; never resized after creation
    std::vector<std::vector<Tile*>> tilesOfPlayers;   // each territory in the order it was assigned
    std::vector<SpriteRenderer*> borders;
    bool showEmptyTilesAs0 = true;
    bool revealEmptyTilesAtStartInMultiplayer = false;

    void ApplyCurrentGUITheme() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    static constexpr int NUM_NUMBER_IMAGES = 9;
    static constexpr int BONUS_FOR_CLEARED_TERRITORY = 10;
    static constexpr int PENALTY_FOR_BOMB = -10;

    void CreateField();
    void EnsureFieldSizeOKForSplittingAmongPlayers();
    void SplitFieldAmongPlayers();
    void GiveWholeFieldToPlayer0();
    void SplitFieldAmong2Players();
    void SplitFieldAmong3Players();
    void SplitFieldAmong4Players();
    void SplitFieldAmong5Players();
    void SplitFieldAmong6Players();
    void GiveTileToPlayer(int row, int column, int player);

    void RemoveBombsAndNumbers();
    void PopulateFieldWithBombsAndNumbers();
    void PlaceBombsInTerritoryOfPlayer(int player);
    void PlaceNumbers();
    void PlaceNumberOnTileIfHasBombsNearby(int row, int column);
    void PlaceImageOnTile(Tile& tile, const Object& prefab);

    void HideEmptyTiles();
    void HideImagesOnTiles();
    void HideBombsAndNumbersExcept0();

    void OnSpriteTapped(SpriteRenderer* sprite);
    void OnTileTapped(Tile& tile);
    void UnveilNumberOn(Tile& tile);
    void UnveilBombOn(Tile& tile);
    bool HasPlayerUnveiledAllNumbers(int player) const;
    void UnveilAllBombsAsDisarmedForPlayer(int player);
    void UnveilAllTilesInTerritoryOfPlayer(int player);
    bool AreAllBombsUnveiled() const;
    void UnveilAllNumbersNearEmptyTiles();
    void UnveilAllNumbersAroundTile(const Tile& tile);

    // Look helpers shared by the operations above.
    void TintInOwnersColor(Tile& tile) const;
    void ShowAsEmpty(Tile& tile) const;
    static void ShowImage(Tile& tile, bool shown);
    static bool IsSpriteOfTile(const Tile& tile, const SpriteRenderer* sprite);

    template <class F>
    void ForEachTile(F&& f) {
        for (auto& row : tiles)
            for (Tile& t : row) f(t);
    }

    float tileAlpha = 1;  // the tile template's alpha, read when the field is built
};
