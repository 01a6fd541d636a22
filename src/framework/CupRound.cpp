/*
 * Counts a finished minigame round towards the cup and changes the end dialog to match. The cup is
 * read from disk, updated and written back before the dialog is touched, so the standings scene
 * can load the new state. Outside a cup nothing changes and the result is false.
 */
#include "CupRound.h"

#include "CupFile.h"
#include "MinigameSceneSkeleton.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

bool CupRound::RecordIfInCup(Scene& scene, const std::vector<int>& scores, std::function<void()> toStandings) {
    auto cup = CupFile::Load();
    if (!cup || !cup->RecordRound(scene.name(), scores)) return false;
    CupFile::Save(*cup);
    Log::Info("Cup: " + scene.name() + " counted, " + std::to_string(cup->played) + " of " +
              std::to_string(cup->minigames.size()) + " played");
    Object* dialog = scene.Find("RoundEndDialog");
    // Still true without a dialog: the round has already been counted.
    if (!dialog) return true;
    // Another round or another minigame would leave the cup: the way on is the standings.
    for (const char* name : {"ButtonRestart", "ButtonLoadRandomMinigame"})
        if (Object* o = scene.Find(name)) o->SetActive(false);
    Object* button = scene.Find("ButtonCupStandings");
    // Built once per scene. On a later call the existing button keeps its single listener, so one
    // press calls `toStandings` once.
    if (!button) {
        button = &MinigameSceneSkeleton::IconButton(scene, *dialog, "ButtonCupStandings", "cup/standings.svg",
                                                    {0.5f, 0}, {-45, 16}, {100, 52});
        Button& b = *button->GetComponent<Button>();
        b.onClick.AddListener(std::move(toStandings));
        // Made after the theme was applied: it takes the look of its neighbour.
        if (Object* menu = scene.Find("ButtonToMenu")) {
            // GUITheme::ApplyToResources reaches just the objects present when it runs, so button
            // colours, rim and icon colour are copied by hand.
            b.colors = menu->GetComponent<Button>()->colors;
            const Image* from = menu->GetComponent<Image>();
            Image* to = button->GetComponent<Image>();
            if (from && to) {
                to->color = from->color;
                to->outlineWidth = from->outlineWidth;
                to->outlineColor = from->outlineColor;
            }
            if (menu->GetChild(0) && button->GetChild(0))
                button->GetChild(0)->GetComponent<Image>()->color = menu->GetChild(0)->GetComponent<Image>()->color;
        }
    }
    return true;
}
