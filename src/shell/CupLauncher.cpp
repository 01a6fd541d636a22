#include "CupLauncher.h"

#include "GUIStartScreen.h"
#include "framework/CupFile.h"
#include "framework/CupRound.h"
#include "framework/GUITheme.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"

void CupLauncher::Init(GUIStartScreen& gui, Image& panel, Object& resumeButton) {
    gui_ = &gui;
    panel_ = &panel;
    resume_ = &resumeButton;
}

void CupLauncher::Start() {
    CheckedComponent::Start();
    auto cup = CupFile::Load();
    if (cup && !cup->playing.empty()) {
        cup->playing.clear();
        CupFile::Save(*cup);
        Log::Info("Cup paused after " + std::to_string(cup->played) + " of " + std::to_string(cup->minigames.size()));
    }
    if (cup && cup->IsFinished()) CupFile::Delete();
}

void CupLauncher::Open() {
    auto cup = CupFile::Load();
    if (resume_) resume_->SetActive(cup && !cup->IsFinished());
    if (panel_) {
        panel_->color = GUITheme::CurrentTheme().cameraBackgroundColor;
        panel_->object()->SetActive(true);
    }
}

void CupLauncher::Close() {
    if (panel_) panel_->object()->SetActive(false);
}

void CupLauncher::StartRandomCup(int length) {
    StartCup(Cup::Random(GUIStartScreen::AvailableMinigames(), length, SharedPreferences::GetInt("num_players", 2)).minigames);
}

void CupLauncher::StartCup(const std::vector<std::string>& chosen) {
    Cup cup = Cup::Chosen(chosen, SharedPreferences::GetInt("num_players", 2));
    if (cup.minigames.empty()) {
        Log::Warning("A cup needs at least one minigame");
        return;
    }
    cup.playing = cup.NextMinigame();
    if (!CupFile::Save(cup)) return;
    Log::Info("Cup of " + std::to_string(cup.minigames.size()) + " started");
    if (gui_) gui_->LoadScene(cup.playing);
}

void CupLauncher::ResumeCup() {
    if (gui_ && CupFile::Load()) gui_->LoadScene(CupRound::kStandingsScene);
}
