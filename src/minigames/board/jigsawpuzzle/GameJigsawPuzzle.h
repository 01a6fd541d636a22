#pragma once
// Jigsaw puzzle: a grid of square tiles, each with a coloured connector on its four sides. Touching
// a free tile turns it a quarter turn clockwise; when it comes to rest with a side whose colour
// equals the facing side of a neighbour, the two are glued and turn no more, and the player of that
// colour scores. Everybody plays at once; the colours of players who do not take part are neutral.
// The round ends when no match of a taking-part player's colour is possible any more.
//
// A quarter turn runs on game time and belongs to its round: ending or scheduling a round drops
// the turns under way (the tiles go back to rest as they were), so none finishes, glues or scores
// afterwards.
#include <array>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;
class SpriteRenderer;

class GameJigsawPuzzle : public ComponentBase<GameJigsawPuzzle, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;

    // Clockwise order.
    enum Direction { RIGHT = 0, DOWN = 1, LEFT = 2, UP = 3, NUM_OF = 4 };

    struct Tile;
    struct Connector {
        int owner = NO_OWNER;  // a colour, as a player index
        SpriteRenderer* spr = nullptr;
        Tile* tile = nullptr;
        Direction direction = RIGHT;
    };
    struct Tile {
        int row = 0, column = 0;
        Collider2D* collider = nullptr;
        std::array<Connector, NUM_OF> connectors{};
        bool isRotating = false;
        float angle = 0;  // degrees turned in the current quarter turn
        bool isGlued = false;
    };

    // ---- settings (filled in by the scene)
    const Object* prefabTile = nullptr;  // a sprite with a touch area
    const Object* prefabConnectorRight = nullptr;
    int rows = 6, columns = 6;
    float distanceBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    SpriteRenderer* field = nullptr;
    AudioClipPtr audioRotate;
    float rotatableTileScale = 0.9f;
    float gluedTileScale = 1;
    float connectorRelDistFromCenter = 0.35f;
    float tileRotatePerSec = 360;
    bool hideGluedConnectors = false;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // Colours a connector by hand, as a tutorial or a test would lay out a puzzle; ignored outside
    // the field and for colours the round does not use.
    void PaintConnector(int row, int column, Direction direction, int owner);

    // ---- read-only views for tests and the script dump
    int GetNumColors() const { return numColors; }
    // Null outside the field.
    const Tile* GetTile(int row, int column) const;
    const Connector* GetNeighborConnectorForConnector(const Connector& connector) const;
    bool CanStillEarnScore() const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override {}
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateField();
    void CreateTileAt(int row, int column, Vector3 pos);
    void CreateConnectorOnTile(Tile& tile, Direction direction);
    void ResetField();
    // Puts a turning tile back at rest as it was before the turn began.
    void StopRotatingTile(Tile& tile);
    void SetTileGlued(Tile& tile, bool isGlued);
    void ResetTileConnectors(Tile& tile);
    void SetConnectorOwner(Connector& connector, int owner);
    void SetRandomOwnersForConnectorsWithoutMatchingNeighbors();
    void SetRandomOwnerForConnectorExcept(Connector& connector, int forbiddenOwner);

    const Tile* GetNeighborTileInDirectionTo(const Tile& tile, int direction) const;
    Tile* GetNeighborTileInDirectionTo(const Tile& tile, int direction);
    const Tile* GetTileOnTheRightFromTile(const Tile& tile) const;
    const Tile* GetTileOnTheLeftFromTile(const Tile& tile) const;
    const Tile* GetTileAboveTile(const Tile& tile) const;
    const Tile* GetTileBelowTile(const Tile& tile) const;
    static Direction GetReverseDirectionTo(Direction direction);

    void OnTileTapped(Tile& tile);
    void StartRotatingTile(Tile& tile);
    void UpdateRotationOfTiles(float deltaSec);
    void UpdateRotationOfTile(Tile& tile, float deltaSec);
    void CompleteTileRotation(Tile& tile);
    void ShiftConnectorOwnersCWForTile(Tile& tile);
    void CheckIfTileConnectsToNeighbors(Tile& tile);
    void HideConnectorsToGluedTilesFromTile(Tile& tile);

    bool CouldTileEarnScore(const Tile& tile) const;
    bool CouldTileEarnScoreForPlayer(const Tile& tile, int player) const;
    static bool HasTileConnectorsOfPlayer(const Tile& tile, int player);
    bool CouldTileBeMatchedInDirectionToEarnSchoreForPlayer(const Tile& tile, int direction, int player) const;

    Object* TileObject(const Tile& tile) const;
    Tile* At(int row, int column);
    const Tile* At(int row, int column) const;

    std::vector<std::vector<Tile>> tiles;
    int numColors = 6;
    Vector3 tileTemplateScale{1, 1, 1};
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;
    std::vector<Collider2D*> tapHits;  // reused between touches
};
