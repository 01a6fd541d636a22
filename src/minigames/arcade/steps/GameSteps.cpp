/*
 * Runs each round on a grid of lanes by players, where a stepper, a column and the pits of a
 * column share one player index. Scheduling a round rebuilds the steppers and deals the pits;
 * starting it shifts the pit clocks; each interactable frame then recycles lanes, moves the view
 * and toggles pits. A stepper dies in two ways, by starting a contact or by a pit opening under
 * it, and both end in KillStepper, which nulls its slot and ends the round once every slot is
 * null. Lane records are reused throughout, so old pit state stays in them and isHidden has to be
 * read first.
 */
#include "GameSteps.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Stepper.h"
#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/SceneObjectUtils.h"

namespace {
// A negative int would wrap to a huge size_t, which is why the player checks below test for < 0
// before converting.
size_t At(int i) { return static_cast<size_t>(i); }
// The opacity the prefab was built with, kept when a player's colour replaces its tint, so a faint
// prefab stays faint. Without a prefab or a sprite it is 1, fully opaque.
float AlphaOf(const Object* prefab) {
    const auto* sprite = prefab ? prefab->GetComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->color.a : 1;
}
} // namespace

// The fields marked Hidden are run-time state: OnAwake, CreateSteppers and ResetLanes overwrite
// them.
void GameSteps::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabStepper", prefabStepper);
    d.Field("prefabMoveButton", prefabMoveButton);
    d.Field("distanceBtwSteppers", distanceBtwSteppers).AtLeast(0.01, 0.3);
    d.Field("audioStepperDeath", audioStepperDeath);
    d.Field("audioStep", audioStep).CanBeNull();
    d.Field("loopLanesAtYDistFromCamera", loopLanesAtYDistFromCamera).AtLeast(0.5, 2);
    d.Field("yDistanceBtwLanes", yDistanceBtwLanes).Range(0.05, 2, 0.4);
    d.Field("prefabLaneBorder", prefabLaneBorder).CanBeNull();
    d.Field("prefabPit", prefabPit);
    d.Field("spriteOpenPit", spriteOpenPit);
    d.Field("spriteClosedPit", spriteClosedPit);
    d.Field("spriteOpeningPit", spriteOpeningPit).CanBeNull();
    d.Field("secPitWarnsBeforeOpening", secPitWarnsBeforeOpening).CanBeZero().Range(0, 1, 0.3);
    d.Field("initialProbabilityOfPit", initialProbabilityOfPit).CanBeZero().Range(0, 1, 0.3);
    d.Field("increaseProbabilityOfPitPerLane", increaseProbabilityOfPitPerLane).CanBeZero().Range(0, 1, 0.02);
    d.Field("finalProbabilityOfPit", finalProbabilityOfPit).CanBeZero().Range(0, 1, 0.8);
    d.Field("probabilityOfPit", probabilityOfPit).Hidden();
    d.Field("secBtwPitTogglesState", secBtwPitTogglesState).AtLeast(0.05, 1);
    d.Field("initialCameraYSpeed", initialCameraYSpeed).CanBeZero().AtLeast(0, 0.1);
    d.Field("accelerateCameraPerSec", accelerateCameraPerSec).CanBeZero().AtLeast(0, 0.01);
    d.Field("police", police);
    d.Field("prefabColumn", prefabColumn).CanBeNull();
    d.Field("walls", walls).CanBeEmpty();
    d.Field("steppers", steppers).Hidden();
    d.Field("stepperXPos", stepperXPos).Hidden();
}

// Static, so the scene builder can ask for the same layout when it fits the view around the
// buttons.
std::vector<Vector3> GameSteps::CalculateMoveButtonsPositons(int numPlayers) {
    static constexpr float kX = 0.9f, kY = 1.3f;
    switch (numPlayers) {
    case 1: return {{0, -kY, 1}};
    case 2: return {{-kX, -kY, 1}, {kX, -kY, 1}};
    case 3: return {{-kX, -kY, 1}, {kX, kY, 1}, {kX, -kY, 1}};
    case 4: return {{-kX, -kY, 1}, {-kX, kY, 1}, {kX, -kY, 1}, {kX, kY, 1}};
    case 5: return {{-kX, -kY, 1}, {-kX, kY, 1}, {0, -kY, 1}, {kX, kY, 1}, {kX, -kY, 1}};
    case 6: return {{-kX, -kY, 1}, {-kX, kY, 1}, {-0.3f, -kY, 1}, {0.3f, -kY, 1}, {kX, -kY, 1}, {kX, kY, 1}};
    default:
        Log::Error("Unexpected number of players: " + std::to_string(numPlayers));
        // Still one entry per player, though all at zero; a negative count gives an empty list.
        return std::vector<Vector3>(At(std::max(0, numPlayers)));
    }
}

