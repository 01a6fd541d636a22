#pragma once
// The random maze both maze minigames play in: a rows x columns grid of tiles whose neighbours share
// one wall object, a spanning tree carved with Kruskal's algorithm over disjoint sets plus a few
// extra openings that make loops, and every shortest path between two tiles, searched once per
// maze with Dijkstra's algorithm so that chasers need only table lookups while a round runs.
// A wall is closed while its sprite is shown. TileT derives from MazeTile<TileT> and adds what its
// minigame keeps on a tile. The field is built once (Create) and changed in place afterwards, so the
// tile and wall pointers stay valid for the scene's life.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/DisjointSetNode.h"
#include "services/HeapPriorityQueue.h"
#include "services/RandomnessUtils.h"

namespace maze {

// Counter-clockwise order; a sprite facing d is turned by d x 90 degrees.
enum Direction { RIGHT = 0, UP = 1, LEFT = 2, DOWN = 3, NUM_OF = 4 };

inline Direction GetNextCCWDirectionFrom(Direction d) { return static_cast<Direction>((d + 1) % NUM_OF); }
inline Direction GetReverseDirectionTo(Direction d) { return static_cast<Direction>((d + 2) % NUM_OF); }
inline float RotationOf(Direction d) { return 90.f * static_cast<float>(d); }

template <class TileT>
struct Wall {
    TileT* tile1 = nullptr;  // the upper or left tile (none for a border wall above or left of the field)
    TileT* tile2 = nullptr;  // the lower or right tile
    SpriteRenderer* spr = nullptr;
    bool IsClosed() const { return spr->object()->activeSelf(); }
    void SetClosed(bool closed) const { spr->object()->SetActive(closed); }
};

template <class TileT>
struct MazeTile {
    int row = 0, column = 0;
    int index = 0;  // row * columns + column: the place of every tile in the path tables
    SpriteRenderer* floor = nullptr;
    std::array<Wall<TileT>*, NUM_OF> walls{};
    std::array<TileT*, NUM_OF> neighborTile{};
    int numConnectedTiles = 0;
    // Indexed by the other tile's index: steps from this tile (-1: no path) and the first tile to step
    // to (the destination itself when it is this tile or a neighbour).
    std::vector<int> pathLengthToTile;
    std::vector<TileT*> firstTileInShortestPathToTile;

    bool IsOpenTowards(Direction d) const { return neighborTile[d] && !walls[d]->IsClosed(); }
    int PathLengthTo(const TileT& to) const { return pathLengthToTile[static_cast<size_t>(to.index)]; }
    TileT* FirstStepTo(const TileT& to) const { return firstTileInShortestPathToTile[static_cast<size_t>(to.index)]; }
};

struct FieldLayout {
    int rows = 11, columns = 11;
    float distanceBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    const Object* prefabFloor = nullptr;
    const Object* prefabHorizontalWall = nullptr;
    const Object* prefabVerticalWall = nullptr;
};

template <class TileT>
class MazeField {
public:
    using WallT = Wall<TileT>;

    // Tiles with their floors, neighbours and walls (each of the templates needs a sprite; the
    // caller checks that). Called once.
    void Create(Scene& scene, const FieldLayout& layout) {
        layout_ = layout;
        const int R = layout.rows, C = layout.columns;
        const size_t n = static_cast<size_t>(R * C);
        tiles_.clear();
        tiles_.resize(n);
        Object& root = scene.CreateObject("Maze");
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                TileT& t = At(r, c);
                t.row = r;
                t.column = c;
                t.index = r * C + c;
                Object& floor = scene.Instantiate(*layout.prefabFloor, TileCenter(r, c), layout.prefabFloor->rotation(), &root);
                floor.SetName("Floor" + std::to_string(r) + "_" + std::to_string(c));
                t.floor = floor.GetComponent<SpriteRenderer>();
                t.neighborTile[RIGHT] = c + 1 < C ? &At(r, c + 1) : nullptr;
                t.neighborTile[UP] = r > 0 ? &At(r - 1, c) : nullptr;
                t.neighborTile[LEFT] = c > 0 ? &At(r, c - 1) : nullptr;
                t.neighborTile[DOWN] = r + 1 < R ? &At(r + 1, c) : nullptr;
                t.pathLengthToTile.assign(n, -1);
                t.firstTileInShortestPathToTile.assign(n, nullptr);
            }
        const float h = layout.distanceBtwTiles / 2;
        for (TileT& t : tiles_) {
            const Vector3 p = TileCenter(t.row, t.column);
            t.walls[LEFT] = &MakeWall(scene, *layout.prefabVerticalWall, {p.x - h, p.y, 0}, t);
            t.walls[LEFT]->tile2 = &t;
            t.walls[UP] = &MakeWall(scene, *layout.prefabHorizontalWall, {p.x, p.y + h, 0}, t);
            t.walls[UP]->tile2 = &t;
        }
        for (TileT& t : tiles_) {
            const Vector3 p = TileCenter(t.row, t.column);
            t.walls[DOWN] = t.row + 1 < R ? t.neighborTile[DOWN]->walls[UP]
                                          : &MakeWall(scene, *layout.prefabHorizontalWall, {p.x, p.y - h, 0}, t);
            t.walls[RIGHT] = t.column + 1 < C ? t.neighborTile[RIGHT]->walls[LEFT]
                                              : &MakeWall(scene, *layout.prefabVerticalWall, {p.x + h, p.y, 0}, t);
            t.walls[DOWN]->tile1 = &t;
            t.walls[RIGHT]->tile1 = &t;
        }
        internalWalls_.clear();
        for (TileT& t : tiles_) {
            if (t.row >= 1) internalWalls_.push_back(t.walls[UP]);
            if (t.column >= 1) internalWalls_.push_back(t.walls[LEFT]);
        }
        wallsToDraw_.reserve(internalWalls_.size());
        orderOfSearch_.reserve(n);
        queue_ = std::make_unique<HeapPriorityQueue<TileT*>>(R * C);
    }

