/*
 * Runs a touch game on a grid where each player owns one icon that shows either the bad sprite or
 * a good one. OnAwake corrects the settings and builds the cells and icons once; rounds then only
 * show, move and hide those same icons. Tapping a bad icon, or leaving a good one alone long
 * enough, earns its owner a point and leads to SubmitNewAppForPlayer, which draws the next sprite
 * and a free cell. Tapping a good one costs points, or ends the round for a lone player, who also
 * plays against a turn timer. Until isFieldBuilt is set, round starts, updates and touches do
 * nothing.
 */
#include "GameAppReviewer.h"

#include <cmath>
#include <string>

#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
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
// Beyond this the cells get too small to touch.
constexpr int kMaxCellsPerSide = 30;

size_t At(int i) { return static_cast<size_t>(i); }

// Brings a row or column count into 1 to kMaxCellsPerSide. Too small a value takes the fallback,
// too large a one the maximum: with a fallback of 8, 0 becomes 8 and 45 becomes 30.
void FixCount(int& value, const char* name, int fallback) {
    if (value >= 1 && value <= kMaxCellsPerSide) return;
    value = value < 1 ? fallback : kMaxCellsPerSide;
    Log::Warning(std::string("GameAppReviewer: ") + name + " must be 1 to " + std::to_string(kMaxCellsPerSide) +
                 ". Setting " + name + " to " + std::to_string(value));
}

// The caller works out `valid`, since the allowed range differs per setting; the value is replaced
// only when that test failed.
void FixFloat(float& value, const char* name, bool valid, float fallback) {
    if (valid) return;
    value = fallback;
    Log::Warning(std::string("GameAppReviewer: ") + name + " cannot be used. Setting " + name + " to " +
                 std::to_string(value));
}
} // namespace

// ---------------------------------------------------------------- settings and building

void GameAppReviewer::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabBadApp", prefabBadApp);
    // May be empty because OnAwake then puts the cell's sprite into the pool.
    d.Field("spritesGoodAppsPool", spritesGoodAppsPool).CanBeEmpty();
    d.Field("appOpacity", appOpacity);
    d.Field("appScale", appScale);
    d.Field("prefabTile", prefabTile);
    d.Field("rows", rows);
    d.Field("columns", columns);
    d.Field("distanceBtwTiles", distanceBtwTiles);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative();
    d.Field("field", field);
    // At zero no good app ever appears, because the draw from 0 to 1 is never below it.
    d.Field("probabilityOfGoodApp", probabilityOfGoodApp).CanBeZero();
    d.Field("goodAppDisplayDurationSec", goodAppDisplayDurationSec);
    d.Field("penaltyForRejectingGoodApp", penaltyForRejectingGoodApp).CanBeZero().CanBeNegative();
    timer.DeclareSettings(d);
    d.Field("audioRejectedGoodApp", audioRejectedGoodApp).CanBeNull();
    d.Field("audioTimeout", audioTimeout).CanBeNull();
}

// The order matters: settings are corrected before the grid is sized from them, and isFieldBuilt
// is set last. An early return leaves it false, with no cells and no icons, so the later callbacks
// have nothing to touch.
void GameAppReviewer::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    if (numPlayers == 1) {
        timer.StoreLaidOutBarScale();
        TintBarForPlayer0();
    }
    timer.ShowBar(false);  // with several players for good
    CorrectSettings();
    const SpriteRenderer* appSprite = prefabBadApp ? prefabBadApp->GetComponent<SpriteRenderer>() : nullptr;
    if (!appSprite || !prefabTile || !prefabTile->GetComponent<SpriteRenderer>()) {
        Log::Error("GameAppReviewer needs sprites on prefabBadApp and prefabTile; the field stays empty");
        return;
    }
    // This sprite is also the mark of a bad app: IsSubmittedAppOfPlayerBad compares against it.
    sprBadApp = appSprite->sprite;
    CreateField();
    if (spritesGoodAppsPool.empty()) {
        Log::Error("Must specify at least 1 sprite for a good app!");
        // SubmitNewAppForPlayer picks a random index into the pool, so it must hold at least one
        // sprite.
        spritesGoodAppsPool.push_back(prefabTile->GetComponent<SpriteRenderer>()->sprite);
    }
    CreateApps();
    vacantTiles.reserve(At(rows * columns));
    isFieldBuilt = true;
}