// The column positions have to be ready before CreateColumns reads them, and later rounds place
// steppers and pits by them too.
void GameSteps::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    const float n = static_cast<float>(numPlayers);
    stepperXPos.assign(At(std::max(0, numPlayers)), 0);
    // Centres the columns on x = 0. With four players 0.3 apart the first term gives 0, 0.3, 0.6,
    // 0.9 and the second takes off 0.45, so they stand at -0.45, -0.15, 0.15 and 0.45.
    for (int p = 0; p < numPlayers; ++p)
        stepperXPos[At(p)] = distanceBtwSteppers * static_cast<float>(p) + distanceBtwSteppers * (1 - n) / 2;
    moveButtons.Create(scene(), prefabMoveButton, *object(), CalculateMoveButtonsPositons(numPlayers), "MoveButton");
    CreateColumns();
    CreateLanes();
    // The view drives the camera on this same object. A camera that requires no rectangle is given
    // one 3 wide and 4 high around the origin.
    if (Camera* camera = object()->GetComponent<Camera>())
        view.Bind(*camera, camera->requiredRect().value_or(Rect{-1.5f, -2, 3, 4}),
                  {.initialSpeed = initialCameraYSpeed, .acceleratePerSec = accelerateCameraPerSec});
    steppers.reserve(At(numPlayers));
}

// Runs once, from OnAwake, as the strips last for all rounds. A strip without a sprite is not
// listed, so an index into columns is not sure to be a player number.
void GameSteps::CreateColumns() {
    if (!prefabColumn) return;
    const float alpha = AlphaOf(prefabColumn);
    for (int p = 0; p < numPlayers; ++p) {
        Object& column = scene().Instantiate(*prefabColumn, object());
        column.SetLocalPosition({stepperXPos[At(p)], 0, 0});
        column.SetName("Column" + std::to_string(p + 1));
        if (auto* sprite = column.GetComponent<SpriteRenderer>()) {
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p), alpha);
            columns.push_back(sprite);
        }
    }
}

// Only lanes and walls follow the theme; steppers, pits and columns keep their players' colours.
void GameSteps::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    lanes.Colour(theme.gameObjectPrimaryColor, theme.gameObjectSecondaryColor);
    for (SpriteRenderer* w : walls) w->color = theme.gameObjectSecondaryColor;
}

// The one clock behind the pit timestamps, the view and the round's schedule; times from another
// clock must not be mixed in.
float GameSteps::Now() const { return engine().time().time; }

// ---- steppers

void GameSteps::CreateSteppers() {
    // Survivors of the last round go first, as the next line drops the only pointers to them held
    // here.
    SceneObjectUtils::DestroyAndNullifyArray(steppers);
    steppers.assign(At(numPlayers), nullptr);
    if (!prefabStepper) return;
    const float alpha = AlphaOf(prefabStepper);
    for (int p = 0; p < numPlayers; ++p) {
        Object& o = scene().Instantiate(*prefabStepper, {stepperXPos[At(p)], 0, 0}, prefabStepper->localRotation());
        o.SetName("Stepper" + std::to_string(p + 1));
        if (auto* sprite = o.GetComponent<SpriteRenderer>())
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p), alpha);
        Collider2D* collider = o.GetComponent<Collider2D>();
        // A stepper is known by its collider alone. Without one it could not be told apart in a
        // contact, so its slot stays null and the player counts as out.
        if (!collider) {
            Log::Error("prefabStepper has no Collider2D in " + Location());
            o.Destroy();
            continue;
        }
        o.AddComponent<Steppers::Stepper>().BindToGame(this);
        steppers[At(p)] = collider;
    }
}

// Recycling changes which lane is on top, so the highest is searched for each time. The start
// value is lowest(), because min() is the smallest positive float and would hide lanes at or below
// zero.
float GameSteps::GetFrontmostLaneYPos() const {
    float front = std::numeric_limits<float>::lowest();
    for (float y : lanes.laneYPos) front = std::max(front, y);
    return front;
}

