/*
 * Runs a touch game on a grid of randomly coloured tiles. Startup corrects the settings and builds
 * the grid, and each scheduled round redraws the colours. A touch is resolved from sprite to cell,
 * a flood fill marks the connected area of that colour, and the marks are then used to count
 * points and, with several players, to recolour the area. tileOwner holds the colour indices and
 * SetTileOwner keeps the sprites in step with it. With one player a turn timer also runs, and a
 * timeout or a wrong colour ends the round.
 */
#include "GameAreas.h"

#include <cmath>
#include <string>

#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

namespace {
// Beyond this the tiles get too small to touch.
constexpr int kMaxTilesPerSide = 30;

// Converts an index for the vectors. A negative value would turn into a huge one, so callers check
// the range first.
size_t At(int i) { return static_cast<size_t>(i); }

// Too small a count takes the fallback, too large a one is cut to the maximum: for rows, 0 becomes
// 9 and 45 becomes 30.
void FixCount(int& value, const char* name, int fallback) {
    if (value >= 1 && value <= kMaxTilesPerSide) return;
    value = value < 1 ? fallback : kMaxTilesPerSide;
    Log::Warning(std::string("GameAreas: ") + name + " must be 1 to " + std::to_string(kMaxTilesPerSide) +
                 ". Setting " + name + " to " + std::to_string(value));
}
} // namespace

// ---------------------------------------------------------------- settings and building

void GameAreas::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabTile", prefabTile);
    d.Field("rows", rows);
    d.Field("columns", columns);
    d.Field("distanceBtwTiles", distanceBtwTiles);
    // A position, not a size, so zero and negative values are valid here.
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative();
    d.Field("field", field).CanBeNull();
    timer.DeclareSettings(d);
    d.Field("audioTake", audioTake).CanBeNull();
    d.Field("audioWrong", audioWrong).CanBeNull();
}

void GameAreas::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // Has to come before CreateField, which sizes its grids from rows and columns.
    CorrectSettings();
    if (prefabTile && prefabTile->GetComponent<SpriteRenderer>()) {
        // Read before CreateField, because SetTileOwner already applies this alpha to the first
        // tint.
        tileAlpha = prefabTile->GetComponent<SpriteRenderer>()->color.a;
        CreateField();
        // While this stays false, touches and field resets are skipped, so nothing indexes the
        // empty grids.
        isFieldBuilt = true;
    } else {
        Log::Error("GameAreas needs a sprite on prefabTile; the field stays empty");
    }
    if (numPlayers == 1) {
        timer.StoreLaidOutBarScale();
    }
    timer.ShowBar(false);  // with several players for good
}

void GameAreas::CorrectSettings() {
    FixCount(rows, "rows", 9);
    FixCount(columns, "columns", 7);
    // NaN compares false with everything, so "<= 0" alone would let it through.
    if (!std::isfinite(distanceBtwTiles) || distanceBtwTiles <= 0) {
        distanceBtwTiles = 0.2f;
        Log::Warning("GameAreas: distanceBtwTiles must be above 0. Setting distanceBtwTiles to 0.2");
    }
    timer.CorrectSettings("GameAreas");
}

void GameAreas::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    if (timer.turnProgressBar) timer.turnProgressBar->color = theme.gameObjectPrimaryColor;
    if (timer.turnProgressBarBg) timer.turnProgressBarBg->color = theme.gameObjectSecondaryColor;
    // The tiles are left out: their colours tell whose they are and don't follow the theme.
    if (field) field->color = theme.gameObjectSecondaryColor;
}

// Centres the grid on x = 0 and fieldYCenter, with row 0 at the top. With 9 rows, 7 columns, a
// pitch of 0.2 and a centre of 0.1, columns run from x = -0.6 to 0.6 and rows from y = 0.9 down to
// -0.7.
Vector3 GameAreas::TileCenter(int row, int column) const {
    const float d = distanceBtwTiles;
    return {d * static_cast<float>(column) - d * static_cast<float>(columns - 1) * 0.5f,
            fieldYCenter + d * static_cast<float>(rows - 1) * 0.5f - d * static_cast<float>(row), 0};
}

