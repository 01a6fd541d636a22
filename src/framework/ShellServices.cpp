/*
 * Gives every shell hook a callable default, so framework code can call one before the shell
 * assigns its own; only the random scene choice computes anything.
 */
#include "ShellServices.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneRegistry.h"

namespace {
std::string AnyOtherMinigame(const std::string& current) {
    std::vector<std::string> candidates;
    for (const std::string& name : SceneRegistry::Names())
        if (name.rfind("Game", 0) == 0 && name != current && name != "GameFastTappers") candidates.push_back(name);
    // With nothing else to offer, the current scene comes back, so the result can equal the
    // argument.
    if (candidates.empty()) return current.empty() ? "StartScreen" : current;
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}
} // namespace

std::function<std::string(const std::string&)> ShellServices::randomMinigame = AnyOtherMinigame;
std::function<void()> ShellServices::rateGame = [] { Log::Info("Rating page requested (no store on this platform)"); };
std::function<void()> ShellServices::showBanner = [] {};
std::function<void(Scene&, Canvas&)> ShellServices::decorateMinigameScene = [](Scene&, Canvas&) {};
std::function<void()> ShellServices::showInterstitial = [] {};
