#pragma once
// The smallest full minigame, for two players: a touch on the left half of the screen scores for
// player 1, anywhere else for player 2, at most once per player and frame. Reachable by scene name
// only ("GameFastTappers"); it is not offered on the start screen.
#include <array>

#include "GameSameScreenMultiplayerScored.h"

class GameFastTappers : public ComponentBase<GameFastTappers, GameSameScreenMultiplayerScored> {
public:
    void Update() override;

protected:
    void OnNewRoundScheduled() override {}
    void OnRoundStarted() override {}
    void OnRoundEnded() override {}
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    std::array<bool, 2> scoredThisFrame{};
};
