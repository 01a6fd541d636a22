/*
 * Runs a sliding board on which polygons with equal vertex counts fuse into one with a vertex
 * more, for the points of the player on turn. A tapped button tilts the field, either at once or
 * as a slide that Update moves on frame by frame. Both ways share the same processing order,
 * stopping rule and merge and move steps, and both end in ProceedToNextTurn, which passes the
 * turn, lays new triangles and checks for the end of the round. The vertex counts per cell are the
 * state the rules read. The polygon renderers, one fixed to each cell, only display it and are
 * switched on and off.
 */
#include "GamePolygons.h"

#include <algorithm>
#include <cmath>

#include "framework/GUITheme.h"
#include "minigames/common/TurnBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
// Beyond this the cells get too small to read the polygons.
constexpr int kMaxCellsPerSide = 12;
constexpr float kFieldAlpha = 0.33f;
constexpr float kButtonAlpha = 0.5f;

// The index must not be negative: -1 would become a huge subscript. Callers check bounds first.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

// ---------------------------------------------------------------- settings and building

void GamePolygons::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("btnLeft", btnLeft);
    d.Field("btnRight", btnRight);
    d.Field("btnUp", btnUp);
    d.Field("btnDown", btnDown);
    d.Field("prefabPolygon", prefabPolygon);
    d.Field("sprPolygonWithVertices", sprPolygonWithVertices);
    d.Field("scoreForCreatingPolygon", scoreForCreatingPolygon);
    d.Field("prefabTile", prefabTile);
    d.Field("rows", rows).Range(1, kMaxCellsPerSide, 5);
    d.Field("columns", columns).Range(1, kMaxCellsPerSide, 5);
    d.Field("distanceBtwTiles", distanceBtwTiles).AtLeast(0.01, 0.25);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0);
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    d.Field("turnDurationLimitSec", turnDurationLimitSec).AtLeast(0.1, 2);
    d.Field("field", field);
    d.Field("audioThump", audioThump);
    d.Field("audioTimeout", audioTimeout);
    // The upper limit is the cell count of the largest grid, 12 · 12 = 144. ShowAFewTriangles cuts
    // the number further to the cells that are free.
    d.Field("numNewTrianglesPerTurn", numNewTrianglesPerTurn).CanBeZero().Range(0, kMaxCellsPerSide * kMaxCellsPerSide, 2);
    d.Field("showAnimations", showAnimations);
    d.Field("polygonTiltDistPerSec", polygonTiltDistPerSec).AtLeast(0.01, 1);
}

void GamePolygons::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    EnsureSettingsUsable();
    // Later code uses these sprites and components without null checks, so a gap in any of them
    // keeps the whole field from being built.
    const bool usable = prefabTile && prefabTile->GetComponent<SpriteRenderer>() && prefabPolygon &&
                        prefabPolygon->GetComponent<SpriteRenderer>() && sprPolygonWithVertices.size() >= 2 &&
                        std::none_of(sprPolygonWithVertices.begin(), sprPolygonWithVertices.end(),
                                     [](const auto& s) { return s == nullptr; });
    if (usable) {
        CreateField();
        // Set only once the grids are filled: the round handlers, Update, touches and PutPolygonAt
        // all test it before they index a cell.
        isFieldBuilt = true;
    } else {
        Log::Error("GamePolygons needs sprites on prefabTile and prefabPolygon and at least the triangle and the "
                   "square in sprPolygonWithVertices; the field stays empty");
    }
    // Taken before the first redraw shrinks the bar, as each later redraw is worked out from this
    // full length.
    if (turnProgressBar) turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar);
    // None of these lists holds a cell twice, so room for one entry per cell spares them from
    // growing during play.
    const size_t cells = At(rows * columns);
    emptyTiles.reserve(cells);
    tiltOrder.reserve(cells);
    unprocessedAnimatedTiltingPolygons.reserve(cells);
}

