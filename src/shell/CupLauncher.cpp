/*
 * Runs the start screen's side of a cup: starting one at random or from chosen minigames, pausing
 * and resuming it, and collecting the picks. The cup itself lives in CupFile, which is read afresh
 * where needed, while this class keeps only pointers to interface elements and the current picks.
 * Both ways of starting end in StartCup, which saves the cup before changing scene.
 */
#include "CupLauncher.h"

#include <algorithm>

#include "GUIStartScreen.h"
#include "framework/CupFile.h"
#include "framework/CupRound.h"
#include "framework/GUITheme.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void CupLauncher::Init(GUIStartScreen& gui, Image& panel, Object& resumeButton) {
    gui_ = &gui;
    panel_ = &panel;
    resume_ = &resumeButton;
}

void CupLauncher::Start() {
    CheckedComponent::Start();
    auto cup = CupFile::Load();
    // A minigame still marked as playing when this screen starts was left early. Clearing the mark
    // and saving pauses the cup with its count of played minigames unchanged.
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
    // Only the drawn list is passed on; StartCup builds the cup anew from it.
    StartCup(Cup::Random(GUIStartScreen::AvailableMinigames(), length, SharedPreferences::GetInt("num_players", 2)).minigames);
}

void CupLauncher::StartCup(const std::vector<std::string>& chosen) {
    Cup cup = Cup::Chosen(chosen, SharedPreferences::GetInt("num_players", 2));
    if (cup.minigames.empty()) {
        Log::Warning("A cup needs at least one minigame");
        return;
    }
    cup.playing = cup.NextMinigame();
    // Saving comes before the scene change, and a failed save stops the start, so no minigame is
    // launched for a cup that isn't stored.
    if (!CupFile::Save(cup)) return;
    Log::Info("Cup of " + std::to_string(cup.minigames.size()) + " started");
    if (gui_) gui_->LoadScene(cup.playing);
}

void CupLauncher::ResumeCup() {
    // Resuming leads to the standings scene, not directly into the next minigame.
    if (gui_ && CupFile::Load()) gui_->LoadScene(CupRound::kStandingsScene);
}

void CupLauncher::InitChoosing(Image& panel) { choosePanel_ = &panel; }

// Only the label's address is kept, so the label must outlive its use in TogglePick.
void CupLauncher::AddChoice(const std::string& minigame, Text& orderLabel) { choices_.emplace_back(minigame, &orderLabel); }

void CupLauncher::OpenChoosing() {
    picks_.clear();
    TogglePick("");  // refreshes the order numbers
    if (choosePanel_) {
        choosePanel_->color = GUITheme::CurrentTheme().cameraBackgroundColor;
        choosePanel_->object()->SetActive(true);
    }
}

void CupLauncher::CloseChoosing() {
    if (choosePanel_) choosePanel_->object()->SetActive(false);
}

void CupLauncher::TogglePick(const std::string& minigame) {
    if (!minigame.empty()) {
        auto it = std::find(picks_.begin(), picks_.end(), minigame);
        // Picking a chosen minigame again removes it and moves later ones up: with A, B, C picked,
        // pressing A leaves B as 1 and C as 2. At the maximum length a new pick is ignored.
        if (it != picks_.end()) picks_.erase(it);
        else if (static_cast<int>(picks_.size()) < Cup::kLengths[2]) picks_.push_back(minigame);
    }
    for (auto& [name, label] : choices_) {
        auto it = std::find(picks_.begin(), picks_.end(), name);
        // The distance from the start of the list counts from 0, so 1 is added for display.
        label->text = it == picks_.end() ? "" : std::to_string(it - picks_.begin() + 1);
        // The theme recolours every text: the badge is drawn in the text colour, its number in the field's.
        const Theme& theme = GUITheme::CurrentTheme();
        label->color = theme.cameraBackgroundColor;
        if (Object* badge = label->object()->parent()) {
            badge->SetActive(it != picks_.end());
            if (auto* image = badge->GetComponent<Image>()) image->color = theme.fontColor;
        }
    }
}