    bool IsBuilt() const { return !tiles_.empty(); }
    int rows() const { return layout_.rows; }
    int columns() const { return layout_.columns; }
    TileT& At(int row, int column) { return tiles_[static_cast<size_t>(row * layout_.columns + column)]; }
    const TileT& At(int row, int column) const { return tiles_[static_cast<size_t>(row * layout_.columns + column)]; }
    std::vector<TileT>& Tiles() { return tiles_; }
    const std::vector<TileT>& Tiles() const { return tiles_; }
    const std::vector<std::unique_ptr<WallT>>& Walls() const { return walls_; }
    // UP walls of rows 1 and below and LEFT walls of columns 1 and beyond, row by row, UP first.
    const std::vector<WallT*>& GetListOfInternalWalls() const { return internalWalls_; }

    Vector3 TileCenter(int row, int column) const {
        const float d = layout_.distanceBtwTiles;
        return {d * static_cast<float>(column) - d * static_cast<float>(layout_.columns - 1) * 0.5f,
                layout_.fieldYCenter + d * static_cast<float>(layout_.rows - 1) * 0.5f - d * static_cast<float>(row), 0};
    }

    // Kruskal, then the extra openings, then the open-wall counts. `owner` names the controller in
    // the warning about a sparsity that asks for more walls than are left closed.
    void GenerateMaze(float mazeSparsity, const std::string& owner) {
        GenerateMazeWithKruskalAlgorithm();
        DeactivateSomeInternalWallsRandomly(mazeSparsity, owner);
        CalculateNumConnectedTilesForTiles();
    }

    void GenerateMazeWithKruskalAlgorithm() {
        for (WallT* w : internalWalls_) w->SetClosed(true);
        std::vector<DisjointSet::Node> sets(tiles_.size());
        wallsToDraw_.assign(internalWalls_.begin(), internalWalls_.end());
        while (!wallsToDraw_.empty()) {
            WallT* w = RandomnessUtils::GetAndRemoveRandomElementFromList(wallsToDraw_);
            DisjointSet::Node& a = sets[static_cast<size_t>(w->tile1->index)];
            DisjointSet::Node& b = sets[static_cast<size_t>(w->tile2->index)];
            if (a.GetRootOfSetRecursively() == b.GetRootOfSetRecursively()) continue;
            a.JoinSetsWith(b);
            w->SetClosed(false);
        }
    }

    // n = sparsity x inner walls, halves to even. A spanning tree leaves inner walls - (tiles - 1)
    // closed: asking for more would draw from an emptied list, so n is capped there with a warning.
    int DeactivateSomeInternalWallsRandomly(float mazeSparsity, const std::string& owner) {
        const int inner = static_cast<int>(internalWalls_.size());
        int n = static_cast<int>(std::nearbyint(mazeSparsity * static_cast<float>(inner)));
        int closed = 0;
        for (const WallT* w : internalWalls_) closed += w->IsClosed() ? 1 : 0;
        if (n > closed) {
            Log::Warning(owner + ": mazeSparsity " + std::to_string(mazeSparsity) + " asks to open " +
                         std::to_string(n) + " more walls but only " + std::to_string(closed) +
                         " inner walls are closed. Opening " + std::to_string(closed));
            n = closed;
        }
        if (n <= 0) return 0;
        wallsToDraw_.assign(internalWalls_.begin(), internalWalls_.end());
        int opened = 0;
        while (opened < n && !wallsToDraw_.empty()) {
            WallT* w = RandomnessUtils::GetAndRemoveRandomElementFromList(wallsToDraw_);
            if (!w->IsClosed()) continue;
            w->SetClosed(false);
            ++opened;
        }
        return opened;
    }

