#pragma once
// The start screen's cup panel: starts a cup of 3, 5 or 10 minigames drawn without repeats, and
// offers to go on with a saved one. A cup whose minigame was left unfinished (the window closed,
// the menu chosen) is paused here: going on replays that minigame. A cup may also be a list of
// up to ten minigames chosen one by one.
#include <string>
#include <utility>
#include <vector>

#include "framework/CheckedComponent.h"

class GUIStartScreen;
class Image;
class Text;

class CupLauncher : public ComponentBase<CupLauncher, CheckedComponent> {
public:
    void Init(GUIStartScreen& gui, Image& panel, Object& resumeButton);
    void Open();
    void Close();
    void StartRandomCup(int length);
    void StartCup(const std::vector<std::string>& chosen);
    void ResumeCup();
    // The chosen list: a minigame joins at its end, or leaves it when already in it; the order
    // numbers on the choices follow.
    void TogglePick(const std::string& minigame);
    void StartChosenCup() { StartCup(picks_); }
    void AddChoice(const std::string& minigame, Text& orderLabel);
    void OpenChoosing();
    void CloseChoosing();
    void InitChoosing(Image& panel);
    const std::vector<std::string>& picks() const { return picks_; }
    void Start() override;

private:
    GUIStartScreen* gui_ = nullptr;
    Image* panel_ = nullptr;
    Object* resume_ = nullptr;
    Image* choosePanel_ = nullptr;
    std::vector<std::string> picks_;
    std::vector<std::pair<std::string, Text*>> choices_;
};