void GamePolygons::EnsureSettingsUsable() {
    // Every polygon that can be made needs a score; the missing ones score as the largest listed.
    const size_t needed = sprPolygonWithVertices.size();
    // The filler repeats the last entry: with four sprites, scores {1, 3} become {1, 3, 3, 3}, and
    // an empty list becomes all ones. Surplus entries are left alone.
    if (scoreForCreatingPolygon.size() < needed) {
        const int filler = scoreForCreatingPolygon.empty() ? 1 : scoreForCreatingPolygon.back();
        scoreForCreatingPolygon.resize(needed, filler);
        Log::Warning("GamePolygons: scoreForCreatingPolygon must hold " + std::to_string(needed) +
                     " entries. Setting the missing entries to " + std::to_string(filler));
    }
}

// Row 0 is the top row and column 0 the leftmost, with the grid centred on x = 0 and fieldYCenter.
// With 5 columns at a distance of 0.25, column 0 lies at 0.25 · 0 - 0.25 · 4 · 0.5 = -0.5, column
// 2 at 0 and column 4 at 0.5.
Vector3 GamePolygons::GetTilePos(Tile tile) const {
    const float d = distanceBtwTiles;
    return {d * static_cast<float>(tile.column) - d * static_cast<float>(columns - 1) * 0.5f,
            fieldYCenter + d * static_cast<float>(rows - 1) * 0.5f - d * static_cast<float>(tile.row), 0};
}

void GamePolygons::CreateField() {
    tiles.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    polygonsOnTiles.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    verticesOfPolygonOnTile.assign(At(rows), std::vector<int>(At(columns), 0));
    const Color cell = GUITheme::CurrentTheme().cameraBackgroundColor;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Vector3 pos = GetTilePos({r, c});
            SpriteRenderer* tile = scene().Instantiate(*prefabTile, pos).GetComponent<SpriteRenderer>();
            tile->color = cell;
            tiles[At(r)][At(c)] = tile;
            // Every cell gets its polygon object up front, hidden while the cell is empty. Play
            // creates and destroys none; it changes sprite, colour and visibility.
            Object& polygon = scene().Instantiate(*prefabPolygon, pos);
            polygon.SetActive(false);
            polygonsOnTiles[At(r)][At(c)] = polygon.GetComponent<SpriteRenderer>();
        }
}

void GamePolygons::ResetField() {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            verticesOfPolygonOnTile[At(r)][At(c)] = 0;
            Object& polygon = *polygonsOnTiles[At(r)][At(c)]->object();
            // A slide moves the renderer itself, so clearing the count alone could leave a picture
            // away from its cell.
            polygon.SetLocalPosition(GetTilePos({r, c}));
            polygon.SetActive(false);
        }
}

void GamePolygons::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (auto& row : tiles)
        for (SpriteRenderer* tile : row) tile->color = theme.cameraBackgroundColor;
    // Once a turn has begun, the field and the buttons carry the player's colour, which a theme
    // change must not overwrite.
    if (playerMakingTurn < 0) {
        if (field) field->color = theme.gameObjectSecondaryColor;
        TintButtons(GFXUtils::ColorWithAlpha(theme.gameObjectPrimaryColor, kButtonAlpha));
    }
    if (turnProgressBarBg) turnProgressBarBg->color = theme.gameObjectPrimaryColor;
}

// ---------------------------------------------------------------- round cycle

void GamePolygons::OnNewRoundScheduled() {
    // A tilt of the last round may still be listed: it must not slide polygons of this one.
    StopTiltAnimation();
    ShowTurnBar(false);
    // The value -1 makes the first ProceedToNextTurn pick player 0, and tells it that no tilt came
    // before.
    playerMakingTurn = -1;
    scoreEarnedThisTurn = 0;
    if (!isFieldBuilt) return;
    ResetField();
    const Theme& theme = GUITheme::CurrentTheme();
    if (field) field->color = theme.gameObjectSecondaryColor;
    // A round that ended during a slide left the buttons hidden, since only ProceedToNextTurn
    // would have shown them again.
    ShowButtons();
    TintButtons(GFXUtils::ColorWithAlpha(theme.gameObjectPrimaryColor, kButtonAlpha));
}

