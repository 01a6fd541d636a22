/*
 * Runs a maze round in which mice run through corridors by themselves and stop at junctions, where
 * they turn counter-clockwise until their player taps a button. OnAwake builds the field, buttons,
 * mice and cat once, and OnNewRoundScheduled reuses them with a new maze, so nothing is
 * instantiated between rounds. OnRoundStarted gives each mouse its first order, then Update moves
 * the mice before the cat. Movement rests on a pair of tiles, the one last reached and the one
 * being headed for, and decisions are made on reaching a tile centre. The round ends when
 * numUneatenCornInMaze falls to zero or the cat has caught the last mouse.
 */
#include "GameMaze.h"

#include <cmath>

#include "framework/Assets.h"
#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
#include "framework/SeatButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

using maze::DOWN;
using maze::LEFT;
using maze::NUM_OF;
using maze::RIGHT;
using maze::UP;

namespace {
// Slower or quicker than this is no game; the lower bounds only keep the arithmetic sound.
constexpr double kMinPitch = 0.01, kMinSpeed = 0.001, kMinWaitSec = 0.05;

// Turns a player number into a vector index. A negative number would wrap to a huge index, so the
// range has to be checked first, as IsMouseAlive does.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

// Copies the settings alone. The built field, mice, buttons and cat are left out because they
// point at objects of the other game, and the copy has to build its own in OnAwake. A setting
// added to DeclareSettings must be added here too, or copies fall back to its default.
GameMaze::GameMaze(const GameMaze& other)
    : ComponentBase(other), prefabFloor(other.prefabFloor), prefabHorizontalWall(other.prefabHorizontalWall),
      prefabVerticalWall(other.prefabVerticalWall), prefabCorn(other.prefabCorn), prefabMouse(other.prefabMouse),
      prefabCat(other.prefabCat), prefabBtnMove(other.prefabBtnMove), rows(other.rows), columns(other.columns),
      distanceBtwTiles(other.distanceBtwTiles), fieldYCenter(other.fieldYCenter), mazeSparsity(other.mazeSparsity),
      mouseSpeed(other.mouseSpeed), mouseWaitSecBtwRotating(other.mouseWaitSecBtwRotating),
      reverseMouseIfTapWhileMoving(other.reverseMouseIfTapWhileMoving), catSpeed(other.catSpeed),
      audioMouseAtJunction(other.audioMouseAtJunction) {}

// ---------------------------------------------------------------- settings and building

void GameMaze::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabFloor", prefabFloor);
    d.Field("prefabHorizontalWall", prefabHorizontalWall);
    d.Field("prefabVerticalWall", prefabVerticalWall);
    d.Field("prefabCorn", prefabCorn);
    d.Field("prefabMouse", prefabMouse);
    d.Field("prefabCat", prefabCat);
    d.Field("prefabBtnMove", prefabBtnMove);
    d.Field("rows", rows).Range(MIN_TILES_PER_SIDE, MAX_TILES_PER_SIDE, 11);
    d.Field("columns", columns).Range(MIN_TILES_PER_SIDE, MAX_TILES_PER_SIDE, 11);
    d.Field("distanceBtwTiles", distanceBtwTiles).AtLeast(kMinPitch, 0.2);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0.1);
    d.Field("mazeSparsity", mazeSparsity).CanBeZero().Range(0, 1, 0.04);
    d.Field("mouseSpeed", mouseSpeed).AtLeast(kMinSpeed, 1);
    d.Field("mouseWaitSecBtwRotating", mouseWaitSecBtwRotating).AtLeast(kMinWaitSec, 1);
    d.Field("reverseMouseIfTapWhileMoving", reverseMouseIfTapWhileMoving);
    // At zero the step is 0 too, so the cat stays on its starting tile but still catches a mouse
    // that touches it.
    d.Field("catSpeed", catSpeed).CanBeZero().AtLeast(0, 1);
    d.Field("audioMouseAtJunction", audioMouseAtJunction).CanBeNull();
}

