/*
 * Connects the framework to the shell by filling the ShellServices hooks with shell functions, so
 * framework code can call them without knowing the shell's classes.
 */
#include "Shell.h"

#include "GUIStartScreen.h"
#include "BannerAds.h"
#include "InterstitialAds.h"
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
    ShellServices::showBanner = &BannerAds::Show;
    ShellServices::showInterstitial = &InterstitialAds::Show;
    // One hook covers two steps: the drag fix belongs to the canvas, the display tools to the
    // scene.
    ShellServices::decorateMinigameScene = [](Scene& scene, Canvas& canvas) {
        StartScreenBuilder::AddDragFix(canvas);
        StartScreenBuilder::AddDisplayTools(scene);
    };
}