void GamePolygons::OnRoundStarted() {
    if (!isFieldBuilt) return;
    ShowTurnBar(IsTurnBarInUse());
    // Starts player 0's turn and lays the first triangles on the cleared field.
    ProceedToNextTurn();
}

void GamePolygons::OnRoundEnded() {
    // The round is over: the slide under way stops where the polygons are, and scores no more.
    StopTiltAnimation();
    ShowTurnBar(false);
}

bool GamePolygons::IsGameInteractable() {
    // The slide list, the direction flags and the stop tile describe a single tilt, so a second
    // one must not start before the first is done.
    return !IsTiltAnimationRunning() && GameSameScreenMultiplayerScored::IsGameInteractable();
}

void GamePolygons::Update() {
    GameSameScreenMultiplayerScored::Update();
    // The state is read after the base update, so a change made there already counts in this
    // frame.
    if (!isFieldBuilt || gameState != RUNNING) return;
    if (IsTiltAnimationRunning()) {
        // The turn timer waits while the field tilts.
        UpdateTiltAnimation(engine().time().deltaTime);
        // The slide's time is not charged to anyone: ProceedToNextTurn takes a fresh timestamp
        // when the slide ends.
        return;
    }
    if (IsTurnBarInUse()) UpdateTurnProgress();
}

// ---------------------------------------------------------------- touches

void GamePolygons::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isFieldBuilt) return;
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    const SpriteRenderer* sprite = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    if (sprite && sprite->object()->activeInHierarchy()) OnSpriteTapped(sprite);
}

// Buttons are recognised by pointer. A tap whose frontmost sprite is a tile, a polygon or the
// backdrop matches none of them and does nothing.
void GamePolygons::OnSpriteTapped(const SpriteRenderer* sprite) {
    if (sprite == btnLeft) TiltField(Direction::LEFT);
    else if (sprite == btnRight) TiltField(Direction::RIGHT);
    else if (sprite == btnUp) TiltField(Direction::UP);
    else if (sprite == btnDown) TiltField(Direction::DOWN);
}

void GamePolygons::TiltField(Direction direction) {
    if (showAnimations) TiltFieldAnimated(direction);
    else TiltFieldInstantly(direction);
}

// ---------------------------------------------------------------- instant tilts

void GamePolygons::SortTilesForTilt(Direction direction, std::vector<Tile>& out) const {
    // The list is a snapshot of the occupied cells. For a tilt to the right, a row 3 3 0 is listed
    // as column 1, then column 0: the first triangle moves to column 2, and the second finds it
    // there and merges into a square. LEFT and UP both use the plain ascending order.
    out.clear();
    // Cells nearest the wall the field tilts to go first, so each polygon meets the ones already
    // pushed.
    const bool bottomFirst = direction == Direction::DOWN, rightFirst = direction == Direction::RIGHT;
    for (int i = 0; i < rows; ++i) {
        const int r = bottomFirst ? rows - 1 - i : i;
        for (int j = 0; j < columns; ++j) {
            const int c = rightFirst ? columns - 1 - j : j;
            if (VerticesAt({r, c}) > 0) out.push_back({r, c});
        }
    }
}

void GamePolygons::TiltFieldInstantly(Direction direction) {
    SortTilesForTilt(direction, tiltOrder);
    for (const Tile tile : tiltOrder) PushPolygonInstantly(tile, direction);
    ProceedToNextTurn();
}

// A polygon made earlier in the same tilt can merge again. Tilting 3 3 4 to the left, column 1
// merges into column 0 and makes 4; column 2 then meets that 4 and makes 5, if the largest kind
// allows it.
void GamePolygons::PushPolygonInstantly(Tile tile, Direction direction) {
    if (VerticesAt(tile) == 0) return;
    const Tile stop = GetStopTile(tile, direction);
    if (stop == tile) return;
    // The stop is another cell here, either empty or holding a partner to merge with. An empty one
    // counts 0 and this polygon more than 0, so equal counts can only mean a merge.
    if (VerticesAt(stop) == VerticesAt(tile)) MergePolygonFromIntoInstantly(tile, stop);
    else MovePolygonFromToInstantly(tile, stop);
}

