/*
 * Runs a memory game on a grid of tiles: an instructor walks a sequence of steps, then the players
 * repeat it with their arrow pads. A round alternates between a showing, driven by delayed calls
 * made through Wait, and the dancers' turn, driven by taps. The first player to finish the
 * sequence ends the turn and makes it one step longer; if every dancer fails, the same sequence is
 * shown again. At most one delayed call is pending, and it has to be cancelled when the round
 * ends. Rows count downwards from the top, so moving up lowers the row.
 */
#include "GameDancers.h"

#include <array>
#include <string>

#include "framework/Assets.h"
#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

namespace {
// A negative index becomes a very large size_t, so a single "less than size" check also refuses
// negative players.
size_t At(int i) { return static_cast<size_t>(i); }

std::string NameOf(GameDancers::Direction d) {
    switch (d) {
    case GameDancers::RIGHT: return "RIGHT";
    case GameDancers::UP: return "UP";
    case GameDancers::LEFT: return "LEFT";
    case GameDancers::DOWN: return "DOWN";
    default: return std::to_string(static_cast<int>(d));
    }
}

// Player colours replace a template's tint but keep its transparency. A missing template or sprite
// counts as opaque.
float TemplateAlpha(const Object* templ) {
    const SpriteRenderer* s = templ ? templ->GetComponent<SpriteRenderer>() : nullptr;
    return s ? s->color.a : 1.f;
}

constexpr float kDelayAfterTurnSec = 1;  // before a new showing, whatever the pause between moves
constexpr float kButtonDistance = 0.3f;
// Fits between the inner ends of the arrows, 0.18 from the middle.
constexpr float kMarkSide = 0.2f;
} // namespace

// ---------------------------------------------------------------- settings and building

void GameDancers::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabDirectionalButton", prefabDirectionalButton);
    d.Field("prefabInstructor", prefabInstructor);
    d.Field("prefabDancer", prefabDancer);
    d.Field("prefabTile", prefabTile);
    // Even or too small sizes are corrected when the floor is made, with their own log lines.
    d.Field("rows", rows).CanBeZero().CanBeNegative();
    d.Field("columns", columns).CanBeZero().CanBeNegative();
    d.Field("distanceBtwTiles", distanceBtwTiles).AtLeast(0.01, 0.25);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0.1);
    d.Field("field", field).CanBeNull();
    d.Field("audioInstructorMove", audioInstructorMove);
    d.Field("instructorPauseBtwMovesSec", instructorPauseBtwMovesSec).AtLeast(0.05, 1);
}

void GameDancers::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    curIndexOfDancerInSequence.assign(At(numPlayers), 0);
    // Adding steps causes no reallocation until the sequence grows past 256.
    correctSequence.reserve(256);
    // The field comes first because it corrects `rows` and `columns`, from which the instructor's
    // centre tile is worked out.
    CreateField();
    CreateInstructor();
    CreateDancers();
    CreateDirectionalButtons();
}

void GameDancers::EnsureFieldSizeIsAppropriate() {
    // Evenness is fixed before the minimum, and the minimum is itself odd, so the result is odd
    // and at least 3: 4 becomes 5, 0 becomes 1 and then 3, and -3 goes straight to 3.
    if (rows % 2 == 0) {
        ++rows;
        Log::Info("Num rows in the field should be odd to have a center tile, increasing rows to " + std::to_string(rows));
    }
    if (columns % 2 == 0) {
        ++columns;
        Log::Info("Num columns in the field should be odd to have a center tile, increasing columns to " +
                  std::to_string(columns));
    }
    if (rows < 3) {
        rows = 3;
        Log::Info("Need at least 3 rows to be able to move around the field, inreasing rows to 3");
    }
    if (columns < 3) {
        columns = 3;
        Log::Info("Need at least 3 columns to be able to move around the field, inreasing columns to 3");
    }
}