// With the top lane at 7.6 and a pitch of 0.4 the limit is 7.4: a stepper at 7.5999 has arrived,
// one at 7.2 has not. A player without a stepper gets false, so callers must check for that case
// themselves.
bool GameSteps::HasStepperReachedLastLane(int player) const {
    if (player < 0 || At(player) >= steppers.size() || !steppers[At(player)]) return false;
    // Half a pitch of slack: a stepper's height is a sum of steps, a lane's a product, and the two
    // differ in the last bits. A stepper one lane below the top may still step onto it.
    return steppers[At(player)]->object()->position().y > GetFrontmostLaneYPos() - yDistanceBtwLanes / 2;
}

// Moves a whole pitch at once and pays the point for the step itself, whatever the stepper lands
// on. Dead players and numbers out of range are ignored.
void GameSteps::MoveStepperForPlayer(int player) {
    if (player < 0 || At(player) >= steppers.size() || !steppers[At(player)]) return;
    if (HasStepperReachedLastLane(player)) return;
    Object& o = *steppers[At(player)]->object();
    const Vector3 p = o.position();
    o.SetPosition({p.x, p.y + yDistanceBtwLanes, p.z});
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioStep);
    Earn1Point(player);
}

// Null is refused first because dead players' slots are null and would match it. A stepper already
// killed is no longer listed and gives -1.
int GameSteps::PlayerOfStepper(const Collider2D* stepper) const {
    if (!stepper) return -1;
    for (size_t p = 0; p < steppers.size(); ++p)
        if (steppers[p] == stepper) return static_cast<int>(p);
    return -1;
}

// A hidden pit can still have isOpen set from its last showing, so both flags are needed.
bool GameSteps::IsColliderAnOpenPit(const Collider2D* collider) const {
    if (!collider) return false;
    for (const auto& lane : pitsOnLanes)
        for (const Pit& pit : lane)
            if (pit.collider == collider) return !pit.isHidden && pit.isOpen;
    return false;
}

void GameSteps::OnStepperEnteredCollisionWith(Collider2D* stepper, Collider2D* other) {
    // Once the round is over nothing dies any more: what is left stands still for the end dialog.
    if (GetGameState() != RUNNING || !other) return;
    // Judges the contact only at its start: a stepper that arrives on a closed pit passes here and
    // is caught by CheckIfOpenPitCollidesWithAStepper if it stays until the pit opens.
    if (other == police || IsColliderAnOpenPit(other)) KillStepper(stepper);
}

// The player is looked up before the slot is cleared, and the slot is cleared before the survivors
// are counted. Clearing it also keeps a second contact from playing the sound again. The slot is
// nulled, not erased, so player indices hold and a caller may be looping over steppers.
void GameSteps::KillStepper(Collider2D* stepper) {
    const int p = PlayerOfStepper(stepper);
    if (p >= 0) {
        AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioStepperDeath);
        stepper->object()->Destroy();
        steppers[At(p)] = nullptr;
        moveButtons.Hide(p);
    }
    // Contacts of a stepper destroyed earlier in the frame still arrive; the round ends only once.
    if (GetGameState() == RUNNING && AreAllSteppersDead()) EndRound();
}

// Also true for an empty list.
bool GameSteps::AreAllSteppersDead() const {
    return std::none_of(steppers.begin(), steppers.end(), [](const Collider2D* s) { return s != nullptr; });
}

// ---- lanes and pits

void GameSteps::CreateLanes() {
    LaneRing::Settings s;
    s.numLanes = MAX_LANES;
    s.carsPerLane = 0;
    s.yDistanceBtwLanes = yDistanceBtwLanes;
    s.loopLanesAtYDistFromCamera = loopLanesAtYDistFromCamera;
    lanes.Create(scene(), nullptr, prefabLaneBorder, s);
    // Every lane and player gets a record even without a pit prefab, so the code below can index
    // freely and only has to test the collider and sprite for null.
    pitsOnLanes.assign(At(MAX_LANES), std::vector<Pit>(At(numPlayers)));
    if (!prefabPit) return;
    const float alpha = AlphaOf(prefabPit);
    for (int lane = 0; lane < MAX_LANES; ++lane)
        for (int p = 0; p < numPlayers; ++p) {
            // Parked out of play until the lanes are laid out; the record itself starts neither open
            // nor hidden, so the first round's lane 0 (which looks at lane 19) gets no pits.
            Object& o = scene().Instantiate(*prefabPit, {-1000, -10.f * static_cast<float>(lane * MAX_PLAYERS + p), 0});
            o.SetName("Pit" + std::to_string(lane + 1) + "_" + std::to_string(p + 1));
            o.SetActive(false);
            Pit& pit = pitsOnLanes[At(lane)][At(p)];
            pit.collider = o.GetComponent<Collider2D>();
            pit.sprite = o.GetComponent<SpriteRenderer>();
            if (pit.sprite) pit.sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p), alpha);
        }
}