// Finds the nearest occupied cell on the way to the wall. The wall itself counts as an obstacle at
// -1, just outside the grid, so the caller's b + 1 gives column 0 without a special case.
int GamePolygons::GetObstacleColumnWhenTiltingLeftFrom(int row, int column) const {
    for (int c = column - 1; c >= 0; --c)
        if (VerticesAt({row, c}) != 0) return c;
    return -1;
}

int GamePolygons::GetObstacleColumnWhenTiltingRightFrom(int row, int column) const {
    for (int c = column + 1; c < columns; ++c)
        if (VerticesAt({row, c}) != 0) return c;
    // The right wall stands one past the last column, so that b - 1 is the last column.
    return columns;
}

int GamePolygons::GetObstacleRowWhenTiltingUpFrom(int row, int column) const {
    for (int r = row - 1; r >= 0; --r)
        if (VerticesAt({r, column}) != 0) return r;
    // The top wall, one row above row 0.
    return -1;
}

int GamePolygons::GetObstacleRowWhenTiltingDownFrom(int row, int column) const {
    for (int r = row + 1; r < rows; ++r)
        if (VerticesAt({r, column}) != 0) return r;
    // The bottom wall, one row below the last.
    return rows;
}

// Gives the cell where a polygon comes to rest: the obstacle's own cell if the two merge,
// otherwise the one just before it. Tilting left from column 3, the row 3 0 0 3 gives column 0, 4
// 0 0 3 gives column 1, and 0 0 0 3 also gives column 0 because the wall is at -1. A polygon that
// cannot move gets its own cell back.
GamePolygons::Tile GamePolygons::GetStopTile(Tile tile, Direction direction) const {
    const int r = tile.row, c = tile.column;
    // A polygon of the largest kind merges no further: there is no picture for one more vertex.
    const auto merges = [&](Tile obstacle) {
        return VerticesAt(obstacle) == VerticesAt(tile) && VerticesAt(tile) < GetLargestVertexCount();
    };
    switch (direction) {
    case Direction::LEFT: {
        const int b = GetObstacleColumnWhenTiltingLeftFrom(r, c);
        // The wall test must come first, because merges reads the obstacle's cell and -1 is not
        // one.
        return b >= 0 && merges({r, b}) ? Tile{r, b} : Tile{r, b + 1};
    }
    case Direction::RIGHT: {
        const int b = GetObstacleColumnWhenTiltingRightFrom(r, c);
        return b < columns && merges({r, b}) ? Tile{r, b} : Tile{r, b - 1};
    }
    case Direction::UP: {
        const int b = GetObstacleRowWhenTiltingUpFrom(r, c);
        return b >= 0 && merges({b, c}) ? Tile{b, c} : Tile{b + 1, c};
    }
    case Direction::DOWN: {
        const int b = GetObstacleRowWhenTiltingDownFrom(r, c);
        return b < rows && merges({b, c}) ? Tile{b, c} : Tile{b - 1, c};
    }
    }
    return tile;
}

void GamePolygons::MergePolygonFromIntoInstantly(Tile from, Tile into) {
    // Only two polygons of one kind merge: an empty cell (a slide listed before the field changed)
    // has no polygon to give and no picture for "one vertex more than nothing".
    if (from == into || VerticesAt(from) == 0 || VerticesAt(from) != VerticesAt(into)) return;
    const int k = VerticesAt(into) + 1;
    // Pictures start at the triangle, so k vertices use index k - 3. With three pictures, two
    // pentagons would need index 3 and are refused here, before any count has changed.
    if (k - 3 >= static_cast<int>(sprPolygonWithVertices.size())) return;
    Vertices(into) = k;
    Vertices(from) = 0;
    SpriteRenderer* target = PolygonAt(into);
    target->sprite = sprPolygonWithVertices[At(k - 3)];
    // The new polygon takes the colour of the player who tilted, whoever laid the two it was made
    // from.
    target->color = PlayersColors::GetColorOfPlayer(playerMakingTurn);
    target->object()->SetActive(true);
    PolygonAt(from)->object()->SetActive(false);
    const int score = ScoreFor(k);
    scoreEarnedThisTurn += score;
    // With animations the points are given as each merge happens. Without them they only add up in
    // scoreEarnedThisTurn until ProceedToNextTurn pays them out, so no merge is paid twice.
    if (showAnimations) EarnPoints(score, playerMakingTurn);
}

