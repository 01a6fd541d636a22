#include "Shell.h"

#include "GUIStartScreen.h"
#include "ShellStandIns.h"
#include "WebLinks.h"
#include "StartScreenBuilder.h"
#include "framework/ShellServices.h"

bool Shell::installed = false;

void Shell::Install() {
    if (installed) return;
    installed = true;
    ShellServices::randomMinigame = &GUIStartScreen::GetSceneNameOfARandomMinigame;
    WebLinks::LoadFromDeployment();
    ShellServices::rateGame = &WebLinks::RateGame;
    ShellServices::showBanner = &ShellStandIns::ShowBanner;
    ShellServices::showInterstitial = &ShellStandIns::ShowInterstitial;
    ShellServices::decorateMinigameScene = [](Scene& scene, Canvas& canvas) {
        StartScreenBuilder::AddDragFix(canvas);
        StartScreenBuilder::AddDisplayTools(scene);
    };
}
