#pragma once
// The start screen's cup panel: starts a cup of 3, 5 or 10 minigames drawn without repeats, and
// offers to go on with a saved one. A cup whose minigame was left unfinished (the window closed,
// the menu chosen) is paused here: going on replays that minigame.
#include <string>
#include <vector>

#include "framework/CheckedComponent.h"

class GUIStartScreen;
class Image;

class CupLauncher : public ComponentBase<CupLauncher, CheckedComponent> {
public:
    void Init(GUIStartScreen& gui, Image& panel, Object& resumeButton);
    void Open();
    void Close();
    void StartRandomCup(int length);
    void StartCup(const std::vector<std::string>& chosen);
    void ResumeCup();
    void Start() override;

private:
    GUIStartScreen* gui_ = nullptr;
    Image* panel_ = nullptr;
    Object* resume_ = nullptr;
};