void GameDancers::CreateField() {
    EnsureFieldSizeIsAppropriate();
    const float d = distanceBtwTiles;
    const Color tileColor = GUITheme::CurrentTheme().cameraBackgroundColor;
    Object& root = scene().CreateObject("Tiles");
    tiles.assign(At(rows), {});
    // Without a tile template the rows stay empty, but the game still runs on the row and column
    // numbers.
    for (int r = 0; r < rows && prefabTile; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Centres the grid on x = 0 and `fieldYCenter`. With 5 columns 0.2 apart, column 0
            // lies at -0.4 and column 4 at 0.4; row 0 is the top row, 0.4 above the centre.
            const Vector3 at{d * c - d * (columns - 1) / 2, fieldYCenter + d * (rows - 1) / 2 - d * r, 0};
            Object& tile = scene().Instantiate(*prefabTile, at, 0, &root);
            tile.SetName("Tile" + std::to_string(r) + "_" + std::to_string(c));
            auto* s = tile.GetComponent<SpriteRenderer>();
            if (s) s->color = tileColor;
            tiles[At(r)].push_back(s);
        }
    }
    if (field) field->color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
}

void GameDancers::CreateInstructor() {
    defaultPosOfInstructor = {0, fieldYCenter, 0};
    if (prefabInstructor) {
        Object& o = scene().Instantiate(*prefabInstructor, defaultPosOfInstructor, prefabInstructor->localRotation());
        o.SetName("Instructor");
        instructor = o.GetComponent<SpriteRenderer>();
        if (instructor) instructor->color = GUITheme::CurrentTheme().fontColor;
    }
    // Also sets the row and column, which are needed even if there is no instructor sprite to
    // move.
    PlaceInstructorAtDefaultPosition();
    HideInstructor();
}

void GameDancers::CreateDancers() {
    SetDefaultDancersPostions();
    if (!prefabDancer) return;
    const float alpha = TemplateAlpha(prefabDancer);
    for (int p = 0; p < numPlayers && At(p) < defaultPosOfDancer.size(); ++p) {
        Object& o = scene().Instantiate(*prefabDancer, defaultPosOfDancer[At(p)], prefabDancer->localRotation());
        o.SetName("Dancer" + std::to_string(p));
        auto* s = o.GetComponent<SpriteRenderer>();
        if (!s) continue;
        s->color = PlayersColors::GetColorOfPlayerWithAlpha(p, alpha);
        s->sortingOrder += p;  // a steady order where the dancers share the centre tile
        dancers.push_back(s);
    }
}

void GameDancers::SetDefaultDancersPostions() {
    // Fractions of the tile distance, so that dancers sharing the centre tile stay apart: at a
    // distance of 0.2, player 0 starts 0.04 left of and 0.04 above the centre. A lone player
    // stands exactly in the middle.
    static const std::array<Vector2, MAX_PLAYERS> offsets{
        Vector2{-0.2f, 0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, -0.2f}, {-0.2f, 0}, {0.2f, 0}};
    defaultPosOfDancer.clear();
    if (numPlayers > MAX_PLAYERS) Log::Error("Unhandled numPlayers: " + std::to_string(numPlayers));
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        const Vector2 o = numPlayers == 1 ? Vector2{0, 0} : offsets[At(p)];
        defaultPosOfDancer.push_back({o.x * distanceBtwTiles, o.y * distanceBtwTiles + fieldYCenter, 0});
    }
}