// Tests every component that the Create methods, the drawing and the cat's touch test later use
// without a null check. The order matters: sprite(prefabMouse) rejects a null template before
// childCount is called on it, and the count is tested before GetChild(0).
bool GameMaze::TemplatesUsable() const {
    auto sprite = [](const Object* o) { return o && o->GetComponent<SpriteRenderer>(); };
    auto shape = [](const Object* o) { return o && o->GetComponent<Collider2D>(); };
    return sprite(prefabFloor) && sprite(prefabHorizontalWall) && sprite(prefabVerticalWall) && sprite(prefabCorn) &&
           sprite(prefabMouse) && shape(prefabMouse) && prefabMouse->childCount() > 0 &&
           prefabMouse->GetChild(0)->GetComponent<SpriteRenderer>() && sprite(prefabCat) && shape(prefabCat) &&
           sprite(prefabBtnMove) && shape(prefabBtnMove);
}

void GameMaze::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    if (!TemplatesUsable()) {
        Log::Error("GameMaze needs sprites on prefabFloor, the two wall templates, prefabCorn, prefabMouse (with an "
                   "arrow sprite as first child), prefabCat and prefabBtnMove, and collision shapes on the mouse, the "
                   "cat and the button; the maze stays empty");
        return;
    }
    CreateField();
    CreateButtons();
    CreateMice();
    CreateCat();
    // Set last, once all the objects exist. OnNewRoundScheduled, Update and ApplyCurrentGUITheme
    // do nothing of their own without it, and the loops over mice and buttons then run over empty
    // lists.
    isFieldBuilt = true;
}

void GameMaze::CreateField() {
    field.Create(scene(), {rows, columns, distanceBtwTiles, fieldYCenter, prefabFloor, prefabHorizontalWall,
                           prefabVerticalWall});
    for (Tile& t : field.Tiles()) {
        Object& floor = *t.floor->object();
        // Each tile gets its own corn, hidden and parented to the floor. Later rounds just switch
        // it on or off, so t.corn can be used without a null check.
        Object& corn = scene().Instantiate(*prefabCorn, floor.position(), prefabCorn->rotation(), &floor);
        t.corn = corn.GetComponent<SpriteRenderer>();
        corn.SetActive(false);
    }
}

// Gives a player's start tile, facing and button place. With 11 rows and 11 columns, R and C are
// 10 and M is 5: a lone player starts at row 10, column 5, while the first of two starts at row
// 10, column 0. Players on the far side start in row 0 and have their button turned by 180
// degrees. The default case serves player 5, and any higher number would share that place.
GameMaze::StartPosition GameMaze::StartPositionOf(int player) const {
    const int R = rows - 1, C = columns - 1, M = columns / 2;
    if (numPlayers == 1) return {R, M, UP, {0, -1.3f, 0}, false};
    switch (player) {
    case 0: return {R, 0, UP, {-0.8f, -1.3f, 0}, false};
    case 1: return {R, C, UP, {0.8f, -1.3f, 0}, false};
    case 2: return {0, C, DOWN, {0.8f, 1.5f, 0}, true};
    case 3: return {0, 0, DOWN, {-0.8f, 1.5f, 0}, true};
    case 4: return {R, M, UP, {0, -1.3f, 0}, false};
    default: return {0, M, DOWN, {0, 1.5f, 0}, true};
    }
}

void GameMaze::CreateButtons() {
    // The player colour replaces the sprite's whole colour, so the template's transparency is read
    // first and passed along.
    const float alpha = prefabBtnMove->GetComponent<SpriteRenderer>()->color.a;
    btnMove.clear();
    for (int p = 0; p < numPlayers; ++p) {
        const StartPosition s = StartPositionOf(p);
        Object& b = scene().Instantiate(*prefabBtnMove, s.buttonCentre, s.upsideDown ? 180.f : 0.f);
        b.SetName("ButtonMove" + std::to_string(p + 1));
        SpriteRenderer* sprite = b.GetComponent<SpriteRenderer>();
        sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(p, alpha);
        PlayerMarks::MarkButton(b, p);
        // The position in btnMove is the player number, which is how HandleOnTouchDownEvent finds
        // out whose button was tapped.
        btnMove.push_back(sprite);
    }
    SeatButtons::Register(scene(), btnMove);
}

