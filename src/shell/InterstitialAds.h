#pragma once
// Full-screen adverts: at the end of scored rounds (Show, whenever one is ready) and, at most once in
// minPauseBtwInterstitialsSec, on returning to the start screen (ShowSometimes). Keeps one loaded:
// a failed load is tried again after 2, 4, 8, 16, 32, then 64 seconds each time. Gathers the
// person's consent once per run before any advert is requested. One instance lives for the whole
// run; the copy a later scene brings removes its object.
#include <string>

#include "framework/CheckedComponent.h"

class AdService;
class ConsentForm;

class InterstitialAds : public ComponentBase<InterstitialAds, CheckedComponent> {
public:
    AdService* service = nullptr;
    std::string adUnitIdHigh;
    std::string sdkKey;  // a secret of the deployment: never logged
    ConsentForm* _consentController = nullptr;
    int retryAttempt = 0;

    static inline InterstitialAds* instance = nullptr;
    static inline float minPauseBtwInterstitialsSec = 180;
    static inline float timestampLastInterstitialShown = 0;

    static void Show();
    static void ShowSometimes();
    static void ShowSometimesAfterDelay(float delaySecs);
    void LoadInterstitial();

    // Seconds until the next load attempt after `failures` failed ones in a row.
    static float RetryDelaySec(int failures);
    // A new run: the pacing state back to its start values.
    static void ResetPacing();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;

private:
    void OnConsentGathered(const std::string& error);
    float now() const;

    float nextLoadAt = -1;
    float showSometimesAt = -1;
};
