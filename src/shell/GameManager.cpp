/*
 * Start raises a stored counter once per run, guarded by a static flag that outlives scene
 * changes, and hands the new count, 1 at first, to the rating panel.
 */
#include "GameManager.h"

#include "RateGame.h"
#include "platform/system/SharedPreferences.h"

void GameManager::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("rateGame", rateGame);
}

void GameManager::Start() {
    if (hasCountedThisRun) return;
    hasCountedThisRun = true;
    const int gameOpenCounter = SharedPreferences::GetInt("gameOpenCounter", 0) + 1;
    SharedPreferences::SetInt("gameOpenCounter", gameOpenCounter);
    if (rateGame) rateGame->Init(gameOpenCounter);
}
