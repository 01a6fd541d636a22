#pragma once
// Maze with fish: every player steers a cat through one shared random maze. Each tile belongs to
// the cat that reaches it in the fewest steps and is tinted in that player's colour; a tap on a tile
// sends its owner's cat there along the shortest path, so a player steers by tapping inside their
// own territory. Fish in the players' colours appear on random free tiles and spoil; a fish of the
// eater's colour is worth 3 points, any other 1. Alone, the player's cat grows hungrier and hungrier
// and the round ends when it starves; with more players the round limit ends it.
// The maze and all its shortest paths are made once per round while the start dialog shows;
// territories are looked up from them again only when a cat has reached another tile.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/MazeField.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;
class SpriteRenderer;

class GameMaze2 : public ComponentBase<GameMaze2, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;
    static constexpr int MAX_TILES_PER_SIDE = 25;
    static constexpr int MIN_TILES_PER_SIDE = 3;  // start tiles in corners and mid-edges stay distinct
    static constexpr int MAX_FISH_PLACEMENT_TRIES = 10000;
    static constexpr int POINTS_FOR_OWN_FISH = 3;
    static constexpr int POINTS_FOR_OTHER_FISH = 1;

    using Direction = maze::Direction;
    struct Fish {
        SpriteRenderer* spr = nullptr;  // shown while the tile has a fish
        float remainingTimeToSpoil = 1;
        int owner = 0;  // the player whose colour it has
    };
    struct Tile;
    using Wall = maze::Wall<Tile>;
    struct Tile : maze::MazeTile<Tile> {
        Fish fish;
        int owner = NO_OWNER;  // whose territory
    };

    struct Cat {
        int owner = 0;
        SpriteRenderer* spr = nullptr;  // shown = alive; its alpha shows the satiation
        Tile* curTile = nullptr;
        Tile* nextTile = nullptr;  // curTile while standing
        Tile* destinationTile = nullptr;
        Collider2D* collider = nullptr;  // kept from the template; no rule uses it
        float satiation = 1;             // 1 full, 0 dead
    };

    // ---- settings (filled in by the scene)
    const Object* prefabFloor = nullptr;  // its alpha x territoryOpacity is the alpha of a territory
    const Object* prefabHorizontalWall = nullptr;
    const Object* prefabVerticalWall = nullptr;
    const Object* prefabFish = nullptr;
    const Object* prefabCat = nullptr;
    int rows = 11, columns = 11;
    float distanceBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    float mazeSparsity = 0.04f;
    float catSpeed = 1;
    float fishSpoilTimeSec = 10;
    float placeFishEverySec = 1;
    float initialSatiationDecreasePerSec = 0.05f;
    float accelerateSatiationDecreasePerSec = 0.005f;
    float finalSatiationDecreasePerSec = 0.2f;
    float territoryOpacity = 0.3f;
    // A starving cat fades with its satiation but never below this alpha, so it stays in sight.
    float minCatAlpha = 0.25f;
    AudioClipPtr audioFishAppears;
    AudioClipPtr audioFishSpoilt;

    GameMaze2() = default;
    // Copies take the settings only: the field belongs to the scene object it was built for.
    GameMaze2(const GameMaze2& other);

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- views for tests, the benchmarks and scripted play
    maze::MazeField<Tile>& Field() { return field; }
    const maze::MazeField<Tile>& Field() const { return field; }
    std::vector<Cat>& Cats() { return cats; }
    const std::vector<Cat>& Cats() const { return cats; }
    const Rect& FieldExtends() const { return fieldExtends; }
    float GetCurSatiationDecreasePerSec() const { return curSatiationDecreasePerSec; }
    int GetNumShownFish() const;
    bool IsCatAlive(int player) const;
    // The tile under a world point; none outside fieldExtends (left and bottom edges inside).
    Tile* GetTileAtPos(Vector3 worldPos);

    // After a test or a script changes walls by hand: the open-wall counts, every shortest path and
    // the territories again, as a scheduled round does them.
    void RecalculateAfterWallsChanged();
    // Puts a cat, standing and without destination, on a tile's centre.
    void PlaceCatAt(int player, Tile& tile);
    void PlaceFishAtTile(Tile& tile, int owner);
    void HideAllFish();
    void UpdateTerritories();

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override {}
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void EnsureSettingsUsable();
    bool TemplatesUsable() const;
    void CreateField();
    void CreateCats();

    // ---- a new round
    void ResetCats();
    void PlaceCatsAtStartPositions();
    void PlaceAFewFishAtStart();

    // ---- territories and taps
    void UpdateOwnerOfTile(Tile& tile);
    void TintFloorOfTile(Tile& tile);
    int GetClosestActiveCatToTile(const Tile& tile) const;
    void InvalidateDestinationsOfCatsOutsideTheirTerritories();
    void SetDestinationForCat(Cat& cat, Tile& tile);
    void InstantlyReverseCatIfMovingInWrongDirection(Cat& cat);
    bool HaveCatsMovedSinceTerritoriesWereComputed() const;

    // ---- every frame
    void UpdateCat(Cat& cat);
    void OnCatArrivedAtTile(Cat& cat);
    void CheckIfCatEatsFish(Cat& cat);
    void SetNextTileForCatIfHasDestination(Cat& cat);
    void UpdateCatSatiation(Cat& cat);
    void SetSatiationOfCat(float satiation, Cat& cat);
    void KillCat(Cat& cat);
    void UpdateFish();
    void UpdateSatiationDecreaseRate();
    void PlaceNewFishRegularly();
    bool TryNewPlaceFishRandomly();

    static bool MoveToward(Object& o, Vector3 target, float step);
    float Now() const;
    float Dt() const;
    bool IsRunning() const { return gameState == RUNNING; }

    maze::MazeField<Tile> field;
    std::vector<Cat> cats;
    float timestampLastFishPlaced = 0;
    float curSatiationDecreasePerSec = 0.05f;
    Rect fieldExtends;
    bool isFieldBuilt = false;
    float floorAlpha = 1;
    AudioSource* audioSource = nullptr;
    // Where the shown cats stood when the territories were last computed (none: dead).
    std::vector<const Tile*> catTilesOfTerritories;
};
