/*
 * Runs a round as a cycle of hooks: scheduling builds fresh pedestrians and holds the cars still,
 * starting lets cars and view move, ending stops both. In between, a touch on a move button hops
 * its player's pedestrian and scores, while contact reports remove pedestrians until the last
 * death ends the round. The pedestrians vector ties this together: its index is the player number
 * and a null slot means dead, which movement, contact lookup and the end check rely on. The lanes,
 * view and buttons are set up once on awake and reused from round to round.
 */
#include "GameCrossing.h"

#include <algorithm>
#include <string>

#include "Pedestrian.h"
#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
// The cast turns -1 into a huge index, so code that may hold -1 tests the sign first.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

void GameCrossing::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabPedestrian", prefabPedestrian);
    d.Field("pedestrianSpritesPool", pedestrianSpritesPool);
    d.Field("prefabMoveButton", prefabMoveButton);
    d.Field("distanceBtwPedestrians", distanceBtwPedestrians).AtLeast(0.01, 0.3);
    d.Field("audioPedestrianDeath", audioPedestrianDeath);
    d.Field("audioMove", audioMove).CanBeNull();
    d.Field("loopLanesAtYDistFromCamera", loopLanesAtYDistFromCamera).AtLeast(0.5, 2);
    d.Field("yDistanceBtwLanes", yDistanceBtwLanes).Range(0.05, 2, 0.4);
    d.Field("prefabLaneBorder", prefabLaneBorder).CanBeNull();
    d.Field("prefabCar", prefabCar);
    d.Field("loopCarsAtXDistFromCamera", loopCarsAtXDistFromCamera).AtLeast(0.1, 1.5);
    d.Field("minXDistBtwCars", minXDistBtwCars).AtLeast(0.01, 0.2);
    d.Field("maxXDistBtwCars", maxXDistBtwCars).AtLeast(0.01, 1);
    d.Field("minLaneXSpeed", minLaneXSpeed).AtLeast(0.01, 1);
    d.Field("maxLaneXSpeed", maxLaneXSpeed).AtLeast(0.01, 2);
    d.Field("propabilityOfEmptyLane", propabilityOfEmptyLane).CanBeZero().Range(0, 1, 0.3);
    d.Field("initialCameraYSpeed", initialCameraYSpeed).CanBeZero().AtLeast(0, 0.1);
    d.Field("accelerateCameraPerSec", accelerateCameraPerSec).CanBeZero().AtLeast(0, 0.01);
    d.Field("police", police);
    d.Field("pavements", pavements).CanBeEmpty();
    d.Field("pedestrians", pedestrians).Hidden();
}

void GameCrossing::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    if (pedestrianSpritesPool.size() < MIN_PEDESTRIAN_SPRITES)
        Log::Error("pedestrianSpritesPool.Length=" + std::to_string(pedestrianSpritesPool.size()) +
                   "!, must be at least " + std::to_string(MIN_PEDESTRIAN_SPRITES));
    moveButtons.Create(scene(), prefabMoveButton, *object(), CalculateMoveButtonsPositons(numPlayers), "MoveButton");
    lanes.Create(scene(), prefabCar, prefabLaneBorder, LaneSettings());
    // Without a required rectangle the view falls back to one 3 wide and 4 high, centred on the
    // origin.
    if (Camera* camera = object()->GetComponent<Camera>())
        view.Bind(*camera, camera->requiredRect().value_or(Rect{-1.5f, -2, 3, 4}),
                  {.initialSpeed = initialCameraYSpeed, .acceleratePerSec = accelerateCameraPerSec});
    pedestrians.reserve(At(numPlayers));
}

LaneRing::Settings GameCrossing::LaneSettings() const {
    LaneRing::Settings s;
    s.numLanes = MAX_LANES;
    s.carsPerLane = MAX_CARS_PER_LANE;
    s.yDistanceBtwLanes = yDistanceBtwLanes;
    s.loopLanesAtYDistFromCamera = loopLanesAtYDistFromCamera;
    s.loopCarsAtXDistFromCamera = loopCarsAtXDistFromCamera;
    s.minXDistBtwCars = minXDistBtwCars;
    // A range given upside down is read as the single value of its lower end.
    s.maxXDistBtwCars = std::max(minXDistBtwCars, maxXDistBtwCars);
    s.minLaneXSpeed = minLaneXSpeed;
    s.maxLaneXSpeed = std::max(minLaneXSpeed, maxLaneXSpeed);
    s.propabilityOfEmptyLane = propabilityOfEmptyLane;
    return s;
}

void GameCrossing::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    // The text colour stands out against the road in every theme; the primary colour of some is
    // too close to the road's.
    lanes.Colour(theme.fontColor, theme.gameObjectSecondaryColor);
    for (SpriteRenderer* p : pavements) p->color = theme.gameObjectSecondaryColor;
}

// ---- pedestrians

void GameCrossing::CleanUpPedestrians() {
    // Slots of dead pedestrians are null, their objects already destroyed, so they are passed
    // over.
    for (Collider2D* p : pedestrians)
        if (p) p->object()->Destroy();
    pedestrians.clear();
}