// The polygon changes cell, but the renderers do not: the look is copied to the target cell's
// renderer and the source's is hidden. A polygon that stays where it is returns early and makes no
// thump.
void GamePolygons::MovePolygonFromToInstantly(Tile from, Tile to) {
    if (from == to || VerticesAt(from) == 0) return;
    Vertices(to) = VerticesAt(from);
    Vertices(from) = 0;
    SpriteRenderer* source = PolygonAt(from);
    SpriteRenderer* target = PolygonAt(to);
    target->sprite = source->sprite;
    target->color = source->color;
    target->object()->SetActive(true);
    source->object()->SetActive(false);
    if (showAnimations) AudioUtils::PlaySound(audioSource, audioThump);
}

// ---------------------------------------------------------------- turns

void GamePolygons::ProceedToNextTurn() {
    // Every turn starts here, whether after the round's start, a tilt or a timeout. The score has
    // to be settled before playerMakingTurn moves on, or the points would go to the next player.
    ClearAnimationFlags();
    ShowButtons();
    // The first turn of a round follows no tilt: nothing to score and nothing to thump about.
    if (!showAnimations && playerMakingTurn >= 0) ProcessEarnedScore();
    scoreEarnedThisTurn = 0;
    timestampTurnStarted = Now();
    // With three players the turn goes 0, 1, 2, 0, and -1 leads to 0. The lower bound of 1 keeps
    // the remainder from dividing by zero.
    playerMakingTurn = (playerMakingTurn + 1) % std::max(1, numPlayers);
    if (IsTurnBarInUse() && turnProgressBar) {
        TurnBar::TintForPlayer(turnProgressBar, playerMakingTurn);
        // The timestamp was just renewed, so this draws the bar for a turn that has barely begun.
        UpdateTurnProgressBar();
    }
    const Color player = PlayersColors::GetColorOfPlayer(playerMakingTurn);
    if (field) field->color = GFXUtils::ColorWithAlpha(player, kFieldAlpha);
    TintButtons(GFXUtils::ColorWithAlpha(player, kButtonAlpha));
    // Comes after the change of player because new triangles take the colour of the one now on
    // turn.
    ShowAFewTriangles();
    // Tested only between turns: a tilt that makes the largest polygon is still carried out to its
    // end, and its later merges score too.
    if (WasMaxPolygonReached()) EndRound();
}

// All merges of an instant tilt are paid as one sum; a turn that earned nothing gets the thump
// instead.
void GamePolygons::ProcessEarnedScore() {
    if (scoreEarnedThisTurn > 0) {
        EarnPoints(scoreEarnedThisTurn, playerMakingTurn);
        scoreEarnedThisTurn = 0;
    } else {
        AudioUtils::PlaySound(audioSource, audioThump);
    }
}

const std::vector<GamePolygons::Tile>& GamePolygons::GetEmptyTiles() {
    emptyTiles.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (VerticesAt({r, c}) == 0) emptyTiles.push_back({r, c});
    // The caller gets the shared member list, valid until the next call refills it.
    // ShowAFewTriangles takes elements out of it.
    return emptyTiles;
}

void GamePolygons::ShowAFewTriangles() {
    GetEmptyTiles();
    // A field still full after a tilt ends the round, even if another tilt could have merged
    // something.
    if (emptyTiles.empty()) {
        EndRound();
        return;
    }
    const int n = std::min(numNewTrianglesPerTurn, static_cast<int>(emptyTiles.size()));
    // Each chosen cell leaves the list, so no cell is picked twice and the list cannot run dry
    // within n draws.
    for (int i = 0; i < n; ++i) ShowTriangleAt(RandomnessUtils::GetAndRemoveRandomElementFromList(emptyTiles));
}