    void CalculateNumConnectedTilesForTiles() {
        for (TileT& t : tiles_) {
            t.numConnectedTiles = 0;
            for (int d = 0; d < NUM_OF; ++d) t.numConnectedTiles += t.IsOpenTowards(static_cast<Direction>(d)) ? 1 : 0;
        }
    }

    // One Dijkstra run per tile, in row-major order, each followed by the first steps from it.
    void CalculateAllShortestPathsInMaze() {
        for (TileT& seed : tiles_) {
            InitCashedPathfindingDataForTile(seed);
            CalculateAllShortestPathsLengthsFromTileWithDijkstraAlgo(seed);
            CalculateFirstTilesAlongShortestPathsToTilesFrom(seed);
        }
    }

    // Steps walked back from `to` toward `from` along a shortest path: the first open neighbour, in
    // the order RIGHT, UP, LEFT, DOWN, whose length from `from` is one less. This choice decides which
    // of several shortest paths a chaser follows.
    static TileT* StepBackTowardSeed(const TileT& from, const TileT& current) {
        const int wanted = from.PathLengthTo(current) - 1;
        for (int d = 0; d < NUM_OF; ++d) {
            const Direction dir = static_cast<Direction>(d);
            if (current.IsOpenTowards(dir) && from.PathLengthTo(*current.neighborTile[dir]) == wanted)
                return current.neighborTile[dir];
        }
        return nullptr;
    }

private:
    WallT& MakeWall(Scene& scene, const Object& prefab, Vector3 position, TileT& tile) {
        Object& o = scene.Instantiate(prefab, position, prefab.rotation(), tile.floor->object());
        walls_.push_back(std::make_unique<WallT>());
        walls_.back()->spr = o.GetComponent<SpriteRenderer>();
        return *walls_.back();
    }

    void InitCashedPathfindingDataForTile(TileT& seed) {
        std::fill(seed.pathLengthToTile.begin(), seed.pathLengthToTile.end(), -1);
        std::fill(seed.firstTileInShortestPathToTile.begin(), seed.firstTileInShortestPathToTile.end(), nullptr);
    }

    // Unit steps. The order tiles leave the queue is the order of their lengths: it is kept for the
    // first steps below.
    void CalculateAllShortestPathsLengthsFromTileWithDijkstraAlgo(TileT& seed) {
        HeapPriorityQueue<TileT*>& q = *queue_;
        q.Clear();
        orderOfSearch_.clear();
        q.Enqueue(&seed, 0);
        seed.pathLengthToTile[static_cast<size_t>(seed.index)] = 0;
        seed.firstTileInShortestPathToTile[static_cast<size_t>(seed.index)] = &seed;
        while (q.Count() > 0) {
            TileT* t = q.Dequeue();
            orderOfSearch_.push_back(t);
            const int l = seed.PathLengthTo(*t) + 1;
            for (int d = 0; d < NUM_OF; ++d) {
                const Direction dir = static_cast<Direction>(d);
                if (!t->IsOpenTowards(dir)) continue;
                TileT* n = t->neighborTile[dir];
                int& length = seed.pathLengthToTile[static_cast<size_t>(n->index)];
                if (length == -1) {
                    q.Enqueue(n, static_cast<float>(l));
                    length = l;
                } else if (l < length) {
                    q.UpdatePriority(n, static_cast<float>(l));
                    length = l;
                }
            }
        }
    }

    // first(D) = D for lengths up to 1; beyond, the tile reached at length 1 by stepping back from D.
    // Stepping back from D reaches the same tiles as stepping back from the tile one step back, so
    // first(D) = first(that tile): in order of length each table entry is one lookup, the same result
    // as walking every path back to its start.
    void CalculateFirstTilesAlongShortestPathsToTilesFrom(TileT& seed) {
        for (TileT* d : orderOfSearch_) {
            TileT*& first = seed.firstTileInShortestPathToTile[static_cast<size_t>(d->index)];
            if (seed.PathLengthTo(*d) <= 1) {
                first = d;
                continue;
            }
            const TileT* back = StepBackTowardSeed(seed, *d);
            first = back ? seed.FirstStepTo(*back) : nullptr;
        }
    }

    FieldLayout layout_;
    std::vector<TileT> tiles_;
    std::vector<std::unique_ptr<WallT>> walls_;
    std::vector<WallT*> internalWalls_;
    std::vector<WallT*> wallsToDraw_;
    std::vector<TileT*> orderOfSearch_;
    std::unique_ptr<HeapPriorityQueue<TileT*>> queue_;
};

} // namespace maze
