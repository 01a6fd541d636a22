#pragma once
// A minigame's round as part of a cup: its scores go into the saved cup, and the round end dialog
// leads on to the standings instead of another round or another minigame.
#include <functional>
#include <string>
#include <vector>

class Scene;

class CupRound {
public:
    static constexpr const char* kStandingsScene = "CupStandings";

    // True when the cup in the data folder was playing this minigame: the round is counted and
    // saved, and the dialog is set up with "ButtonCupStandings" calling `toStandings`.
    static bool RecordIfInCup(Scene& scene, const std::vector<int>& scores, std::function<void()> toStandings);
};
