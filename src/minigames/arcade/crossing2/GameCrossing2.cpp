#include "GameCrossing2.h"

#include "Pedestrian2.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

bool GameCrossing2::IsXSpeedOfPrevLanePositive(int lane) const {
    const int n = lanes.NumLanes();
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
    if (n <= 0 || At(player) >= lanesOfPedestrians.size()) return;
    // The ring keeps its order: lane k + 1 is always the one directly above lane k.
    int& lane = lanesOfPedestrians[At(player)];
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
