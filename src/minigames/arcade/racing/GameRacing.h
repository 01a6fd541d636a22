#pragma once
// A tapping race. Every player's car stands at the start of its own lane; each tap on the player's
// gas pedal moves it a step towards the finish. With several players the score is the progress in
// percent and the first car at the finish ends the round; the winner is the car furthest ahead,
// decided on the taps themselves, since whole percents can tie for cars a tap apart. Alone the
// score counts down from 100 with time: the finish keeps what is left, and at 0 the round ends.
#include <array>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GameRacing : public ComponentBase<GameRacing, GameSameScreenMultiplayerScored> {
public:
    // ---- settings (filled in by the scene)
    const Object* prefabCar = nullptr;
    const Object* prefabGasPedal = nullptr;  // sprite with a collider as its touch area
    const Object* prefabRacingLine = nullptr;
    float startY = -1.5f;
    float finishY = 1.5f;
    float movementPerTap = 0.01f;
    float roadWidth = 1;
    float carsScale = 0.1f;
    // |x| of the pedals beside the road (0.9 in the table of positions); a wide screen moves them out.
    float pedalsX = 0.9f;
    float loseScorePerSecondInSingleplayer = 1;
    SpriteRenderer* road = nullptr;       // optional: themed with the dialog colour
    SpriteRenderer* startLine = nullptr;  // optional: themed with the font colour
    AudioClipPtr audioFinish;             // optional: a car reaches the finish

    static constexpr int MAX_SCORE = 100;
    static constexpr int MIN_INTERVAL_TO_PLAY_SCORE_SOUND = 10;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests and the bench
    const SpriteRenderer* GetCar(int player) const;
    const SpriteRenderer* GetGasPedal(int player) const;
    int GetNumTaps(int player) const;
    // Players whose cars are furthest ahead (by taps), in player order.
    std::vector<int> GetLeaders() const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override {}
    void OnRoundEnded() override {}
    void HandleOnTouchDownEvent(Vector3 tapPos) override;
    std::string BuildRoundEndMessage() override;

private:
    void CreateGasPedals();
    void CalculatePedalsPositons(std::vector<Vector3>& positions) const;
    void CreateRacingLinesAndCars();
    void PutCarsAtStart();
    void MoveCarOfPlayer(int player);
    void UpdateScoreInMultiplayer(float carY, int player);
    void UpdateScoreInSingleplayer();
    // Progress in whole percent after `taps` taps, truncated; exact at the finish.
    int ProgressPercent(int taps) const;
    bool HasReachedFinish(int taps) const;
    float Now() const;

    std::vector<SpriteRenderer*> cars;
    std::vector<SpriteRenderer*> gasPedals;
    std::vector<SpriteRenderer*> racingLines;
    std::array<int, MAX_PLAYERS> numTaps{};
    AudioSource* audioSource = nullptr;
};