void GameCrossing::CreatePedestrians() {
    CleanUpPedestrians();
    // All slots exist from the start, so the index stays the player number even when a pedestrian
    // cannot be made.
    pedestrians.assign(At(numPlayers), nullptr);
    if (!prefabPedestrian) return;
    const auto* templateSprite = prefabPedestrian->GetComponent<SpriteRenderer>();
    const float alpha = templateSprite ? templateSprite->color.a : 1;
    const float n = static_cast<float>(numPlayers);
    std::vector<std::shared_ptr<const Sprite>> looks;
    for (int p = 0; p < numPlayers; ++p) {
        // No two players share a look while the pool lasts; a pool smaller than the players is
        // drawn from again rather than from empty.
        if (looks.empty()) looks = pedestrianSpritesPool;
        // Centres the row on x = 0: four players at distance 0.3 stand at -0.45, -0.15, 0.15 and
        // 0.45.
        const float x = distanceBtwPedestrians * static_cast<float>(p) + distanceBtwPedestrians * (1 - n) / 2;
        Object& o = scene().Instantiate(*prefabPedestrian, {x, 0, 0}, prefabPedestrian->localRotation());
        o.SetName("Pedestrian" + std::to_string(p + 1));
        if (auto* sprite = o.GetComponent<SpriteRenderer>()) {
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p), alpha);
            // Draws from the local copy, so the shared pool keeps all its looks for later rounds.
            if (!looks.empty()) sprite->sprite = RandomnessUtils::GetAndRemoveRandomElementFromList(looks);
            sprite->flipX = Random::Range(0, 2) == 0;
        }
        Collider2D* collider = o.GetComponent<Collider2D>();
        if (!collider) {
            Log::Error("prefabPedestrian has no Collider2D in " + Location());
            o.Destroy();
            // The slot stays null, so this player counts as dead from the start.
            continue;
        }
        AttachContactReporter(o);
        pedestrians[At(p)] = collider;
    }
}

void GameCrossing::AttachContactReporter(Object& pedestrian) {
    pedestrian.AddComponent<Crossing::Pedestrian>().BindToGame(this);
}

bool GameCrossing::IsHarmless(const Collider2D* other) const {
    // The move buttons carry colliders only as touch areas; they hang in the view and are no danger.
    return moveButtons.IsButton(other->object());
}

void GameCrossing::MovePedestrianForPlayer(int player) {
    if (player < 0 || At(player) >= pedestrians.size() || !pedestrians[At(player)]) return;
    Object& o = *pedestrians[At(player)]->object();
    const Vector3 p = o.position();
    // The hop uses the same distance that LaneSettings gives the lanes, so three hops at 0.4 put a
    // pedestrian 1.2 above its start, still in step with the lanes.
    o.SetPosition({p.x, p.y + yDistanceBtwLanes, p.z});
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioMove);
    Earn1Point(player);
    // Runs last, so an override sees the new position and the point already given.
    OnPedestrianHopped(player);
}

int GameCrossing::PlayerOfPedestrian(const Collider2D* pedestrian) const {
    // Dead players' slots are null, so a null argument would otherwise match the first of them.
    if (!pedestrian) return -1;
    for (size_t p = 0; p < pedestrians.size(); ++p)
        if (pedestrians[p] == pedestrian) return static_cast<int>(p);
    return -1;
}

void GameCrossing::OnPedestrianEnteredCollisionWith(Collider2D* pedestrian, Collider2D* other) {
    // Once the round is over nothing dies any more: what is left stands still for the end dialog.
    if (GetGameState() != RUNNING || !other) return;
    // Whatever is not declared harmless kills; there is no separate test for car, police line or
    // pavement.
    if (IsHarmless(other)) return;
    KillPedestrian(pedestrian);
    if (AreAllPedestriansDead()) EndRound();
}

void GameCrossing::KillPedestrian(Collider2D* pedestrian) {
    const int p = PlayerOfPedestrian(pedestrian);
    if (p < 0) return;
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioPedestrianDeath);
    pedestrian->object()->Destroy();
    // An emptied slot makes PlayerOfPedestrian return -1 for this collider, so a further contact
    // neither repeats the sound nor destroys the object again.
    pedestrians[At(p)] = nullptr;
    moveButtons.Hide(p);
}

bool GameCrossing::AreAllPedestriansDead() const {
    // An empty list also counts as all dead.
    return std::none_of(pedestrians.begin(), pedestrians.end(), [](const Collider2D* p) { return p != nullptr; });
}

// ---- round cycle

void GameCrossing::OnNewRoundScheduled() {
    CreatePedestrians();
    lanes.ResetLanes();
    lanes.StopCarsMovement();
    view.Reset(engine().time().time);
    // Brings back the buttons that KillPedestrian hid during the previous round.
    moveButtons.ShowAll();
}

void GameCrossing::OnRoundStarted() {
    lanes.ResumeCarsMovement();
    view.Resume(engine().time().time);
}

void GameCrossing::OnRoundEnded() {
    lanes.StopCarsMovement();
    view.Stop();
}

void GameCrossing::Update() {
    if (IsGameInteractable()) {
        // Lanes are recycled against the view centre left by the previous frame, since the view
        // advances only afterwards.
        lanes.LoopLanesIfNeeded(view.CenterY());
        lanes.LoopCarsIfNeeded();
        view.Advance(engine().time().time, engine().time().deltaTime);
    }
    // The base update runs in every state, also when the field is not interactable.
    GameSameScreenMultiplayerScored::Update();
}

void GameCrossing::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    // Only the frontmost sprite under the touch is looked up, so a sprite drawn over a button
    // takes the touch; a negative player number is ignored by MovePedestrianForPlayer.
    MovePedestrianForPlayer(moveButtons.PlayerOf(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos)));
}