void GamePolygons::ShowTriangleAt(Tile tile) {
    Vertices(tile) = 3;
    SpriteRenderer* polygon = PolygonAt(tile);
    polygon->sprite = sprPolygonWithVertices.front();
    polygon->color = PlayersColors::GetColorOfPlayer(playerMakingTurn);
    polygon->object()->SetLocalPosition(GetTilePos(tile));
    polygon->object()->SetActive(true);
}

bool GamePolygons::WasMaxPolygonReached() const {
    const int largest = GetLargestVertexCount();
    for (const auto& row : verticesOfPolygonOnTile)
        for (const int v : row)
            if (v >= largest) return true;
    return false;
}

// Only a game of several players without a round limit goes untimed; there a turn lasts until
// someone tilts.
bool GamePolygons::IsTurnBarInUse() const { return numPlayers == 1 || roundDuration != UNLIMITED; }

void GamePolygons::UpdateTurnProgress() {
    if (Now() - timestampTurnStarted > turnDurationLimitSec) {
        AudioUtils::PlaySound(audioSource, audioTimeout);
        // Running out of time passes the turn without a tilt, yet new triangles still arrive, so
        // waiting fills the field.
        ProceedToNextTurn();
    } else {
        UpdateTurnProgressBar();
    }
}

void GamePolygons::UpdateTurnProgressBar() {
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, Now() - timestampTurnStarted,
                    turnDurationLimitSec);
}

void GamePolygons::ShowTurnBar(bool shown) { TurnBar::Show(turnProgressBar, turnProgressBarBg, shown); }

// ---------------------------------------------------------------- animated tilts

void GamePolygons::TiltFieldAnimated(Direction direction) {
    // They stay hidden until ProceedToNextTurn shows them at the end of the slide.
    HideButtons();
    SortTilesForTilt(direction, unprocessedAnimatedTiltingPolygons);
    isShowingTiltLeftAnimation = direction == Direction::LEFT;
    isShowingTiltRightAnimation = direction == Direction::RIGHT;
    isShowingTiltUpAnimation = direction == Direction::UP;
    isShowingTiltDownAnimation = direction == Direction::DOWN;
    // The flags must be set by now, as the first stop tile is worked out from them. On an empty
    // field this passes the turn straight away.
    SwitchToTiltNextPolygon();
}

void GamePolygons::SwitchToTiltNextPolygon() {
    auto& list = unprocessedAnimatedTiltingPolygons;
    // A listed cell that holds nothing has nothing to slide.
    while (!list.empty() && VerticesAt(list.front()) == 0) list.erase(list.begin());
    if (list.empty()) {
        // Clearing the pointer also ends the loop in UpdateTiltAnimation that led here.
        tiltingPolygon = nullptr;
        ProceedToNextTurn();
        return;
    }
    tiltingPolygon = PolygonAt(list.front());
    // The stop is worked out only when a polygon's turn to slide comes, since the slides before it
    // have changed which cells are occupied.
    CalculateWhereToStopCurPolygonTilt();
}

void GamePolygons::CalculateWhereToStopCurPolygonTilt() {
    stopPolygonTiltAtTile = GetStopTile(unprocessedAnimatedTiltingPolygons.front(), AnimatedDirection());
    stopPolygonTiltAtPos = GetTilePos(stopPolygonTiltAtTile).xy();
}

void GamePolygons::UpdateTiltAnimation(float deltaSec) {
    // The polygons slide one after another at polygonTiltDistPerSec: what one frame's slide has left
    // over goes on with the next polygon, so a tilt takes as long at any frame rate.
    float distance = polygonTiltDistPerSec * std::max(0.f, deltaSec);
    while (tiltingPolygon && IsTiltAnimationRunning()) {
        // Checked before the distance, so a polygon with nowhere to go is finished at once and
        // costs no time, even when the frame's distance is used up.
        if (HasCurPolygonCompletedTilting()) {
            OnCurPolygonCompletedTilting();
            continue;
        }
        if (distance <= 0) break;
        // With 0.1 to travel this frame and 0.04 left to the stop, the polygon arrives and the
        // remaining 0.06 goes to the next one.
        distance = UpdateCurPolygonTilt(distance);
    }
}