void GameAppReviewer::TintBarForPlayer0() {
    if (!timer.turnProgressBar) return;
    const Color c = PlayersColors::GetColorOfPlayer(0);
    // Only the colour changes; the bar keeps the alpha it was laid out with.
    timer.turnProgressBar->color = Color(c.r, c.g, c.b, timer.turnProgressBar->color.a);
}

void GameAppReviewer::CorrectSettings() {
    FixCount(rows, "rows", 8);
    FixCount(columns, "columns", 6);
    // An icon must always have a free cell to move to: more cells than players.
    if (rows * columns <= numPlayers) {
        // Example: 2 by 3 cells for 6 players leaves no free cell, so the field becomes 6 by 6. A
        // lone player on a single cell gets 2 by 2.
        const int side = std::max(numPlayers, 2);
        Log::Error("Field size is (" + std::to_string(rows) + "," + std::to_string(columns) +
                   ") which isn't big enough to house an object per player for " + std::to_string(numPlayers) +
                   " players. Setting field size to (" + std::to_string(side) + "," + std::to_string(side) + ")");
        rows = columns = side;
    }
    // The isfinite tests are needed besides the ranges: infinity would pass a plain "greater than
    // 0".
    FixFloat(distanceBtwTiles, "distanceBtwTiles", std::isfinite(distanceBtwTiles) && distanceBtwTiles > 0, 0.2f);
    FixFloat(appScale, "appScale", std::isfinite(appScale) && appScale > 0, 1);
    FixFloat(appOpacity, "appOpacity", std::isfinite(appOpacity) && appOpacity > 0 && appOpacity <= 1, 1);
    FixFloat(probabilityOfGoodApp, "probabilityOfGoodApp",
             std::isfinite(probabilityOfGoodApp) && probabilityOfGoodApp >= 0 && probabilityOfGoodApp <= 1, 0.05f);
    FixFloat(goodAppDisplayDurationSec, "goodAppDisplayDurationSec",
             std::isfinite(goodAppDisplayDurationSec) && goodAppDisplayDurationSec > 0, 1);
    timer.CorrectSettings("GameAppReviewer");
}

// Can run before the field exists: `tiles` is then empty and the loop does nothing. The icons are
// left out, as they wear their owners' colours.
void GameAppReviewer::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    if (field) field->color = theme.gameObjectSecondaryColor;
    for (auto& row : tiles)
        for (SpriteRenderer* t : row) t->color = theme.cameraBackgroundColor;
    if (timer.turnProgressBarBg) timer.turnProgressBarBg->color = theme.gameObjectSecondaryColor;
}

// Centres the grid on x 0 and fieldYCenter, with row 0 at the top and column 0 at the left. With 8
// rows, 6 columns, a distance of 0.2 and a centre of 0.1, cell (0,0) lies at (-0.5, 0.8) and cell
// (7,5) at (0.5, -0.6).
Vector3 GameAppReviewer::TileCenter(int row, int column) const {
    const float d = distanceBtwTiles;
    return {d * static_cast<float>(column) - d * static_cast<float>(columns - 1) * 0.5f,
            fieldYCenter + d * static_cast<float>(rows - 1) * 0.5f - d * static_cast<float>(row), 0};
}

void GameAppReviewer::CreateField() {
    if (field) field->color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
    tiles.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    Object& parent = scene().CreateObject("Cells");
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Object& cell = scene().Instantiate(*prefabTile, TileCenter(r, c), 0, &parent);
            cell.SetName("Cell" + std::to_string(r) + "_" + std::to_string(c));
            tiles[At(r)][At(c)] = cell.GetComponent<SpriteRenderer>();
            tiles[At(r)][At(c)]->color = GUITheme::CurrentTheme().cameraBackgroundColor;
        }
}