void GameDancers::CreateDirectionalButtons() {
    if (!prefabDirectionalButton) return;
    const float alpha = TemplateAlpha(prefabDirectionalButton);
    const float baseRotation = prefabDirectionalButton->localRotation();
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        Object& pad = scene().CreateObject("Pad");
        std::array<SpriteRenderer*, NUM_OF> buttons{};
        // The loop index doubles as the Direction value, here and in OnSpriteTapped. The enum must
        // therefore run right, up, left, down from 0, in step with `turned`, or an arrow would
        // point one way and move the dancer another.
        for (int i = 0; i < NUM_OF; ++i) {
            // Moved out to the right, then turned about the pad's centre by i quarter turns.
            static const std::array<Vector2, NUM_OF> turned{Vector2{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            const Vector2 at = turned[At(i)] * kButtonDistance;
            Object& b = scene().Instantiate(*prefabDirectionalButton, &pad);
            b.SetName("Button" + NameOf(static_cast<Direction>(i)));
            b.SetLocalPosition({at.x, at.y, 0});
            b.SetLocalRotation(baseRotation + 90.f * static_cast<float>(i));
            buttons[At(i)] = b.GetComponent<SpriteRenderer>();
            if (buttons[At(i)]) buttons[At(i)]->color = PlayersColors::GetColorOfPlayerWithAlpha(p, alpha);
        }
        // The seat's mark in the free middle of its four arrows.
        if (const SpriteRenderer* arrow = buttons[0]; arrow && arrow->sprite)
            PlayerMarks::AddMark(pad, p, {0, 0}, kMarkSide, arrow->sprite->pixelsPerUnit, arrow->sortingOrder + 1);
        // Both lists grow together, so an index into either one is the player's number.
        directionalPads.push_back(&pad);
        directionalButtons.push_back(buttons);
    }
    PlaceDirectionalButtons();
}

void GameDancers::PlaceDirectionalButtons() {
    std::vector<Vector2> at;
    // Pad centres relative to the field's centre. With five or six players the corner pads move in
    // vertically from 1 to 0.7, and the extra pads sit in the middle at 1.15 below and above. An
    // unhandled count leaves the list empty, so no pad is moved.
    switch (numPlayers) {
    case 1: at = {{0, -1}}; break;
    case 2: at = {{-0.7f, -1}, {0.7f, -1}}; break;
    case 3: at = {{-0.7f, -1}, {0.7f, -1}, {0.7f, 1}}; break;
    case 4: at = {{-0.7f, -1}, {0.7f, -1}, {0.7f, 1}, {-0.7f, 1}}; break;
    case 5: at = {{-0.7f, -0.7f}, {0.7f, -0.7f}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0, -1.15f}}; break;
    case 6: at = {{-0.7f, -0.7f}, {0.7f, -0.7f}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0, -1.15f}, {0, 1.15f}}; break;
    default: Log::Error("Unhandled numPlayers: " + std::to_string(numPlayers));
    }
    for (size_t p = 0; p < at.size() && p < directionalPads.size(); ++p)
        directionalPads[p]->SetPosition({at[p].x, at[p].y + fieldYCenter, 0});
}

// Dancers and arrows are left out because they carry player colours, not theme colours.
void GameDancers::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (auto& row : tiles)
        for (SpriteRenderer* t : row)
            if (t) t->color = theme.cameraBackgroundColor;
    if (field) field->color = theme.gameObjectSecondaryColor;
    if (instructor) instructor->color = theme.fontColor;
}

// ---------------------------------------------------------------- showing and hiding

void GameDancers::HideInstructor() {
    if (instructor) instructor->object()->SetActive(false);
}

void GameDancers::ShowInstructor() {
    if (instructor) instructor->object()->SetActive(true);
}

void GameDancers::HideAllDancersAndButtons() {
    for (int p = 0; p < numPlayers; ++p) HideDancerAndButtonsForPlayer(p);
}

void GameDancers::HideDancerAndButtonsForPlayer(int player) {
    if (At(player) < dancers.size()) dancers[At(player)]->object()->SetActive(false);
    if (At(player) < directionalPads.size()) directionalPads[At(player)]->SetActive(false);
    // Hiding a player also rewinds their progress. The next showing hides everyone first, which is
    // how all players start the new turn at step 0.
    if (At(player) < curIndexOfDancerInSequence.size()) curIndexOfDancerInSequence[At(player)] = 0;
}

void GameDancers::ShowAllDancersAndButtons() {
    for (int p = 0; p < numPlayers; ++p) ShowDancerAndButtonsForPlayer(p);
}

