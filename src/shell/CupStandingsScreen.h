#pragma once
// The scene between the minigames of a cup: the running table (placement points of the last
// minigame and the totals, in the seats' colours, with names and marks), then the next minigame
// with a "go" button, or, once the last minigame is played, the podium and the final table. The
// finished cup leaves the data folder; a one-player cup's total is set against the best so far.
#include <optional>

#include "framework/Cup.h"
#include "framework/Game.h"

class Object;

class CupStandingsScreen : public ComponentBase<CupStandingsScreen, Game> {
public:
    // Bound to "ButtonCupGo": the next minigame, marked as the one the cup plays.
    void Go();
    void ToMenu();
    const std::optional<Cup>& cup() const { return cup_; }

protected:
    void OnAwake() override;

private:
    void BuildTable(Object& root, bool final);
    void BuildNext(Object& root);
    void BuildPodium(Object& root);
    void BuildOnePlayerResult(Object& root);

    std::optional<Cup> cup_;
};
