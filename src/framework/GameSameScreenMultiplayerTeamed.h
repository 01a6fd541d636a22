#pragma once
// The teamed base: twelve seats, each off, a person, or a computer player of three strengths, in
// one of six teams, set up in the round start dialog; a round is won by a team.
#include <array>
#include <memory>
#include <vector>

#include "GameWithRounds.h"
#include "PlayerType.h"
#include "platform/core/Sprite.h"

class Image;
class Text;

class GameSameScreenMultiplayerTeamed : public GameWithRounds {
public:
    static constexpr int MAX_PLAYERS = 12;
    static constexpr int MAX_TEAMS = 6;

    GameSameScreenMultiplayerTeamed();
    GameSameScreenMultiplayerTeamed(const GameSameScreenMultiplayerTeamed& other);

    std::vector<std::shared_ptr<const Sprite>> sprTeamSymbol;

    // Bound to each seat's buttons in the start dialog.
    void CycleTypeOfPlayer(int player);
    void CycleTeamOfPlayer(int player);

    void Start() override;

    PlayerType GetTypeOfPlayer(int p) const { return typeOfPlayer[static_cast<size_t>(p)]; }
    int GetTeamOfPlayer(int p) const { return teamOfPlayer[static_cast<size_t>(p)]; }
    int GetNumParticipatingPlayers() const { return numParticipatingPlayers; }

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    std::string BuildRoundEndMessage() override;
    virtual int GetWinningTeam() = 0;

    bool IsPlayerAI(int player) const;
    std::vector<int> GetPlayersInTeam(int team) const;

    std::array<PlayerType, MAX_PLAYERS> typeOfPlayer{};
    std::array<int, MAX_PLAYERS> teamOfPlayer{};
    int numParticipatingPlayers = 0;

private:
    void RecountParticipants();
    void RefreshTypeDisplay(int player);
    void RefreshTeamDisplay(int player);

    std::array<Image*, MAX_PLAYERS> imgPlayerType{};
    std::array<Text*, MAX_PLAYERS> txtPlayerType{};
    std::array<Image*, MAX_PLAYERS> imgPlayerTeam{};
    std::array<Text*, MAX_PLAYERS> txtPlayerTeam{};
};