// Lane numbers form a ring and stay fixed while the lanes move up: once lane 0 has been recycled
// to the top, the lane below it is 19.
int GameSteps::GetPrevLaneForLane(int lane) const { return lane == 0 ? MAX_LANES - 1 : lane - 1; }

// Heights are reset before the pits are dealt, since ShowPitInLane copies them. Lanes are dealt
// upwards because each looks at the one below; in later rounds lane 0 looks at lane 19 as the last
// round left it.
void GameSteps::ResetLanes() {
    probabilityOfPit = initialProbabilityOfPit;
    lanes.ResetLanes();
    for (int lane = 0; lane < MAX_LANES; ++lane) PutPitsOnLane(lane);
}

void GameSteps::PutPitsOnLane(int lane) {
    for (int p = 0; p < numPlayers; ++p) {
        const float r = Random::Range(0.f, 1.f);
        if (probabilityOfPit > r)
            ShowPitOnLaneForPlayerIfPrevLaneHidden(lane, p);
        else
            HidePit(lane, p);
    }
}

// The lane may still show a pit from its previous place, so refusing one means hiding it, not
// leaving it alone.
void GameSteps::ShowPitOnLaneForPlayerIfPrevLaneHidden(int lane, int player) {
    // A column never has pits on two neighbouring lanes: there is always a lane without one to wait on.
    if (pitsOnLanes[At(GetPrevLaneForLane(lane))][At(player)].isHidden)
        ShowPitInLane(lane, player);
    else
        HidePit(lane, player);
}

// Leaves isOpen and the timestamp as they were; ShowPitInLane sets both afresh.
void GameSteps::HidePit(int lane, int player) {
    Pit& pit = pitsOnLanes[At(lane)][At(player)];
    pit.isHidden = true;
    if (pit.collider) pit.collider->object()->SetActive(false);
}

// The pit is made visible and put in place before it opens, because opening looks for steppers
// touching it.
void GameSteps::ShowPitInLane(int lane, int player) {
    Pit& pit = pitsOnLanes[At(lane)][At(player)];
    pit.isHidden = false;
    if (pit.collider) {
        Object& o = *pit.collider->object();
        o.SetActive(true);
        o.SetPosition({stepperXPos[At(player)], lanes.laneYPos[At(lane)], 0});
    }
    // This stamps the clock with the present time, so the random offset has to come after it. With
    // a period of 1 and an offset of 0.6, the pit first closes 1.6 seconds after it is shown.
    SetPitOpenState(lane, player, true);
    // Out of step with the other pits of the lane: the first open phase lasts one to two periods.
    pit.timestampLastStateToggle = Now() + Random::Range(0.f, secBtwPitTogglesState);
}

void GameSteps::LoopLanesIfNeeded() {
    const float cameraY = view.CenterY();
    for (int lane = 0; lane < MAX_LANES; ++lane)
        if (cameraY - lanes.laneYPos[At(lane)] > loopLanesAtYDistFromCamera) {
            // Raised first, so the lane being recycled is already dealt with the new probability.
            IncreaseProbabilityOfPits();
            lanes.LoopLane(lane);
            PutPitsOnLane(lane);
        }
}

// From 0.3 in steps of 0.02 the cap of 0.8 is reached after 25 recycled lanes. An initial value
// above the final one drops to it at the first call.
void GameSteps::IncreaseProbabilityOfPits() {
    probabilityOfPit = std::min(finalProbabilityOfPit, probabilityOfPit + increaseProbabilityOfPitPerLane);
}