void GameDancers::ShowDancerAndButtonsForPlayer(int player) {
    if (At(player) < dancers.size()) dancers[At(player)]->object()->SetActive(true);
    if (At(player) < directionalPads.size()) directionalPads[At(player)]->SetActive(true);
}

// Unlike HideAllDancersAndButtons, this leaves the dancers visible and their progress as it is, so
// they stay on the field through the delay before the next showing.
void GameDancers::HideAllButtons() {
    for (Object* pad : directionalPads) pad->SetActive(false);
}

// ---------------------------------------------------------------- the round

void GameDancers::OnNewRoundScheduled() {
    StopRoutines();
    correctSequence.clear();
    HideInstructor();
    HideAllDancersAndButtons();
}

void GameDancers::OnRoundStarted() {
    willAddAStepToSequence = true;
    // The first step is drawn from the instructor's current tile, which may be left over from an
    // earlier round, so the instructor returns to the centre before a showing starts.
    PlaceInstructorAtDefaultPosition();
    StartShowingSequenceByInstructor();
}

void GameDancers::OnRoundEnded() {
    // A pending showing step or delay belongs to this round: it must not run into the next.
    StopRoutines();
    HideInstructor();
    HideAllDancersAndButtons();
}

void GameDancers::StopRoutines() {
    // An id of 0 means that nothing is pending, so calling this twice in a row is harmless.
    if (pendingRoutine != 0) scene().CancelInvoke(pendingRoutine);
    pendingRoutine = 0;
}

void GameDancers::Wait(float seconds, Routine then, size_t step) {
    // A new wait replaces the earlier one, so two showings can't run side by side.
    StopRoutines();
    pendingStep = then;
    pendingStepIndex = step;
    // Captures only `this`, so scheduling a step allocates nothing.
    pendingRoutine = scene().Invoke(object(), seconds, [this] { RunPendingRoutine(); });
}

void GameDancers::RunPendingRoutine() {
    // Cleared before the step runs, since the step may call Wait, which would otherwise try to
    // cancel a call that has already fired.
    pendingRoutine = 0;
    if (GetGameState() != RUNNING) return;
    switch (pendingStep) {
    case Routine::ShowSteps: ShowSequenceStepsByInstructor(pendingStepIndex); break;
    case Routine::StartShowing: StartShowingSequenceByInstructor(); break;
    }
}

void GameDancers::StartShowingSequenceByInstructor() {
    HideAllDancersAndButtons();
    // Must come before the instructor is put back: the row and column still tell where the last
    // showing ended, and the new step has to continue from there. After a turn that all dancers
    // failed the flag is false and the sequence is replayed unchanged.
    if (willAddAStepToSequence) correctSequence.push_back(GetNewRandomDirectionForInstructor());
    PlaceInstructorAtDefaultPosition();
    ShowInstructor();
    Wait(instructorPauseBtwMovesSec, Routine::ShowSteps, 0);
}

// Makes one move per call and schedules the next. With a pause of 1 second and 3 steps, the moves
// come at 1, 2 and 3 seconds after the showing starts, and the call with step 3 opens the dancers'
// turn at 4 seconds.
void GameDancers::ShowSequenceStepsByInstructor(size_t step) {
    if (step >= correctSequence.size()) {
        StartRepeatingSequenceByDancers();
        return;
    }
    MoveInstructorInDirection(correctSequence[step]);
    AudioUtils::PlaySound(audioSource, audioInstructorMove);
    Wait(instructorPauseBtwMovesSec, Routine::ShowSteps, step + 1);
}

void GameDancers::PlaceInstructorAtDefaultPosition() {
    if (instructor) instructor->object()->SetPosition(defaultPosOfInstructor);
    // With odd sizes this is the true middle, matching x = 0 and `fieldYCenter`: 5 rows give row
    // 2.
    curInstructorRow = (rows - 1) / 2;
    curInstructorColumn = (columns - 1) / 2;
}

GameDancers::Direction GameDancers::GetNewRandomDirectionForInstructor() {
    return GetDirectionNotLeavingTableForInstructor();
}

