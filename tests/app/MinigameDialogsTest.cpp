// Every minigame scene keeps its round's controls beneath its dialogs: the field's sprites draw
// before the interface anyway, the veil over them sits first in the canvas, and what a minigame adds
// to the canvas for its round goes in below the veil, never after the dialogs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/DialogShade.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Canvas.h"
#include "support/SceneHarness.h"

TEST(MinigameDialogs, EveryMinigameKeepsItsRoundInterfaceBelowTheVeilAndTheDialogs) {
    // What the shared skeleton puts over the veil: interface in use while a dialog shows, the dialogs
    // and the panels above them.
    const std::set<std::string> overTheVeil{"ButtonClose",    "CanvasScored", "RoundStartDialog",
                                            "RoundEndDialog", "AdsPanel",     "PanelLoading"};
    int scenes = 0;
    for (const std::string& name : SceneRegistry::Names()) {
        if (name.rfind("Game", 0) != 0) continue;
        SceneHarness h({.numPlayers = 6});
        h.Load(name);
        Object* canvas = h.Find("Canvas");
        ASSERT_NE(canvas, nullptr) << name;
        auto* shade = h.scene().FindComponent<DialogShade>();
        ASSERT_NE(shade, nullptr) << name;
        EXPECT_TRUE(shade->AnyDialogShown()) << name << ": the start dialog is up";
        bool afterShade = false;
        for (int i = 0; i < canvas->childCount(); ++i) {
            const Object* child = canvas->GetChild(i);
            if (child == shade->object()) {
                afterShade = true;
                continue;
            }
            if (afterShade) EXPECT_TRUE(overTheVeil.count(child->name())) << name << ": " << child->name() << " over the veil";
        }
        EXPECT_TRUE(afterShade) << name;
        for (const Canvas* c : h.scene().FindComponents<Canvas>())
            if (c->object() != canvas) EXPECT_LE(c->sortingOrder, 0) << name << ": a canvas drawn over the dialogs";
        ++scenes;
        ASSERT_TRUE(h.Press("ButtonStart")) << name;
        EXPECT_FALSE(shade->AnyDialogShown()) << name << ": the round runs unveiled";
    }
    EXPECT_GT(scenes, 0);
}