void GameMaze::CreateMice() {
    const float alpha = prefabMouse->GetComponent<SpriteRenderer>()->color.a;
    const float arrowAlpha = prefabMouse->GetChild(0)->GetComponent<SpriteRenderer>()->color.a;
    // Sized in full before the loop, so the references taken below stay valid.
    mice.assign(At(numPlayers), MouseRunner{});
    for (int p = 0; p < numPlayers; ++p) {
        Object& o = scene().Instantiate(*prefabMouse, {0, 0, 0}, 0);
        o.SetName("Mouse" + std::to_string(p + 1));
        MouseRunner& m = mice[At(p)];
        m.owner = p;
        m.spr = o.GetComponent<SpriteRenderer>();
        m.spr->color = PlayersColors::GetColorOfPlayerWithAlpha(p, alpha);
        m.collider = o.GetComponent<Collider2D>();
        m.arrow = o.GetChild(0)->GetComponent<SpriteRenderer>();
        m.arrow->color = PlayersColors::GetColorOfPlayerWithAlpha(p, arrowAlpha);
        m.arrow->object()->SetActive(false);
    }
}

void GameMaze::CreateCat() {
    Object& o = scene().Instantiate(*prefabCat, {0, 0, 0}, 0);
    o.SetName("Cat");
    cat.spr = o.GetComponent<SpriteRenderer>();
    cat.collider = o.GetComponent<Collider2D>();
}

// Recolours the floor, walls and cat. Mice and buttons are left alone because their colours tell
// the players apart.
void GameMaze::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    if (!isFieldBuilt) return;
    const Theme& theme = GUITheme::CurrentTheme();
    for (Tile& t : field.Tiles()) t.floor->color = theme.cameraBackgroundColor;
    for (const auto& w : field.Walls()) w->spr->color = theme.fontColor;
    cat.spr->color = theme.fontColor;
}

// A mouse is alive as long as its object is active; there is no separate flag. The range test
// comes first, so any number may be passed in.
bool GameMaze::IsMouseAlive(int player) const {
    return player >= 0 && player < static_cast<int>(mice.size()) && mice[At(player)].spr->object()->activeSelf();
}

// ---------------------------------------------------------------- a new round

void GameMaze::OnNewRoundScheduled() {
    if (!isFieldBuilt) return;
    // The order counts: dead ends are known once the maze is generated, corn is removed from the
    // tiles the mice already stand on, and the shortest paths must be worked out anew for the
    // changed walls before the cat asks for them.
    GenerateMaze();
    ShowAllMiceAndButtons();
    PlaceMiceAtStartPositions();
    PlaceCornInDeadends();
    PlaceCatAtFieldCenter();
    CalculateAllShortestPathsInMaze();
}

void GameMaze::GenerateMaze() { field.GenerateMaze(mazeSparsity, "GameMaze"); }

// Brings back what KillMouseOfPlayer hid during the last round.
void GameMaze::ShowAllMiceAndButtons() {
    for (MouseRunner& m : mice) m.spr->object()->SetActive(true);
    for (SpriteRenderer* b : btnMove) b->object()->SetActive(true);
}

void GameMaze::PlaceMiceAtStartPositions() {
    for (int p = 0; p < numPlayers; ++p) {
        const StartPosition s = StartPositionOf(p);
        PlaceMouseAt(p, field.At(s.row, s.column), s.facing);
    }
}

void GameMaze::PlaceMouseAt(int player, Tile& tile, Direction facing) {
    MouseRunner& m = mice[At(player)];
    // Equal current and next tiles mean the mouse stands at a centre. OnRoundStarted can therefore
    // treat it as just arrived without moving it to another tile.
    m.curTile = &tile;
    m.nextTile = &tile;
    m.isWaitingAtJunction = false;
    m.arrow->object()->SetActive(false);
    m.spr->object()->SetPosition(tile.floor->object()->position());
    TurnMouseTo(m, facing);
}

// Puts corn on each tile with a single opening and counts it. The count must match the number of
// visible corns, since reaching zero ends the round: with 8 dead ends and two mice starting in two
// of them, it goes from 8 to 6.
void GameMaze::PlaceCornInDeadends() {
    numUneatenCornInMaze = 0;
    for (Tile& t : field.Tiles()) {
        const bool deadEnd = t.numConnectedTiles == 1;
        t.corn->object()->SetActive(deadEnd);
        numUneatenCornInMaze += deadEnd ? 1 : 0;
    }
    RemoveCornFromTilesWhereMiceAre();
}