GameDancers::Direction GameDancers::GetDirectionNotLeavingTableForInstructor() {
    // The instructor stands where the last showing ended: the new step starts from there.
    std::array<Direction, NUM_OF> candidates{};
    // Collects just the moves that stay on the grid. Since it has at least 3 rows and 3 columns,
    // there are two or more: the top left corner leaves DOWN and RIGHT. Going straight back is
    // allowed.
    int n = 0;
    if (curInstructorRow > 0) candidates[At(n++)] = UP;
    if (curInstructorRow < rows - 1) candidates[At(n++)] = DOWN;
    if (curInstructorColumn > 0) candidates[At(n++)] = LEFT;
    if (curInstructorColumn < columns - 1) candidates[At(n++)] = RIGHT;
    return candidates[At(Random::Range(0, n))];
}

void GameDancers::MoveInstructorInDirection(Direction direction) {
    if (instructor) MakeStepInDirectionFor(direction, *instructor->object());
    // The sprite and the grid position are tracked separately and must change together, or later
    // steps could lead off the field.
    UpdateCoordsOfInstructorAfterMovingInDirection(direction);
}

void GameDancers::UpdateCoordsOfInstructorAfterMovingInDirection(Direction direction) {
    switch (direction) {
    case RIGHT: ++curInstructorColumn; break;
    case UP: --curInstructorRow; break;
    case LEFT: --curInstructorColumn; break;
    case DOWN: ++curInstructorRow; break;
    default: Log::Error("Unhandled direction: " + NameOf(direction));
    }
}

// Moves relative to where the actor stands, so a dancer keeps its small offset from the tile
// centre all along the path.
void GameDancers::MakeStepInDirectionFor(Direction direction, Object& actor) {
    const float d = distanceBtwTiles;
    switch (direction) {
    case RIGHT: actor.Translate({d, 0, 0}); break;
    case UP: actor.Translate({0, d, 0}); break;
    case LEFT: actor.Translate({-d, 0, 0}); break;
    case DOWN: actor.Translate({0, -d, 0}); break;
    default: Log::Error("Unhandled direction: " + NameOf(direction));
    }
}

void GameDancers::StartRepeatingSequenceByDancers() {
    HideInstructor();
    ShowAllDancersAndButtons();
    // The dancers still stand where their last turn left them, so they go back to the start before
    // repeating.
    PlaceAllDancersAtDefaultPositions();
}

void GameDancers::PlaceAllDancersAtDefaultPositions() {
    for (size_t p = 0; p < dancers.size() && p < defaultPosOfDancer.size(); ++p)
        dancers[p]->object()->SetPosition(defaultPosOfDancer[p]);
}

// ---------------------------------------------------------------- the dancers' turn

void GameDancers::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    // Taps are dropped here when the game isn't interactable, before any sprite is looked up.
    if (!camera || !IsGameInteractable()) return;
    const SpriteRenderer* s = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    // Hiding a pad deactivates the parent object of the arrows, so the arrow's own flag wouldn't
    // show it; the whole hierarchy has to be asked.
    if (s && s->object()->activeInHierarchy()) OnSpriteTapped(*s);
}

// Finds the player and direction by comparing addresses. Null entries can't match a reference, and
// a tap on a sprite that isn't an arrow has no effect.
void GameDancers::OnSpriteTapped(const SpriteRenderer& sprite) {
    for (size_t p = 0; p < directionalButtons.size(); ++p)
        for (int i = 0; i < NUM_OF; ++i)
            if (directionalButtons[p][At(i)] == &sprite) {
                MoveDancerInDirectionForPlayer(static_cast<Direction>(i), static_cast<int>(p));
                return;
            }
}

