#pragma once
// The advertising service of our own: house adverts that suggest another minigame of this game (its
// icon and name; a tap opens it), as a banner at the top right and as a full-screen interstitial
// with a close button. It lives on the persistent "Adverts" canvas, drawn over every scene. Loads
// finish on the next frame; tests can make the next loads fail (failNextLoads).
#include <string>
#include <vector>

#include "framework/CheckedComponent.h"
#include "platform/system/AdService.h"

class Image;
class Text;

class HouseAdService : public ComponentBase<HouseAdService, CheckedComponent>, public AdService {
public:
    Image* panelBanner = nullptr;
    Image* imgBannerIcon = nullptr;
    Text* txtBannerName = nullptr;
    Image* panelInterstitial = nullptr;
    Image* imgInterstitialIcon = nullptr;
    Text* txtInterstitialName = nullptr;
    int failNextLoads = 0;  // failure injection for tests

    HouseAdService() = default;
    HouseAdService(const HouseAdService& other);

    void SetSdkKey(const std::string& key) override;
    void Initialize(std::function<void()> onInitialized) override;
    void SetHasUserConsent(bool consent) override { hasConsent = consent; }
    void CreateBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    // The buttons.
    void OnBannerPressed();
    void OnInterstitialPlayPressed();
    void OnInterstitialClosePressed();

    bool isInterstitialShown() const;
    const std::string& bannerMinigame() const { return bannerScene; }
    const std::string& interstitialMinigame() const { return interstitialScene; }
    int numLoadRequests() const { return loadRequests; }

    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;

private:
    std::string PickMinigame() const;
    void Present(const std::string& sceneName, Image* icon, Text* name);
    void Open(const std::string& sceneName);

    bool hasConsent = false;
    bool isLoading = false;
    bool isReady = false;
    int loadRequests = 0;
    std::string bannerScene, interstitialScene;
    // Minigames played in this run: with consent the suggestions prefer the others. Kept in memory
    // only.
    std::vector<std::string> playedScenes;
};
