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
    // Marks drawn along each lane that move with it, so a belt shows which way it carries. The
    // template's marks repeat every `laneBeltPeriod`; it is that much wider than the road.
    const Object* prefabLaneBelt = nullptr;
    float laneBeltPeriod = 0.4f;
    std::vector<SpriteRenderer*> laneBelts;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // Whether the lane below `lane` in the ring moves right or stands (0 counts as right).
    bool IsXSpeedOfPrevLanePositive(int lane) const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnRoundEnded() override;
    void AttachContactReporter(Object& pedestrian) override;
    LaneRing::Settings LaneSettings() const override;
    void OnPedestrianHopped(int player) override;
    bool IsHarmless(const Collider2D* other) const override;
    void CreatePedestrians() override;

private:
    void AttachPedestrianOfPlayerToNextLane(int player);
    void StopPedestrians();
    void PlaceBelts(float dt);

    std::vector<float> beltShift_;  // per lane, in [0, laneBeltPeriod)
};
