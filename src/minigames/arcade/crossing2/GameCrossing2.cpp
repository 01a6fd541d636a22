/*
 * Adds sideways-moving lanes to the base crossing game by overriding its hooks. The lane speeds
 * and heights are read from `lanes`: once per frame to slide and place the belts, and at each hop
 * to set the velocity of the pedestrian's body. `laneBelts` and `beltShift_` are indexed by lane
 * and sized together on awake, while `lanesOfPedestrians` is indexed by player.
 */
#include "GameCrossing2.h"

#include <cmath>
#include <string>

#include "Pedestrian2.h"
#include "framework/GUITheme.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

void GameCrossing2::DeclareSettings(SettingsDeclaration& d) {
    GameCrossing::DeclareSettings(d);
    d.Field("prefabLaneBelt", prefabLaneBelt).CanBeNull();
    d.Field("laneBeltPeriod", laneBeltPeriod).AtLeast(0.05, 0.4);
    d.Field("laneBelts", laneBelts).Hidden();
}

void GameCrossing2::OnAwake() {
    GameCrossing::OnAwake();
    const int n = lanes.NumLanes();
    // Sized even without a belt template: the entries then stay null and PlaceBelts skips them.
    laneBelts.assign(At(n), nullptr);
    beltShift_.assign(At(n), 0);
    if (!prefabLaneBelt) return;
    for (int i = 0; i < n; ++i) {
        Object& belt = scene().Instantiate(*prefabLaneBelt, {0, -1000, 0});
        belt.SetName("LaneBelt" + std::to_string(i + 1));
        laneBelts[At(i)] = belt.GetComponent<SpriteRenderer>();
    }
}

void GameCrossing2::ApplyCurrentGUITheme() {
    GameCrossing::ApplyCurrentGUITheme();
    for (SpriteRenderer* b : laneBelts)
        if (b) b->color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
}

void GameCrossing2::Update() {
    GameCrossing::Update();
    // A zero time step freezes the shift while play is halted, yet the belts still follow their
    // lanes' heights.
    PlaceBelts(IsGameInteractable() ? engine().time().deltaTime : 0.f);
}

void GameCrossing2::PlaceBelts(float dt) {
    for (size_t i = 0; i < laneBelts.size(); ++i) {
        SpriteRenderer* belt = laneBelts[i];
        if (!belt) continue;
        const float speed = lanes.laneXSpeed[i];
        float& shift = beltShift_[i];
        // Wraps the shift into one period, where the marks look the same again. With period 0.4,
        // shift 0.05, speed -2 and dt 0.05, fmod gives -0.05, the next line makes it 0.35, and the
        // belt is centred at x = 0.15.
        shift = std::fmod(shift + speed * dt, laneBeltPeriod);
        if (shift < 0) shift += laneBeltPeriod;
        belt->flipX = speed < 0;
        belt->object()->SetPosition({shift - laneBeltPeriod / 2, lanes.laneYPos[i], 0});
    }
}

bool GameCrossing2::IsXSpeedOfPrevLanePositive(int lane) const {
    const int n = lanes.NumLanes();
    // Adding n - 1 instead of subtracting 1 keeps the index from going negative: lane 0 of 8 gives
    // lane 7.
    return n > 0 && lanes.laneXSpeed[At((lane + n - 1) % n)] >= 0;
}

LaneRing::Settings GameCrossing2::LaneSettings() const {
    LaneRing::Settings s = GameCrossing::LaneSettings();
    s.alternateDirections = true;
    return s;
}

void GameCrossing2::CreatePedestrians() {
    GameCrossing::CreatePedestrians();
    lanesOfPedestrians.assign(At(numPlayers), -1);
}

void GameCrossing2::AttachContactReporter(Object& pedestrian) {
    pedestrian.AddComponent<Crossing2::Pedestrian2>().BindToGame(this);
}

bool GameCrossing2::IsHarmless(const Collider2D* other) const {
    return GameCrossing::IsHarmless(other) || IsColliderAPedestrian(other);
}

void GameCrossing2::OnPedestrianHopped(int player) { AttachPedestrianOfPlayerToNextLane(player); }

void GameCrossing2::AttachPedestrianOfPlayerToNextLane(int player) {
    const int n = lanes.NumLanes();
    // A negative player turns into a huge size_t, so this one comparison rejects it too.
    if (n <= 0 || At(player) >= lanesOfPedestrians.size()) return;
    // The ring keeps its order: lane k + 1 is always the one directly above lane k.
    int& lane = lanesOfPedestrians[At(player)];
    // The start value -1 becomes lane 0 on the first hop, and the last lane wraps back to 0.
    lane = (lane + 1) % n;
    if (Collider2D* p = pedestrians[At(player)])
        if (auto* body = p->object()->GetComponent<Rigidbody2D>()) body->SetVelocity({lanes.laneXSpeed[At(lane)], 0});
}

void GameCrossing2::StopPedestrians() {
    for (Collider2D* p : pedestrians)
        if (p)
            if (auto* body = p->object()->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
}

void GameCrossing2::OnRoundEnded() {
    GameCrossing::OnRoundEnded();
    // Riders would otherwise drift on with their lanes through the end dialog, off the road and into
    // a second end of the round.
    StopPedestrians();
}
