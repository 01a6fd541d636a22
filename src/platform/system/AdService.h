#pragma once
// What the game asks of an advertising service: banner and full-screen (interstitial) adverts for ad
// units, the service's key, the person's consent, and notifications of what happened. Every
// notification comes on the main thread. The game ships one service of its own (house adverts that
// suggest its other minigames); another service would implement the same operations.
#include <functional>
#include <string>

class AdService {
public:
    virtual ~AdService() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // `onInitialized` runs once the service is ready to load adverts.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void CreateBanner(const std::string& adUnitId) = 0;  // top right
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    // Interstitial notifications.
    std::function<void()> onInterstitialLoaded;
    std::function<void(const std::string& error)> onInterstitialLoadFailed;
    std::function<void()> onInterstitialDisplayed;
    std::function<void(const std::string& error)> onInterstitialDisplayFailed;
    std::function<void()> onInterstitialClicked;
    std::function<void()> onInterstitialHidden;
    // Banner notifications.
    std::function<void()> onBannerLoaded, onBannerClicked;
    std::function<void(const std::string& error)> onBannerLoadFailed;
};
