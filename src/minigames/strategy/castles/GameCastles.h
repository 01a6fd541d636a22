#pragma once
// Real-time conquest on one shared field (CastlesField): one start castle per seat, computer seats
// fill free seats, a point per castle held. Every round gets a fresh random map, built while the
// start dialog is shown; only owners and populations change while the round runs.
#include <array>

#include "CastlesField.h"
#include "framework/GameSameScreenMultiplayerScored.h"

class GameCastles : public ComponentBase<GameCastles, GameSameScreenMultiplayerScored>, public CastlesField {
public:
    using CastlesField::NO_OWNER;
    using GameSameScreenMultiplayerScored::MAX_PLAYERS;

    bool includeAIPlayersInMultiplayer = false;
    float aiTargetHumanCastlesPriority = 5;

    void Update() override;
    void ApplyCurrentGUITheme() override;

    int GetNumPlayersIncludingAIs() const { return numPlayersIncludingAIs; }
    bool IsPlayerAI(int seat) const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override {}
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 position) override;

    Scene& FieldScene() override { return scene(); }
    float FieldNow() const override;
    float FieldRoundStartedAt() const override { return roundStartedAt; }
    bool IsFieldRunning() const override { return gameState == RUNNING; }
    bool IsSeatHuman(int seat) const override;
    bool IsSeatComputer(int seat) const override;
    float WeightOfCastleHeldByOther(int decidingSeat, int owner) const override;
    void OnStartCastleGiven(int seat) override;
    void OnCastleCaptured(int attacker, int previousOwner) override;
    void OnArmyKilled() override { CheckForRoundEndCondition(); }

private:
    void InitAI();
    void CheckForRoundEndCondition();

    int numPlayersIncludingAIs = 0;
    std::array<bool, MAX_PLAYERS> isPlayerAI{};
};