// Makes one icon per player, so the index in `apps` is the player number everywhere. The icons
// start inactive and are shown by the first SubmitNewAppForPlayer of a round.
void GameAppReviewer::CreateApps() {
    apps.assign(At(numPlayers), App{});
    const Vector3 scale = prefabBadApp->localScale() * appScale;
    for (int p = 0; p < numPlayers; ++p) {
        Object& icon = scene().Instantiate(*prefabBadApp, {0, 0, 0}, prefabBadApp->rotation());
        icon.SetName("App" + std::to_string(p + 1));
        icon.SetLocalScale({scale.x, scale.y, 1});
        App& app = apps[At(p)];
        app.spr = icon.GetComponent<SpriteRenderer>();
        app.spr->color = PlayersColors::GetColorOfPlayerWithAlpha(p, appOpacity);
        PlayerMarks::MarkButton(icon, p);
        icon.SetActive(false);
    }
}

// ---------------------------------------------------------------- round cycle

void GameAppReviewer::OnNewRoundScheduled() {
    RemoveAllAppsFromField();
    timer.ShowBar(false);
}

void GameAppReviewer::RemoveAllAppsFromField() {
    for (App& app : apps) {
        app.spr->object()->SetActive(false);
        // No cell has row or column -1, so a hidden icon blocks none when the next round places
        // its icons.
        app.row = app.column = -1;
    }
}

void GameAppReviewer::OnRoundStarted() {
    if (!isFieldBuilt) return;
    // Icons are placed one after another, so each avoids the cells of the players placed before
    // it.
    for (int p = 0; p < numPlayers; ++p) SubmitNewAppForPlayer(p);
    if (numPlayers == 1) {
        // The first app gets the full initial limit; every later one a shorter one.
        timer.RestoreInitialLimit();
        timer.ShowBar(IsSubmittedAppOfPlayerBad(0));
        Update1PlayerTimerBar();
    }
}

void GameAppReviewer::OnRoundEnded() {
    if (numPlayers == 1) timer.ShowBar(false);
}

void GameAppReviewer::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (!isFieldBuilt || !IsGameInteractable()) return;
    SubmitNewAppsForPlayersIfGoodAndDisplayedLongEnough();
    // The state is asked again because points may just have been given above; the turn timer must
    // not run on once play has stopped.
    if (numPlayers == 1 && IsGameInteractable()) Update1PlayerTurnTimer();
}

// ---------------------------------------------------------------- apps

void GameAppReviewer::SubmitNewAppForPlayer(int player) {
    App& app = apps[At(player)];
    app.timestampAppeared = Now();
    app.spr->object()->SetActive(true);
    // Both ends included: a draw of exactly the probability is still bad.
    if (Random::Range(0.f, 1.f) < probabilityOfGoodApp)
        app.spr->sprite = spritesGoodAppsPool[At(Random::Range(0, static_cast<int>(spritesGoodAppsPool.size())))];
    else app.spr->sprite = sprBadApp;
    MoveAppToAVacantTileForPlayer(player);
    // Restarts for a good app as well; when that one is replaced, this call runs again, so the bad
    // app after it starts with fresh time.
    if (numPlayers == 1) Reset1PlayerTurnTimer();
}

void GameAppReviewer::MoveAppToAVacantTileForPlayer(int player) {
    // A uniform choice among the free cells: what drawing random cells until a free one turns up
    // gives, without the retries. The cell the icon stands on counts as taken, so it always moves.
    vacantTiles.clear();
    // A free cell is stored as one number, row * columns + column. With 6 columns, row 2 and
    // column 3 give 15, which is split again below: 15 / 6 = 2 and 15 % 6 = 3.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CanAppMoveToTile(r, c, player)) vacantTiles.push_back(r * columns + c);
    const App& app = apps[At(player)];
    // CorrectSettings keeps more cells than players and an icon takes at most one, so this is only
    // a fallback.
    if (vacantTiles.empty()) {
        Log::Info("Failed to a new empty tile for app for player " + std::to_string(player) +
                  ". The app will stay where it was before: (" + std::to_string(app.row) + "," +
                  std::to_string(app.column) + ")");
        return;
    }
    const int tile = vacantTiles[At(Random::Range(0, static_cast<int>(vacantTiles.size())))];
    DoMoveAppToTile(tile / columns, tile % columns, player);
}

bool GameAppReviewer::CanAppMoveToTile(int row, int column, int appOwner) const {
    (void)appOwner;  // every icon's cell is taken, the moving one's own included
    for (const App& app : apps)
        if (app.row == row && app.column == column) return false;
    return true;
}

