#pragma once
// What the start screen tests share: a display of the test's choosing, program-wide state of the
// start screen reset per test, and three stand-in minigames registered under names of the random
// selection ("GameBombs", "GameSquares", "GameZoo"), so the launcher and the random choice have
// something to offer in this test program.
#include <gtest/gtest.h>

#include <string>

#include "platform/display/HeadlessDisplay.h"
#include "support/SceneHarness.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the display (modes smallest first, the screen's own mode, its density).
    void UseDisplay(std::vector<Resolution> modes, Resolution current, float dpi);
public:
    static bool Shown(SceneHarness& h, const std::string& name);

protected:
    static void PressKey(SceneHarness& h, Key key);

    std::unique_ptr<HeadlessDisplay> display;
    std::vector<std::string> openedLinks;  // links that passed the check, in order
};