// Only the axis of the slide is compared, and reaching or passing the stop counts, as exact
// equality of floats could be missed.
bool GamePolygons::HasCurPolygonCompletedTilting() const {
    const Vector3 p = tiltingPolygon->object()->position();
    switch (AnimatedDirection()) {
    case Direction::LEFT: return p.x <= stopPolygonTiltAtPos.x;
    case Direction::RIGHT: return p.x >= stopPolygonTiltAtPos.x;
    case Direction::UP: return p.y >= stopPolygonTiltAtPos.y;
    case Direction::DOWN: return p.y <= stopPolygonTiltAtPos.y;
    }
    return true;
}

// Moves the polygon by at most the way left to its stop, so it does not overshoot, and returns the
// part of the distance it did not need.
float GamePolygons::UpdateCurPolygonTilt(float distance) {
    Object& o = *tiltingPolygon->object();
    Vector3 p = o.position();
    float left = 0;
    switch (AnimatedDirection()) {
    case Direction::LEFT:
        left = p.x - stopPolygonTiltAtPos.x;
        p.x -= std::min(distance, left);
        break;
    case Direction::RIGHT:
        left = stopPolygonTiltAtPos.x - p.x;
        p.x += std::min(distance, left);
        break;
    case Direction::UP:
        left = stopPolygonTiltAtPos.y - p.y;
        p.y += std::min(distance, left);
        break;
    case Direction::DOWN:
        left = p.y - stopPolygonTiltAtPos.y;
        p.y -= std::min(distance, left);
        break;
    }
    p.z = 0;
    o.SetPosition(p);
    return std::max(0.f, distance - std::max(0.f, left));
}

bool GamePolygons::CanCurPolygonMergeAtStopTile() const {
    const Tile from = unprocessedAnimatedTiltingPolygons.front();
    // A polygon that stays put would match its own count, so the two cells must differ before
    // equal counts mean a merge.
    return !(from == stopPolygonTiltAtTile) && VerticesAt(from) > 0 &&
           VerticesAt(from) == VerticesAt(stopPolygonTiltAtTile);
}

// The counts change only on arrival; during the slide the polygon still occupies its starting cell
// as far as the rules go.
void GamePolygons::OnCurPolygonCompletedTilting() {
    const Tile from = unprocessedAnimatedTiltingPolygons.front();
    if (CanCurPolygonMergeAtStopTile()) MergePolygonFromIntoInstantly(from, stopPolygonTiltAtTile);
    else MovePolygonFromToInstantly(from, stopPolygonTiltAtTile);
    // Must come before the erase, since it reads the starting cell from the front of the list. The
    // renderer belongs to that cell and has to be in place when the cell is filled again.
    PutCurPolygonBackAtProperPlaceAfterAnimation();
    unprocessedAnimatedTiltingPolygons.erase(unprocessedAnimatedTiltingPolygons.begin());
    SwitchToTiltNextPolygon();
}

void GamePolygons::PutCurPolygonBackAtProperPlaceAfterAnimation() {
    if (!tiltingPolygon || unprocessedAnimatedTiltingPolygons.empty()) return;
    tiltingPolygon->object()->SetLocalPosition(GetTilePos(unprocessedAnimatedTiltingPolygons.front()));
}

// A slide cut short is undone: the polygon goes back to its starting cell, whose count never
// changed, while slides already finished keep their result. Putting it back needs both the pointer
// and the list, so they are cleared afterwards.
void GamePolygons::StopTiltAnimation() {
    PutCurPolygonBackAtProperPlaceAfterAnimation();
    tiltingPolygon = nullptr;
    unprocessedAnimatedTiltingPolygons.clear();
    ClearAnimationFlags();
}

void GamePolygons::ClearAnimationFlags() {
    isShowingTiltLeftAnimation = isShowingTiltRightAnimation = false;
    isShowingTiltUpAnimation = isShowingTiltDownAnimation = false;
}