void GameAreas::CreateField() {
    tiles.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    tileOwner.assign(At(rows), std::vector<int>(At(columns), 0));
    reachability.assign(At(rows), std::vector<int>(At(columns), 0));
    // No ring can hold more tiles than the grid, so the flood fill never has to grow these
    // buffers.
    ring.reserve(At(rows * columns));
    nextRing.reserve(At(rows * columns));
    // Parent of all the tiles; this local hides the member of the same name, which is the plate.
    Object& field = scene().CreateObject("Field");
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Object& tile = scene().Instantiate(*prefabTile, TileCenter(r, c), 0, &field);
            tile.SetName("Tile" + std::to_string(r) + "_" + std::to_string(c));
            tiles[At(r)][At(c)] = tile.GetComponent<SpriteRenderer>();
            SetTileOwner(r, c, Random::Range(0, NUM_COLORS));
        }
}

// Every colour change goes through here so that data and tint agree. newOwner must be 0 to
// NUM_COLORS - 1, since it later indexes an array of that size.
void GameAreas::SetTileOwner(int row, int column, int newOwner) {
    tileOwner[At(row)][At(column)] = newOwner;
    if (SpriteRenderer* s = tiles[At(row)][At(column)]) s->color = PlayersColors::GetColorOfPlayerWithAlpha(newOwner, tileAlpha);
}

// Draws whole grids until each player's colour is present. The attempts are capped because a small
// grid may never satisfy this, such as one tile for two players; the last draw then stays in
// place.
void GameAreas::ResetField() {
    for (int attempt = 0; attempt < MAX_FIELD_ATTEMPTS; ++attempt)
        if (TryResetField()) return;
    Log::Error("Failed to generate a field where all player would have at least 1 tile");
}

bool GameAreas::TryResetField() {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) SetTileOwner(r, c, Random::Range(0, NUM_COLORS));
    return AllPlayersHaveAtLeast1Tile();
}

bool GameAreas::AllPlayersHaveAtLeast1Tile() const {
    int found[NUM_COLORS] = {};
    for (const auto& row : tileOwner)
        for (int owner : row) found[owner] = 1;
    // Only the colours of players taking part count; alone, a single tile of colour 0 is enough.
    for (int p = 0; p < numPlayers && p < NUM_COLORS; ++p)
        if (!found[p]) return false;
    return true;
}

// ---------------------------------------------------------------- round cycle

void GameAreas::OnNewRoundScheduled() {
    if (isFieldBuilt) ResetField();
    timer.ShowBar(false);
}

void GameAreas::OnRoundStarted() {
    if (numPlayers != 1) return;
    // The limit shortens during a round, so it is put back before the first turn starts.
    timer.RestoreInitialLimit();
    timer.ShowBar(true);
    Reset1PlayerTurnTimer();
}

void GameAreas::OnRoundEnded() {
    if (numPlayers == 1) timer.ShowBar(false);
}

void GameAreas::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (numPlayers == 1 && IsGameInteractable()) Update1PlayerTurnTimer();
}

// ---------------------------------------------------------------- one-player turn timer

void GameAreas::Reset1PlayerTurnTimer() { timer.Reset(Now()); }

void GameAreas::Update1PlayerTurnTimer() {
    if (timer.HasRunOut(Now())) {
        AudioUtils::PlaySound(audioSource, audioWrong);
        EndRound();
    } else {
        Update1PlayerTimerBar();
    }
}

void GameAreas::Update1PlayerTimerBar() { timer.RedrawBar(Now()); }

// ---------------------------------------------------------------- touches

void GameAreas::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isFieldBuilt) return;
    const Camera* camera = scene().MainCamera();
    if (camera) OnSpriteTapped(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos));
}

// Finds the cell by comparing sprite pointers. The null check comes first, or a null sprite could
// match an empty cell; a sprite that is no tile matches nothing and is ignored.
void GameAreas::OnSpriteTapped(SpriteRenderer* sprite) {
    if (!sprite || !sprite->object()->activeInHierarchy()) return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (tiles[At(r)][At(c)] == sprite) {
                OnTileTapped(r, c);
                return;
            }
}