void GameMaze::RemoveCornFromTilesWhereMiceAre() {
    for (const MouseRunner& m : mice) {
        Object& corn = *m.curTile->corn->object();
        // When two mice share a tile, the second finds the corn already hidden, so it is not
        // subtracted twice.
        if (!corn.activeSelf()) continue;
        corn.SetActive(false);
        --numUneatenCornInMaze;
    }
}

// Integer division gives the exact middle for odd sizes, index 5 of 11, and the tile just past it
// for even ones, index 5 of 10.
void GameMaze::PlaceCatAtFieldCenter() { PlaceCatAt(field.At(rows / 2, columns / 2)); }

void GameMaze::PlaceCatAt(Tile& tile) {
    cat.curTile = &tile;
    cat.nextTile = &tile;
    // Makes UpdateCat choose a direction in the first frame of the round.
    cat.isAtTileCenter = true;
    cat.spr->object()->SetPosition(tile.floor->object()->position());
}

// Treats the start tile as just reached, so each mouse leaves a dead end, follows a corridor or
// begins waiting at a junction by the usual rules.
void GameMaze::OnRoundStarted() {
    for (MouseRunner& m : mice) {
        if (!IsRunning()) return;
        OnMouseArrivedAtTile(m);
    }
}

// ---------------------------------------------------------------- every frame

void GameMaze::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (!isFieldBuilt || !IsRunning()) return;
    UpdateMice();
    // The last corn may have ended the round: the cat then catches no one in the same frame.
    if (!IsRunning()) return;
    UpdateCat();
}

float GameMaze::Now() const { return engine().time().time; }

// Moves in the plane by at most one step and returns true on arrival. With a step of 0.02 and a
// target 0.2 away, the scale is 0.1 and the object moves 0.02. A target nearer than the step is
// snapped to, which prevents overshooting and puts the object exactly on the centre; the rest of
// the step is dropped.
bool GameMaze::MoveToward(Object& o, Vector3 target, float step) {
    const Vector3 p = o.position();
    const Vector3 delta = target - p;
    const float d2 = delta.x * delta.x + delta.y * delta.y;
    // The test for zero is needed when the step is 0 as well: 0 < 0 fails, and the division below
    // would be by zero.
    if (d2 < step * step || d2 == 0) {
        o.SetPosition(target);
        return true;
    }
    const float scale = step / std::sqrt(d2);
    o.SetPosition({p.x + delta.x * scale, p.y + delta.y * scale, p.z});
    return false;
}

// ---------------------------------------------------------------- mice

void GameMaze::UpdateMice() {
    // IsRunning is asked again for each mouse because the one before may have eaten the last corn.
    for (int p = 0; p < numPlayers && IsRunning(); ++p) {
        MouseRunner& m = mice[At(p)];
        if (m.spr->object()->activeSelf()) UpdateMouse(m);
    }
}

void GameMaze::UpdateMouse(MouseRunner& mouse) {
    if (mouse.isWaitingAtJunction) {
        // With a wait of 1 second, a mouse that stopped at 10.0 turns in the first frame after
        // 11.0. The next wait counts from that frame, so delays add up and no turns are made in a
        // burst to catch up.
        if (Now() - mouse.timestapLastRotatedAtJunction > mouseWaitSecBtwRotating) {
            TurnMouseTo(mouse, GetNextAvailableDirectionForMouseInCCW(mouse));
            mouse.timestapLastRotatedAtJunction = Now();
        }
        return;
    }
    const float step = mouseSpeed * engine().time().deltaTime;
    if (MoveToward(*mouse.spr->object(), mouse.nextTile->floor->object()->position(), step)) OnMouseArrivedAtTile(mouse);
}

