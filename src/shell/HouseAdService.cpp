/*
 * Serves adverts from the game's own minigame list, reporting each step through the optional
 * callbacks of AdService. A banner is picked and shown in one call, while an interstitial goes
 * through three stages: LoadInterstitial marks a request, the next Update picks a minigame and
 * reports it ready, and ShowInterstitial uses it up. Update also records the minigames visited,
 * which steers later picks when there is consent.
 */
#include "HouseAdService.h"

#include <algorithm>
#include <filesystem>

#include "GUIStartScreen.h"
#include "StartScreenElements.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/system/Files.h"
#include "platform/system/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Copies only the widget references. The AdService base starts fresh, and consent, load state,
// picks and played scenes take their defaults, so a copy does not inherit a pending or ready
// advert.
HouseAdService::HouseAdService(const HouseAdService& other)
    : ComponentBase(other), AdService(), panelBanner(other.panelBanner), imgBannerIcon(other.imgBannerIcon),
      txtBannerName(other.txtBannerName), panelInterstitial(other.panelInterstitial),
      imgInterstitialIcon(other.imgInterstitialIcon), txtInterstitialName(other.txtInterstitialName) {}

void HouseAdService::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("panelBanner", panelBanner);
    d.Field("imgBannerIcon", imgBannerIcon);
    d.Field("txtBannerName", txtBannerName);
    d.Field("panelInterstitial", panelInterstitial);
    d.Field("imgInterstitialIcon", imgInterstitialIcon);
    d.Field("txtInterstitialName", txtInterstitialName);
    d.Field("failNextLoads", failNextLoads).CanBeZero();
}

// House adverts need no key; one given is accepted and never shown anywhere.
void HouseAdService::SetSdkKey(const std::string&) {}

void HouseAdService::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) onInitialized();
}

std::string HouseAdService::PickMinigame() const {
    std::vector<std::string> names = GUIStartScreen::AvailableMinigames();
    const std::string current = scene().name();
    // The scene being played is not worth suggesting, so it is left out before the other rules
    // apply.
    std::erase(names, current);
    if (names.empty()) return {};
    if (hasConsent) {
        std::vector<std::string> unplayed;
        for (const std::string& n : names)
            if (std::find(playedScenes.begin(), playedScenes.end(), n) == playedScenes.end()) unplayed.push_back(n);
        // Played minigames are dropped only while others remain. With A, B and C available and A
        // and B played, C is certain; once C is played too, all three compete again.
        if (!unplayed.empty()) names = std::move(unplayed);
    }
    return names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

void HouseAdService::Present(const std::string& sceneName, Image* icon, Text* name) {
    std::error_code ec;
    const std::string file = "minigames/" + sceneName + ".svg";
    // The error code overload does not throw on a file system error; the result is then false and
    // the placeholder icon is used.
    const bool drawn = std::filesystem::exists(Files::AssetsFolder() / "sprites" / file, ec);
    if (icon) icon->sprite = StartScreenElements::Icon(drawn ? file : "shell/minigame_placeholder.svg", 256);
    if (name) name->text = Localization::Translate("MINIGAME_" + sceneName);
}

void HouseAdService::CreateBanner(const std::string&) {
    if (panelBanner) panelBanner->object()->SetActive(false);
}

void HouseAdService::ShowBanner(const std::string&) {
    // Picked anew at each showing and kept, so that OnBannerPressed opens the minigame the banner
    // displays.
    bannerScene = PickMinigame();
    if (bannerScene.empty() || !panelBanner) {
        if (onBannerLoadFailed) onBannerLoadFailed("no other minigame to suggest");
        return;
    }
    Present(bannerScene, imgBannerIcon, txtBannerName);
    panelBanner->object()->SetActive(true);
    if (onBannerLoaded) onBannerLoaded();
}

void HouseAdService::HideBanner(const std::string&) {
    if (panelBanner) panelBanner->object()->SetActive(false);
}

void HouseAdService::LoadInterstitial(const std::string&) {
    // Counts requests, not loads: two calls before the next Update count as 2 but finish as one
    // load. An advert that was ready is given up.
    ++loadRequests;
    isLoading = true;
    isReady = false;
}

bool HouseAdService::IsInterstitialReady(const std::string&) const { return isReady; }

bool HouseAdService::isInterstitialShown() const { return panelInterstitial && panelInterstitial->object()->activeSelf(); }

void HouseAdService::ShowInterstitial(const std::string&) {
    if (!isReady || !panelInterstitial) {
        if (onInterstitialDisplayFailed) onInterstitialDisplayFailed("no advert is ready");
        return;
    }
    // One load serves one showing; the next needs another LoadInterstitial.
    isReady = false;
    Present(interstitialScene, imgInterstitialIcon, txtInterstitialName);
    panelInterstitial->object()->SetActive(true);
    Log::Info("House advert shown: " + interstitialScene);
    if (onInterstitialDisplayed) onInterstitialDisplayed();
}

void HouseAdService::Update() {
    const std::string& current = scene().name();
    // Runs every frame, so the comparison with the last entry settles the usual case of an
    // unchanged scene before the full search. Each scene is recorded once.
    if (current.rfind("Game", 0) == 0 && (playedScenes.empty() || playedScenes.back() != current) &&
        std::find(playedScenes.begin(), playedScenes.end(), current) == playedScenes.end())
        playedScenes.push_back(current);
    if (!isLoading) return;
    // Cleared before the callbacks, so a callback that asks for another load has its request kept
    // for the next frame.
    isLoading = false;
    if (failNextLoads > 0) {
        --failNextLoads;
        if (onInterstitialLoadFailed) onInterstitialLoadFailed("no advert to show");
        return;
    }
    interstitialScene = PickMinigame();
    if (interstitialScene.empty()) {
        if (onInterstitialLoadFailed) onInterstitialLoadFailed("no other minigame to suggest");
        return;
    }
    isReady = true;
    if (onInterstitialLoaded) onInterstitialLoaded();
}

void HouseAdService::Open(const std::string& sceneName) {
    if (sceneName.empty()) return;
    Log::Info("House advert opens " + sceneName);
    // The start screen is preferred because its LoadScene shows progress and refuses a second
    // launch; in other scenes the engine loads directly.
    if (auto* gui = scene().FindComponent<GUIStartScreen>())
        gui->LoadScene(sceneName);
    else
        engine().LoadSceneAsync(sceneName);
}

void HouseAdService::OnBannerPressed() {
    if (onBannerClicked) onBannerClicked();
    Open(bannerScene);
}

void HouseAdService::OnInterstitialClosePressed() {
    if (panelInterstitial) panelInterstitial->object()->SetActive(false);
    if (onInterstitialHidden) onInterstitialHidden();
}

void HouseAdService::OnInterstitialPlayPressed() {
    if (onInterstitialClicked) onInterstitialClicked();
    // The copy fixes the target before the hidden callback runs, whatever that callback sets off.
    const std::string scene = interstitialScene;
    OnInterstitialClosePressed();
    Open(scene);
}
