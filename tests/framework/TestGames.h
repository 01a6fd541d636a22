#pragma once
// Minigames for the framework's own tests, built on the real scene skeleton. They record the hooks
// they receive and open the protected operations of their base.
#include <string>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "framework/GameSameScreenMultiplayerTeamed.h"
#include "framework/TouchScreen.h"

class RecordingGame : public ComponentBase<RecordingGame, GameSameScreenMultiplayerScored> {
public:
    std::vector<std::string> hooks;
    std::vector<Vector3> touches;
    bool interactable = true;

    using GameSameScreenMultiplayerScored::EarnPoints;
    using GameSameScreenMultiplayerScored::EndRound;
    using GameSameScreenMultiplayerScored::SetScore;
    using GameSameScreenMultiplayerScored::SetScoreForVictoryWithoutTimer;
    int Highscore() const { return highscore1Player; }
    GameState State() const { return gameState; }

protected:
    void OnNewRoundScheduled() override { hooks.push_back("scheduled"); }
    void OnRoundStarted() override {
        // Subscriptions come after this hook: a touch must not have reached us yet.
        hooks.push_back(touchScreen->OnTouchDownEvent.IsSubscribed(this, 1) ? "started-subscribed" : "started");
    }
    void OnRoundEnded() override { hooks.push_back("ended"); }
    bool IsGameInteractable() override { return GameSameScreenMultiplayerScored::IsGameInteractable() && interactable; }
    void HandleOnTouchDownEvent(Vector3 p) override { touches.push_back(p); }
    void HandleOnTapEvent(Vector3) override { hooks.push_back("tap"); }
};

class TeamedTestGame : public ComponentBase<TeamedTestGame, GameSameScreenMultiplayerTeamed> {
public:
    int winningTeam = 0;
    std::string Message() { return BuildRoundEndMessage(); }

protected:
    void OnNewRoundScheduled() override {}
    void OnRoundStarted() override {}
    void OnRoundEnded() override {}
    int GetWinningTeam() override { return winningTeam; }
};
