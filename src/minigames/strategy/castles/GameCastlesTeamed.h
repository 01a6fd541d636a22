#pragma once
// Conquest by teams on the shared castles field: up to twelve seats, each a person or a computer
// player of three strengths, grouped into six teams in the start dialog. Allied castles and armies
// never fight; the last team that still owns castles or armies wins. Castles are made anew at every
// round start from the seats then set up; while the dialog is shown the old map stays on screen.
#include <array>

#include "CastlesField.h"
#include "framework/GameSameScreenMultiplayerTeamed.h"

class Button;
class Text;

class GameCastlesTeamed : public ComponentBase<GameCastlesTeamed, GameSameScreenMultiplayerTeamed>, public CastlesField {
public:
    // Why a round cannot start with the seats as they are.
    enum class StartBlock { None, NoSeats, OneTeam };

    GameCastlesTeamed();

    float aiTargetAlliedCastlesPriority = 0.5f;
    // By the strength of the deciding computer seat: AI_EASY, AI_MEDIUM, AI_HARD.
    std::array<float, 3> aiTargetHumanCastlesPriority{2, 4, 6};
    // By strength as above: the chance that a decision leaves out the castles its army could not
    // take. The weights alone make the strengths differ only against people; this makes a strong
    // computer seat waste fewer armies against any foe.
    std::array<float, 3> aiChanceToLookBeforeAttacking{0, 0.5f, 1};

    void Update() override;
    void ApplyCurrentGUITheme() override;

    StartBlock GetStartBlock() const;
    // The team every seat still on the field belongs to; -1 while two teams are left (or none).
    int GetWinningTeamNow() const;
    bool IsSeatAI(int seat) const { return IsPlayerAI(seat); }
    using CastlesField::TargetWeight;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override {}
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 position) override;
    int GetWinningTeam() override { return GetWinningTeamNow(); }

    Scene& FieldScene() override { return scene(); }
    float FieldNow() const override;
    float FieldRoundStartedAt() const override { return roundStartedAt; }
    bool IsFieldRunning() const override { return gameState == RUNNING; }
    bool IsSeatHuman(int seat) const override;
    bool IsSeatComputer(int seat) const override { return IsPlayerAI(seat); }
    bool AreAllies(int seatA, int seatB) const override;
    float WeightOfCastleHeldByOther(int decidingSeat, int owner) const override;
    void OnArmyKilled() override { CheckForRoundEnd(); }
    void OnCastleOwnerShown(Castle& castle) override;
    float ChanceToLookBeforeAttacking(int seat) const override;

private:
    int FirstSeatInPlay() const;
    int StrengthIndex(int seat) const;
    void MakeCastlesForSeats();
    void CheckForRoundEnd();
    void ShowStartBlock();

    Button* startButton_ = nullptr;
    Text* startBlockText_ = nullptr;
    StartBlock shownBlock_ = StartBlock::None;
    bool blockShownOnce_ = false;
    float teamSymbolWidth_ = 0;  // world width of a team symbol on a castle at scale 1
};
