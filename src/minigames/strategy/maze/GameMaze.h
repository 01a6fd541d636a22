#pragma once
// Maze: every player's mouse runs through one shared random maze eating the corn in its dead ends,
// while the computer's cat hunts the nearest mouse along shortest paths. A mouse runs on by itself
// along corridors, turns back at dead ends, and at a junction stops and turns on the spot from one
// open way to the next; its player's button sends it off the way it faces. A corn is a point; a
// caught mouse is out for the round. The round ends with the last corn, the last mouse caught, or
// the round limit; alone, a player plays until the mouse is caught or the maze is empty.
// Each scheduled round carves a new maze in place and searches all its shortest paths while the
// start dialog shows; during play the cat only looks them up.
#include <string>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/MazeField.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;
class SpriteRenderer;

class GameMaze : public ComponentBase<GameMaze, GameSameScreenMultiplayerScored> {
public:
    // Beyond this a tile gets too small to follow a mouse on a phone.
    static constexpr int MAX_TILES_PER_SIDE = 25;
    static constexpr int MIN_TILES_PER_SIDE = 3;  // start tiles in corners and mid-edges stay distinct

    using Direction = maze::Direction;
    struct Tile;
    using Wall = maze::Wall<Tile>;
    struct Tile : maze::MazeTile<Tile> {
        SpriteRenderer* corn = nullptr;
    };

    struct MouseRunner {
        int owner = 0;
        SpriteRenderer* spr = nullptr;  // shown = alive
        Direction curFacing = maze::UP;
        Tile* curTile = nullptr;
        Tile* nextTile = nullptr;  // curTile while standing
        bool isWaitingAtJunction = false;
        float timestapLastRotatedAtJunction = 0;
        Collider2D* collider = nullptr;
        SpriteRenderer* arrow = nullptr;  // the mouse's first child; shown while it waits at a junction
    };

    struct Cat {
        SpriteRenderer* spr = nullptr;
        Tile* curTile = nullptr;
        Tile* nextTile = nullptr;
        bool isAtTileCenter = true;
        Collider2D* collider = nullptr;
    };

    // ---- settings (filled in by the scene)
    const Object* prefabFloor = nullptr;
    const Object* prefabHorizontalWall = nullptr;
    const Object* prefabVerticalWall = nullptr;
    const Object* prefabCorn = nullptr;
    const Object* prefabMouse = nullptr;  // sprite, collision shape, an arrow sprite as first child
    const Object* prefabCat = nullptr;    // sprite and collision shape
    const Object* prefabBtnMove = nullptr;  // sprite and touch area
    int rows = 11;
    int columns = 11;
    float distanceBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    float mazeSparsity = 0.04f;
    float mouseSpeed = 1;
    float mouseWaitSecBtwRotating = 1;
    bool reverseMouseIfTapWhileMoving = false;
    float catSpeed = 1;
    AudioClipPtr audioMouseAtJunction;

    GameMaze() = default;
    // Copies take the settings only: the field belongs to the scene object it was built for.
    GameMaze(const GameMaze& other);

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- views for tests, the benchmarks and scripted play
    maze::MazeField<Tile>& Field() { return field; }
    const maze::MazeField<Tile>& Field() const { return field; }
    const std::vector<MouseRunner>& Mice() const { return mice; }
    std::vector<MouseRunner>& Mice() { return mice; }
    const Cat& GetCat() const { return cat; }
    Cat& GetCat() { return cat; }
    const std::vector<SpriteRenderer*>& MoveButtons() const { return btnMove; }
    int GetNumUneatenCornInMaze() const { return numUneatenCornInMaze; }
    bool IsMouseAlive(int player) const;

    // After a test or a script changes walls by hand: the open-wall counts, the corn in the dead ends
    // and every shortest path again, as a scheduled round does them.
    void CalculateNumConnectedTilesForTiles() { field.CalculateNumConnectedTilesForTiles(); }
    void PlaceCornInDeadends();
    void CalculateAllShortestPathsInMaze() { field.CalculateAllShortestPathsInMaze(); }
    // Puts a mouse on a tile's centre facing `facing`, standing (as at the round's start).
    void PlaceMouseAt(int player, Tile& tile, Direction facing);
    void PlaceCatAt(Tile& tile);

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override {}
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    struct StartPosition {
        int row, column;
        Direction facing;
        Vector3 buttonCentre;
        bool upsideDown;
    };

    bool TemplatesUsable() const;
    void CreateField();
    void CreateButtons();
    void CreateMice();
    void CreateCat();
    StartPosition StartPositionOf(int player) const;

    // ---- a new round
    void GenerateMaze();
    void ShowAllMiceAndButtons();
    void PlaceMiceAtStartPositions();
    void RemoveCornFromTilesWhereMiceAre();
    void PlaceCatAtFieldCenter();

    // ---- mice
    void UpdateMice();
    void UpdateMouse(MouseRunner& mouse);
    void OnMouseArrivedAtTile(MouseRunner& mouse);
    void CheckIfMouseEatsCorn(MouseRunner& mouse);
    void OrderMouseToLeaveDeadend(MouseRunner& mouse);
    void OrderMouseToWaitAndRotateAtJunction(MouseRunner& mouse);
    void StartMovingMouseInDirection(MouseRunner& mouse, Direction d);
    void InstantlyReverseMovementOfMouse(MouseRunner& mouse);
    void TurnMouseTo(MouseRunner& mouse, Direction d);
    Direction GetNextAvailableDirectionForMouseInCCW(const MouseRunner& mouse) const;
    Direction GetNextAvailableDirectionForMouseInCCWButNotReverse(const MouseRunner& mouse) const;
    void OnMoveBtnPressedByPlayer(int player);

    // ---- the cat
    void UpdateCat();
    void PickNewDirectionForCat();
    void UpdateCatMovement();
    void CheckIfCatEatsAnyMice();
    void KillMouseOfPlayer(int player);

    // Moves `o` toward `target` by `step`; true when it was closer than a step and is put there.
    static bool MoveToward(Object& o, Vector3 target, float step);
    float Now() const;
    bool IsRunning() const { return gameState == RUNNING; }

    maze::MazeField<Tile> field;
    std::vector<MouseRunner> mice;
    std::vector<SpriteRenderer*> btnMove;
    Cat cat;
    int numUneatenCornInMaze = 0;
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;
};