void GameMaze::OnMouseArrivedAtTile(MouseRunner& mouse) {
    // Must come first, as the corn check and the direction helpers all read curTile.
    mouse.curTile = mouse.nextTile;
    CheckIfMouseEatsCorn(mouse);
    const Tile& t = *mouse.curTile;
    // Two openings are a straight corridor or a bend, where the player has no choice to make. A
    // mouse facing UP into a bend open to DOWN and LEFT finds UP closed and goes LEFT.
    if (t.numConnectedTiles == 2) {
        if (t.IsOpenTowards(mouse.curFacing)) StartMovingMouseInDirection(mouse, mouse.curFacing);
        else StartMovingMouseInDirection(mouse, GetNextAvailableDirectionForMouseInCCWButNotReverse(mouse));
    } else if (t.numConnectedTiles == 1) {
        OrderMouseToLeaveDeadend(mouse);
    } else {
        OrderMouseToWaitAndRotateAtJunction(mouse);
    }
}

void GameMaze::CheckIfMouseEatsCorn(MouseRunner& mouse) {
    Object& corn = *mouse.curTile->corn->object();
    if (!corn.activeSelf()) return;
    corn.SetActive(false);
    // The point is given before the count can end the round, so the last corn still scores.
    Earn1Point(mouse.owner);
    --numUneatenCornInMaze;
    if (numUneatenCornInMaze <= 0) EndRound();
}

void GameMaze::OrderMouseToLeaveDeadend(MouseRunner& mouse) {
    // The search begins with the present facing. A mouse that starts a round facing the way out
    // keeps it, while one that ran in faces a wall and turns until it finds the opening it came
    // through.
    Direction d = mouse.curFacing;
    for (int i = 0; i < NUM_OF && !mouse.curTile->IsOpenTowards(d); ++i) d = maze::GetNextCCWDirectionFrom(d);
    StartMovingMouseInDirection(mouse, d);
}

void GameMaze::OrderMouseToWaitAndRotateAtJunction(MouseRunner& mouse) {
    mouse.isWaitingAtJunction = true;
    mouse.nextTile = mouse.curTile;
    mouse.arrow->object()->SetActive(true);
    // A closed facing is left at once, so the arrow shows a way the mouse can take if the player
    // taps immediately. Starting the clock afterwards gives that first direction its full wait.
    if (!mouse.curTile->IsOpenTowards(mouse.curFacing)) TurnMouseTo(mouse, GetNextAvailableDirectionForMouseInCCW(mouse));
    mouse.timestapLastRotatedAtJunction = Now();
    AudioUtils::PlaySound(audioSource, audioMouseAtJunction);
}

void GameMaze::StartMovingMouseInDirection(MouseRunner& mouse, Direction d) {
    TurnMouseTo(mouse, d);
    // A closed way (only where the maze leaves no open one) keeps the mouse standing where it is.
    mouse.nextTile = mouse.curTile->IsOpenTowards(d) ? mouse.curTile->neighborTile[d] : mouse.curTile;
    mouse.isWaitingAtJunction = false;
    mouse.arrow->object()->SetActive(false);
}

// Swapping the tiles sends a mouse on its way from A to B back to A from wherever it is between
// them. Until it arrives, curTile names B, which it had not reached, and the cat's path search
// uses that tile.
void GameMaze::InstantlyReverseMovementOfMouse(MouseRunner& mouse) {
    std::swap(mouse.curTile, mouse.nextTile);
    TurnMouseTo(mouse, maze::GetReverseDirectionTo(mouse.curFacing));
    mouse.isWaitingAtJunction = false;
    mouse.arrow->object()->SetActive(false);
}

void GameMaze::TurnMouseTo(MouseRunner& mouse, Direction d) {
    mouse.curFacing = d;
    mouse.spr->object()->SetRotation(maze::RotationOf(d));
}

// Starts one turn past the present facing and tries that facing last. Facing UP with UP and RIGHT
// open, it tries LEFT, DOWN and then RIGHT. The way back counts as a choice here, so a waiting
// mouse can be sent back where it came from.
GameMaze::Direction GameMaze::GetNextAvailableDirectionForMouseInCCW(const MouseRunner& mouse) const {
    Direction d = mouse.curFacing;
    for (int i = 0; i < NUM_OF; ++i) {
        d = maze::GetNextCCWDirectionFrom(d);
        if (mouse.curTile->IsOpenTowards(d)) return d;
    }
    return mouse.curFacing;
}

