#include "ShellTestSupport.h"

#include "framework/GameFastTappers.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/core/SceneRegistry.h"
#include "shell/ButtonNumPlayers.h"
#include "shell/GUIStartScreen.h"
#include "shell/Shell.h"

namespace {
void BuildStandIn(Scene& scene) {
    MinigameSceneSkeleton::Build<GameFastTappers>(scene, "INSTRUCTIONS_FAST_TAPPERS");
}
// The chain stops at the first name that cannot be added, and SetUp then fails every test.
const bool registered = SceneRegistry::Add("GameBombs", BuildStandIn) && SceneRegistry::Add("GameSquares", BuildStandIn) &&
                        SceneRegistry::Add("GameZoo", BuildStandIn) && SceneRegistry::Add("GameCastlesTeamed", BuildStandIn);
} // namespace

void ShellTest::SetUp() {
    ASSERT_TRUE(registered);
    Shell::Install();
    GUIStartScreen::hasSetNumPlayersAfterLaunch = true;  // most tests start with the question answered
    ButtonNumPlayers::areScreenSpecsLoaded = false;
    UseDisplay({{1280, 720, 60}, {1920, 1080, 60}}, {1920, 1080, 60}, 96);
}

void ShellTest::TearDown() {
    // Detached before it is destroyed, so Display never points at a dead object. UseDisplay keeps
    // the same order.
    Display::SetCurrent(nullptr);
    display.reset();
}

void ShellTest::UseDisplay(std::vector<Resolution> modes, Resolution current, float dpi) {
    Display::SetCurrent(nullptr);
    display = std::make_unique<HeadlessDisplay>(std::move(modes), current, dpi);
    Display::SetCurrent(display.get());
    // Makes the screen specs load again for the new display.
    ButtonNumPlayers::areScreenSpecsLoaded = false;
}

bool ShellTest::Shown(SceneHarness& h, const std::string& name) {
    Object* o = h.Find(name);
    // A name that is not found counts as not shown, so a misspelt one also passes an EXPECT_FALSE.
    return o && o->activeInHierarchy();
}

void ShellTest::PressKey(SceneHarness& h, Key key) {
    h.engine().input().KeyDown(key);
    h.Step();
}