// Every change of state goes through here, so flag, clock and look stay together; the new sprite
// also replaces the warning look. A stepper already standing on the pit starts no new contact when
// it opens, hence the explicit check.
void GameSteps::SetPitOpenState(int lane, int player, bool shouldOpen) {
    Pit& pit = pitsOnLanes[At(lane)][At(player)];
    pit.isOpen = shouldOpen;
    pit.timestampLastStateToggle = Now();
    if (pit.sprite) pit.sprite->sprite = shouldOpen ? spriteOpenPit : spriteClosedPit;
    if (shouldOpen) CheckIfOpenPitCollidesWithAStepper(lane, player);
}

// Outside a running round this does nothing, so pits can be dealt open beforehand without killing
// anyone.
void GameSteps::CheckIfOpenPitCollidesWithAStepper(int lane, int player) {
    const Pit& pit = pitsOnLanes[At(lane)][At(player)];
    if (GetGameState() != RUNNING || pit.isHidden || !pit.collider) return;
    PhysicsWorld& physics = scene().Extension<PhysicsWorld>();
    // Whoever stands on it falls in, as on stepping onto an open pit: its own player's stepper in
    // play, but any stepper that touches it all the same.
    for (Collider2D* stepper : steppers)
        if (stepper && physics.IsTouching(*pit.collider, *stepper)) KillStepper(stepper);
}

void GameSteps::ToggleStatesOfPitsIfNeeded() {
    for (int lane = 0; lane < MAX_LANES; ++lane)
        for (int p = 0; p < numPlayers; ++p) {
            // The last stepper's fall ends the round: nothing else changes in that frame.
            if (GetGameState() != RUNNING) return;
            ToggleStateOfPitIfNeeded(lane, p);
        }
}

// With a period of 1 and a warning of 0.3, a pit that opened at 10 closes just after 11, shows the
// warning from 11.7 and opens just after 12. A slow frame causes one toggle, not several, because
// the clock restarts from the present time.
void GameSteps::ToggleStateOfPitIfNeeded(int lane, int player) {
    const Pit& pit = pitsOnLanes[At(lane)][At(player)];
    if (pit.isHidden) return;
    // Negative while a random offset still puts the timestamp in the future; neither branch below
    // then applies to an open pit.
    const float since = Now() - pit.timestampLastStateToggle;
    if (since > secBtwPitTogglesState)
        SetPitOpenState(lane, player, !pit.isOpen);
    else if (!pit.isOpen && spriteOpeningPit && pit.sprite && since > secBtwPitTogglesState - secPitWarnsBeforeOpening)
        pit.sprite->sprite = spriteOpeningPit;
}

// ---- round cycle

void GameSteps::OnNewRoundScheduled() {
    // Replaces the dead and the surviving steppers alike, and ShowAll below brings back the
    // buttons that deaths had hidden.
    CreateSteppers();
    ResetLanes();
    view.Reset(Now());
    moveButtons.ShowAll();
    // Marks when the pits were dealt, for OnRoundStarted to measure the wait from.
    roundScheduledAt_ = Now();
}

void GameSteps::OnRoundStarted() {
    // The pits were dealt when the round was scheduled; their clocks start with the round, however
    // long the start dialog stayed up, so they keep the phases they were dealt instead of all
    // toggling together on the first frame of play.
    const float waited = Now() - roundScheduledAt_;
    // A pit dealt at 5 with an offset of 0.4 is stamped 5.4. If play starts at 12, the wait of 7
    // moves that to 12.4, and with a period of 1 it closes just after 13.4.
    for (auto& lane : pitsOnLanes)
        for (Pit& pit : lane)
            if (!pit.isHidden) pit.timestampLastStateToggle += waited;
    view.Resume(Now());
}

void GameSteps::OnRoundEnded() { view.Stop(); }

// Lanes and pits stand still while the game is not interactable, but the base class is updated
// regardless. Lanes are recycled by the view's position before this frame's advance.
void GameSteps::Update() {
    if (IsGameInteractable()) {
        LoopLanesIfNeeded();
        view.Advance(Now(), engine().time().deltaTime);
        ToggleStatesOfPitsIfNeeded();
    }
    GameSameScreenMultiplayerScored::Update();
}

// The player is found from the frontmost sprite under the finger, so a sprite drawn over a button
// would take its taps.
void GameSteps::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    MoveStepperForPlayer(moveButtons.PlayerOf(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos)));
}
