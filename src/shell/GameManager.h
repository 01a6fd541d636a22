#pragma once
// Counts the launches of the program (stored as "gameOpenCounter") and lets the rating panel decide
// on its first frame whether to ask. Returning to the start screen within a run is not a launch.
#include "framework/CheckedComponent.h"

class RateGame;

class GameManager : public ComponentBase<GameManager, CheckedComponent> {
public:
    RateGame* rateGame = nullptr;

    // Whether this run was counted already (a test starts a new run by clearing it).
    static inline bool hasCountedThisRun = false;

    void Start() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};
