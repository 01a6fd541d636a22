#pragma once
// Crossing with lanes: Crossing on moving lanes. A pedestrian that hops onto a lane is carried
// sideways at that lane's speed, along with its cars; the lanes' directions alternate up the stack and
// empty lanes stand still. Pedestrians do not harm each other; a car, falling behind the view or being
// carried off the road at the sides puts a player out. At the round end everything stands still.
#include <vector>

#include "minigames/arcade/crossing/GameCrossing.h"

class GameCrossing2 : public ComponentBase<GameCrossing2, GameCrossing> {
public:
    // Per player: the lane the pedestrian rides on, -1 while it stands below the first lane.
    std::vector<int> lanesOfPedestrians;

    // Whether the lane below `lane` in the ring moves right or stands (0 counts as right).
    bool IsXSpeedOfPrevLanePositive(int lane) const;

protected:
    void OnRoundEnded() override;
    void AttachContactReporter(Object& pedestrian) override;
    LaneRing::Settings LaneSettings() const override;
    void OnPedestrianHopped(int player) override;
    bool IsHarmless(const Collider2D* other) const override;
    void CreatePedestrians() override;

private:
    void AttachPedestrianOfPlayerToNextLane(int player);
    void StopPedestrians();
};