void GameAppReviewer::DoMoveAppToTile(int row, int column, int appOwner) {
    App& app = apps[At(appOwner)];
    app.row = row;
    app.column = column;
    Vector3 at = TileCenter(row, column);
    app.spr->object()->SetLocalPosition(at);
}

// Whether an app is bad is not stored but read from the sprite it shows. A player number out of
// range gives false, the same answer as for a good app.
bool GameAppReviewer::IsSubmittedAppOfPlayerBad(int player) const {
    return player >= 0 && player < static_cast<int>(apps.size()) && apps[At(player)].spr &&
           apps[At(player)].spr->sprite == sprBadApp;
}

void GameAppReviewer::SubmitNewAppsForPlayersIfGoodAndDisplayedLongEnough() {
    const float now = Now();
    for (int p = 0; p < numPlayers; ++p) {
        // Checked for every player, since the point given to an earlier one may have stopped play.
        if (!IsGameInteractable()) return;
        const App& app = apps[At(p)];
        // Strictly longer: with a duration of 1, an app that appeared at 10.0 still stands at 11.0
        // and pays out at the first update after that.
        if (!IsSubmittedAppOfPlayerBad(p) && now - app.timestampAppeared > goodAppDisplayDurationSec) {
            Earn1Point(p);
            SubmitNewAppForPlayer(p);
        }
    }
}

// ---------------------------------------------------------------- touches

void GameAppReviewer::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isFieldBuilt) return;
    const Camera* camera = scene().MainCamera();
    // Only the frontmost sprite counts, so an icon covered by another sprite at that point is not
    // tapped.
    if (camera) OnSpriteTapped(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos));
}

// Finds the owner by comparing sprite renderers. A tap on anything that is not a player's icon,
// such as a cell, matches none and is ignored.
void GameAppReviewer::OnSpriteTapped(SpriteRenderer* sprite) {
    if (!sprite || !sprite->object()->activeInHierarchy()) return;
    for (int p = 0; p < numPlayers; ++p)
        if (apps[At(p)].spr == sprite) {
            // Whoever touched: the effect goes to the icon's owner.
            OnPlayerTappedHisApp(p);
            return;
        }
}

void GameAppReviewer::OnPlayerTappedHisApp(int player) {
    if (IsSubmittedAppOfPlayerBad(player)) {
        Earn1Point(player);
        SubmitNewAppForPlayer(player);
    } else {
        OnPlayerRejectedGoodApp(player);
    }
}

// A lone player loses the round at once, without a penalty and without a new app. With several
// players the round goes on: the owner takes the penalty and gets a new app.
void GameAppReviewer::OnPlayerRejectedGoodApp(int player) {
    AudioUtils::PlaySound(audioSource, audioRejectedGoodApp);
    if (numPlayers == 1) {
        EndRound();
        return;
    }
    EarnPoints(penaltyForRejectingGoodApp, player);  // never below 0
    SubmitNewAppForPlayer(player);
}

// ---------------------------------------------------------------- one-player turn timer

void GameAppReviewer::Reset1PlayerTurnTimer() { timer.Reset(Now()); }

// Runs each frame of a one-player round. The bar is redrawn only while time is left; once it has
// run out, the round ends.
void GameAppReviewer::Update1PlayerTurnTimer() {
    // A good app is not timed: it is to be left alone.
    if (!IsSubmittedAppOfPlayerBad(0)) {
        timer.ShowBar(false);
        return;
    }
    timer.ShowBar(true);
    if (timer.HasRunOut(Now())) {
        AudioUtils::PlaySound(audioSource, audioTimeout);
        EndRound();
    } else {
        Update1PlayerTimerBar();
    }
}

void GameAppReviewer::Update1PlayerTimerBar() { timer.RedrawBar(Now()); }

// ---------------------------------------------------------------- helpers

float GameAppReviewer::Now() const { return engine().time().time; }

// Swaps the sprite in place and restarts the display time. The icon keeps its cell and its active
// state, and the one-player turn timer is not reset. A good app is the first of the pool, so the
// result does not depend on chance.
void GameAppReviewer::ShowAppForTest(int player, bool good) {
    App& app = apps[At(player)];
    app.spr->sprite = good ? spritesGoodAppsPool.front() : sprBadApp;
    app.timestampAppeared = Now();
}