GameMaze::Direction GameMaze::GetNextAvailableDirectionForMouseInCCWButNotReverse(const MouseRunner& mouse) const {
    const Direction reverse = maze::GetReverseDirectionTo(mouse.curFacing);
    Direction d = mouse.curFacing;
    for (int i = 0; i < NUM_OF; ++i) {
        d = maze::GetNextCCWDirectionFrom(d);
        if (d != reverse && mouse.curTile->IsOpenTowards(d)) return d;
    }
    // Turning back is the last resort, used when no other side is open.
    return reverse;
}

// The tap goes to the frontmost sprite under the finger and counts when that is a move button's
// own sprite, so another sprite drawn over the button takes the tap.
void GameMaze::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    SpriteRenderer* sprite = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    if (!sprite || !sprite->object()->activeInHierarchy()) return;
    for (int p = 0; p < static_cast<int>(btnMove.size()); ++p)
        if (btnMove[At(p)] == sprite) OnMoveBtnPressedByPlayer(p);
}

void GameMaze::OnMoveBtnPressedByPlayer(int player) {
    MouseRunner& m = mice[At(player)];
    if (!m.spr->object()->activeSelf()) return;
    // A waiting mouse leaves the way it is facing, so the moment of the tap picks the direction.
    // For a running mouse the tap reverses it if the setting is on and is otherwise ignored.
    if (m.isWaitingAtJunction) StartMovingMouseInDirection(m, m.curFacing);
    else if (reverseMouseIfTapWhileMoving) InstantlyReverseMovementOfMouse(m);
}

// ---------------------------------------------------------------- the cat

void GameMaze::UpdateCat() {
    // A new direction is chosen at tile centres alone. Between them the cat finishes its step,
    // which keeps it from cutting across walls.
    if (cat.isAtTileCenter) PickNewDirectionForCat();
    UpdateCatMovement();
    CheckIfCatEatsAnyMice();
}

void GameMaze::PickNewDirectionForCat() {
    const MouseRunner* target = nullptr;
    // A shortest path visits no tile twice, so it has fewer steps than there are tiles: at most
    // 120 in an 11 by 11 maze, below the starting 121. Any reachable mouse can therefore become
    // the target.
    int best = rows * columns;
    for (int p = 0; p < numPlayers; ++p) {
        const MouseRunner& m = mice[At(p)];
        if (!m.spr->object()->activeSelf()) continue;
        const int length = cat.curTile->PathLengthTo(*m.curTile);
        // Negative lengths are skipped, and the strict comparison leaves a tie with the lower
        // player number.
        if (length >= 0 && length < best) {
            best = length;
            target = &m;
        }
    }
    if (!target) return;
    // Without a first step nextTile stays as it is, which at a centre is the cat's own tile, so
    // the cat stands still.
    if (Tile* first = cat.curTile->FirstStepTo(*target->curTile)) cat.nextTile = first;
}

void GameMaze::UpdateCatMovement() {
    const float step = catSpeed * engine().time().deltaTime;
    if (MoveToward(*cat.spr->object(), cat.nextTile->floor->object()->position(), step)) {
        cat.curTile = cat.nextTile;
        cat.isAtTileCenter = true;
    } else {
        cat.isAtTileCenter = false;
    }
}

void GameMaze::CheckIfCatEatsAnyMice() {
    PhysicsWorld* physics = scene().FindExtension<PhysicsWorld>();
    if (!physics) return;
    // Stops once a catch has ended the round. Several mice touching the cat can be caught in the
    // same frame.
    for (int p = 0; p < numPlayers && IsRunning(); ++p) {
        if (!IsMouseAlive(p)) continue;
        if (physics->IsTouching(*cat.collider, *mice[At(p)].collider)) KillMouseOfPlayer(p);
    }
}

void GameMaze::KillMouseOfPlayer(int player) {
    btnMove[At(player)]->object()->SetActive(false);
    // Hidden before the loop below looks for survivors, or the caught mouse would count as one and
    // the round would not end with the last catch.
    mice[At(player)].spr->object()->SetActive(false);
    if (Assets* a = Assets::Instance()) AudioUtils::PlaySound(audioSource, a->audioPlayerFail);
    for (int p = 0; p < numPlayers; ++p)
        if (IsMouseAlive(p)) return;
    EndRound();
}
