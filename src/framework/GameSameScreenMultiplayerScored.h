#pragma once
// What nearly every minigame shares: the number of players from the start screen, one score per
// player in the player's colour, the round limit (a countdown of one of five durations, or play to a
// winning score), the result message, and a stored best score for one-player play.
#include <array>
#include <vector>

#include "GameWithRounds.h"
#include "RoundDuration.h"

class Image;
class Text;

class GameSameScreenMultiplayerScored : public GameWithRounds {
public:
    GameSameScreenMultiplayerScored() = default;
    GameSameScreenMultiplayerScored(const GameSameScreenMultiplayerScored& other);

    int scoreForVictoryWithoutTimer = 100;
    std::array<float, 5> roundDurationsSec{30, 45, 60, 90, 120};

    void ApplyCurrentGUITheme() override;
    void Start() override;
    void Update() override;
    void PrepareToStartNewRound() override;

    // Read-only views for tests and the script dump.
    int GetNumPlayers() const { return numPlayers; }
    const std::vector<int>& GetScores() const { return playersScore; }
    RoundDuration GetRoundDuration() const { return roundDuration; }
    float GetSecondsLeft() const;

protected:
    static constexpr int MAX_PLAYERS = 6;

    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void EndRound() override;
    std::string BuildRoundEndMessage() override;

    void Earn1Point(int player) { EarnPoints(1, player); }
    void EarnPoints(int numPoints, int player);
    void SetScore(int score, int player);
    void PlayScoreEarnedSound(int player);
    void SetScoreForVictoryWithoutTimer(int score);

    int numPlayers = 2;
    std::vector<int> playersScore;
    std::vector<Text*> scoreDisplays;
    int highscore1Player = 0;
    RoundDuration roundDuration = UNLIMITED;

private:
    void BuildScoreDisplays();
    void RefreshScoreTexts();
    void UpdateTimer();
    void UpdateHighscoreDisplay();
    void UpdateHighscore();
    void CheckVictoryScore();
    std::string HighscoreKey() const;

    Text* scoreDisplayPlayer1 = nullptr;
    Text* limitMessage = nullptr;
    Image* limitImage = nullptr;
    bool isVictoryScoreAchievedInThisTick = false;
};