void GameAreas::OnTileTapped(int row, int column) {
    const int color = tileOwner[At(row)][At(column)];
    if (numPlayers == 1 && color != 0) {
        AudioUtils::PlaySound(audioSource, audioWrong);
        EndRound();
        return;
    }
    // A reference to the shared reachability grid, valid until the next build. Recolouring changes
    // tileOwner only, so the marks hold while the area is being replaced.
    const Grid<int>& area = BuildReachabilityMapFromTile(row, column, color);
    // The points go to the player of the colour, whoever touched.
    if (color < numPlayers) EarnPoints(GetNumReachableTilesInMap(area), color);
    AudioUtils::PlaySound(audioSource, audioTake);
    if (numPlayers > 1) {
        ReplaceAllTilesInColoredAreaWithRandomTiles(area);
        // The recolouring may have removed the last tile of some player's colour; then the whole
        // grid is redrawn so that everyone can score.
        if (!AllPlayersHaveAtLeast1Tile()) ResetField();
    } else {
        Reset1PlayerTurnTimer();
        ResetField();
    }
}

// Breadth-first flood fill, where 0 means not reached. Tiles travel as one number: with 7 columns,
// row 2, column 3 is 17, and 17 / 7 and 17 % 7 give 2 and 3 back.
const GameAreas::Grid<int>& GameAreas::BuildReachabilityMapFromTile(int row, int column, int startTileOwner) {
    for (auto& r : reachability) std::fill(r.begin(), r.end(), 0);
    ring.clear();
    reachability[At(row)][At(column)] = 1;
    ring.push_back(row * columns + column);
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int mark = 2; !ring.empty(); ++mark) {
        nextRing.clear();
        for (int tile : ring) {
            const int r = tile / columns, c = tile % columns;
            for (const auto& step : kSteps) {
                const int nr = r + step[0], nc = c + step[1];
                // Must precede the lookups below, which don't check their indices.
                if (nr < 0 || nc < 0 || nr >= rows || nc >= columns) continue;
                if (reachability[At(nr)][At(nc)] != 0 || tileOwner[At(nr)][At(nc)] != startTileOwner) continue;
                // Marked when found, not when visited, so a tile bordering two ring tiles is
                // queued once and the loop ends.
                reachability[At(nr)][At(nc)] = mark;
                nextRing.push_back(nr * columns + nc);
            }
        }
        // Swapping lets both buffers keep their memory for later touches.
        ring.swap(nextRing);
    }
    return reachability;
}

int GameAreas::GetNumReachableTilesInMap(const Grid<int>& reachabilityMap) const {
    int n = 0;
    for (const auto& row : reachabilityMap)
        for (int mark : row) n += mark != 0;
    return n;
}

void GameAreas::ReplaceAllTilesInColoredAreaWithRandomTiles(const Grid<int>& reachabilityMap) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (reachabilityMap[At(r)][At(c)] == 0) continue;
            // Uniform over the five other colours in one draw: "draw until different" without the loop.
            const int current = tileOwner[At(r)][At(c)];
            int color = Random::Range(0, NUM_COLORS - 1);
            // Skips over the current colour: if that is 2, draws 0 and 1 stay, while 2, 3 and 4
            // become 3, 4 and 5.
            if (color >= current) ++color;
            SetTileOwner(r, c, color);
        }
}

// ---------------------------------------------------------------- helpers and views

float GameAreas::Now() const { return engine().time().time; }

// Checks against the real grid sizes, not rows and columns, so it also returns -1 before the field
// is built. The row is tested first because the column test indexes with it.
int GameAreas::GetTileOwner(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(tileOwner.size()) ||
        column >= static_cast<int>(tileOwner[At(row)].size()))
        return -1;
    return tileOwner[At(row)][At(column)];
}

// Overwrites the shared reachability grid, so it isn't const and ends the use of any map obtained
// earlier.
int GameAreas::AreaSizeAt(int row, int column) {
    if (GetTileOwner(row, column) < 0) return 0;
    return GetNumReachableTilesInMap(BuildReachabilityMapFromTile(row, column, tileOwner[At(row)][At(column)]));
}