// At most one flag is set at a time. LEFT is also the answer when none is, so the result means
// something only during a slide.
GamePolygons::Direction GamePolygons::AnimatedDirection() const {
    if (isShowingTiltRightAnimation) return Direction::RIGHT;
    if (isShowingTiltUpAnimation) return Direction::UP;
    if (isShowingTiltDownAnimation) return Direction::DOWN;
    return Direction::LEFT;
}

bool GamePolygons::IsTiltAnimationRunning() const {
    return isShowingTiltLeftAnimation || isShowingTiltRightAnimation || isShowingTiltUpAnimation ||
           isShowingTiltDownAnimation;
}

// ---------------------------------------------------------------- buttons and views

void GamePolygons::ShowButtons() {
    for (SpriteRenderer* b : {btnLeft, btnRight, btnUp, btnDown})
        if (b) b->object()->SetActive(true);
}

void GamePolygons::HideButtons() {
    for (SpriteRenderer* b : {btnLeft, btnRight, btnUp, btnDown})
        if (b) b->object()->SetActive(false);
}

void GamePolygons::TintButtons(Color color) {
    for (SpriteRenderer* b : {btnLeft, btnRight, btnUp, btnDown})
        if (b) b->color = color;
}

// False as soon as one button is missing or switched off. Only the button's own switch counts, not
// that of its parents.
bool GamePolygons::AreButtonsShown() const {
    return btnLeft && btnRight && btnUp && btnDown && btnLeft->object()->activeSelf() &&
           btnRight->object()->activeSelf() && btnUp->object()->activeSelf() && btnDown->object()->activeSelf();
}

// Sets a cell directly, with no score and no change of turn; 0 vertices empties it. It does
// nothing during a slide, whose list and stop tile rest on the present field. A polygon of the
// largest kind placed here ends the round only when the next turn begins.
void GamePolygons::PutPolygonAt(int row, int column, int vertices, int player) {
    if (!isFieldBuilt || !IsInField(row, column) || IsTiltAnimationRunning()) return;
    // Counts of 1 and 2 have no picture: they would give a negative index below.
    if (vertices != 0 && (vertices < 3 || vertices > GetLargestVertexCount())) return;
    const Tile tile{row, column};
    Vertices(tile) = vertices;
    SpriteRenderer* polygon = PolygonAt(tile);
    polygon->object()->SetLocalPosition(GetTilePos(tile));
    polygon->object()->SetActive(vertices != 0);
    if (vertices == 0) return;
    polygon->sprite = sprPolygonWithVertices[At(vertices - 3)];
    polygon->color = PlayersColors::GetColorOfPlayer(player);
}

// Measures the grid that was really built, so before CreateField every cell is outside. The row is
// checked first because the last test indexes it.
bool GamePolygons::IsInField(int row, int column) const {
    return row >= 0 && column >= 0 && row < static_cast<int>(verticesOfPolygonOnTile.size()) &&
           column < static_cast<int>(verticesOfPolygonOnTile[At(row)].size());
}

int GamePolygons::GetVerticesOnTile(int row, int column) const {
    return IsInField(row, column) ? VerticesAt({row, column}) : 0;
}

const SpriteRenderer* GamePolygons::GetPolygonOnTile(int row, int column) const {
    if (!IsInField(row, column) || VerticesAt({row, column}) == 0) return nullptr;
    return PolygonAt({row, column});
}

// Scores share the pictures' indexing: with {1, 3, 6}, a pentagon has index 2 and scores 6. Counts
// outside the list score 0.
int GamePolygons::ScoreFor(int vertices) const {
    const int i = vertices - 3;
    return i >= 0 && i < static_cast<int>(scoreForCreatingPolygon.size()) ? scoreForCreatingPolygon[At(i)] : 0;
}

bool GamePolygons::IsTurnBarShown() const { return TurnBar::IsShown(turnProgressBar); }

float GamePolygons::GetTurnProgressBarXScale() const {
    return turnProgressBar ? turnProgressBar->object()->localScale().x : 0;
}

float GamePolygons::Now() const { return engine().time().time; }