void GameDancers::MoveDancerInDirectionForPlayer(Direction direction, int player) {
    // The step is taken before it is judged, so a wrong move shifts the dancer as well.
    if (At(player) < dancers.size()) MakeStepInDirectionFor(direction, *dancers[At(player)]->object());
    const int index = curIndexOfDancerInSequence[At(player)];
    // Each player is compared at their own place in the sequence, regardless of how far the others
    // are. A place past the end counts as a wrong move.
    if (At(index) < correctSequence.size() && correctSequence[At(index)] == direction) OnCorrectMoveByPlayer(player);
    else OnWrongMoveByPlayer(player);
}

void GameDancers::OnCorrectMoveByPlayer(int player) {
    Earn1Point(player);
    // Going on would advance a finished round and might schedule another showing.
    if (GetGameState() != RUNNING) return;  // that point won the round
    // In a sequence of 3, the third correct move raises the index from 2 to 3 and completes it.
    if (static_cast<size_t>(++curIndexOfDancerInSequence[At(player)]) >= correctSequence.size())
        OnSequenceCompletedByPlayer(player);
}

void GameDancers::OnSequenceCompletedByPlayer(int /*player*/) {
    // Whoever finishes first ends the turn for all: with the pads inactive, the others can't
    // continue.
    HideAllButtons();
    willAddAStepToSequence = true;
    StartShowingSequenceByInstructorAfterDelay();
}

void GameDancers::OnWrongMoveByPlayer(int player) {
    if (Assets* a = Assets::Instance()) AudioUtils::PlaySound(audioSource, a->audioPlayerFail);
    // A lone player has nobody left to play on, so one mistake ends the round. With more players
    // only the one who erred drops out, until the next showing.
    if (numPlayers == 1) {
        EndRound();
        return;
    }
    HideDancerAndButtonsForPlayer(player);
    if (AreAllDancersHidden()) {
        // Nobody managed this sequence, so it is repeated at the same length.
        willAddAStepToSequence = false;
        StartShowingSequenceByInstructorAfterDelay();
    }
}

void GameDancers::StartShowingSequenceByInstructorAfterDelay() {
    Wait(kDelayAfterTurnSec, Routine::StartShowing, 0);
}

// Hidden dancers serve as the record of who is out. Without any dancers the answer is true.
bool GameDancers::AreAllDancersHidden() const {
    for (const SpriteRenderer* d : dancers)
        if (d->object()->activeSelf()) return false;
    return true;
}

// ---------------------------------------------------------------- views

int GameDancers::GetCurIndexOfDancerInSequence(int player) const {
    // An unknown player reads as 0, the same as one who hasn't begun.
    return player >= 0 && At(player) < curIndexOfDancerInSequence.size() ? curIndexOfDancerInSequence[At(player)] : 0;
}

bool GameDancers::IsInstructorShown() const { return instructor && instructor->object()->activeSelf(); }

const SpriteRenderer* GameDancers::GetDancer(int player) const {
    return player >= 0 && At(player) < dancers.size() ? dancers[At(player)] : nullptr;
}

bool GameDancers::IsDancerShown(int player) const {
    const SpriteRenderer* d = GetDancer(player);
    return d && d->object()->activeSelf();
}

bool GameDancers::IsPadShown(int player) const {
    return player >= 0 && At(player) < directionalPads.size() && directionalPads[At(player)]->activeSelf();
}

const SpriteRenderer* GameDancers::GetButton(int player, Direction direction) const {
    // Checks the direction as well as the player, because both are used as indices right after.
    if (player < 0 || At(player) >= directionalButtons.size() || direction < 0 || direction >= NUM_OF) return nullptr;
    return directionalButtons[At(player)][At(direction)];
}

int GameDancers::GetNumTiles() const {
    int n = 0;
    // Counts placed tiles, including any without a sprite, as these are stored as null: a 5 by 5
    // field gives 25.
    for (const auto& row : tiles) n += static_cast<int>(row.size());
    return n;
}

Vector3 GameDancers::GetDefaultPosOfDancer(int player) const {
    return player >= 0 && At(player) < defaultPosOfDancer.size() ? defaultPosOfDancer[At(player)] : Vector3{};
}
