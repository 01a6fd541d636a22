#pragma once
// The round cycle every minigame follows, in exactly this order:
//   PrepareToStartNewRound: STARTING, end dialog hidden, start dialog shown, new-round sound,
//                           OnNewRoundScheduled.
//   StartNewRound:          RUNNING, start dialog hidden, roundStartedAt = now, OnRoundStarted, touch
//                           events subscribed (tap, then touch-down), round-start sound.
//   EndRound:               (ignored when already ENDED) ENDED, touch events unsubscribed,
//                           OnRoundEnded, end dialog shown with BuildRoundEndMessage, round-end sound.
// Touches reach HandleOnTouchDownEvent / HandleOnTapEvent only while IsGameInteractable().
#include <string>

#include "Game.h"
#include "GameState.h"
#include "platform/core/Geometry.h"

class TouchScreen;
class Text;

class GameWithRounds : public Game {
public:
    GameWithRounds() = default;
    GameWithRounds(const GameWithRounds& other) : Game(other) {}

    // Bound to the dialogs' buttons.
    virtual void PrepareToStartNewRound();
    void StartNewRound();

    GameState GetGameState() const { return gameState; }

    void ApplyCurrentGUITheme() override;
    void Start() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;

    virtual bool IsGameInteractable() { return gameState == RUNNING; }
    virtual void EndRound();
    virtual void OnNewRoundScheduled() = 0;
    virtual void OnRoundStarted() = 0;
    virtual void OnRoundEnded() = 0;
    virtual std::string BuildRoundEndMessage() = 0;
    virtual void HandleOnTapEvent(Vector3 /*tapPos*/) {}
    virtual void HandleOnTouchDownEvent(Vector3 /*tapPos*/) {}

    float roundStartedAt = 0;
    GameState gameState = STARTING;
    TouchScreen* touchScreen = nullptr;

private:
    void DispatchTap(Vector3 pos);
    void DispatchTouchDown(Vector3 pos);

    Object* roundEndDialog = nullptr;
    Object* roundStartDialog = nullptr;
    Text* roundEndMessage = nullptr;
};
