/*
 * Drives the full-screen adverts through callbacks and two timers. Start wires the service's
 * callbacks and asks for consent; only a consent result that allows requests initialises the
 * service, whose completion triggers the first load. After that each hidden or failed display
 * requests the next advert, while a failed load only sets a time that Update polls. The static
 * entry points act through the one registered instance and do nothing without it. Pacing lives in
 * static fields, so it does not depend on which object is registered.
 */
#include "InterstitialAds.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "AdvertsSwitch.h"
#include "ConfigLoader.h"
#include "ConsentForm.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/system/AdService.h"

namespace {
// Gives the shortest text that reads back as the same float, so 180 is logged as "180", where
// std::to_string would give "180.000000".
std::string Shown(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
} // namespace

void InterstitialAds::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("adUnitIdHigh", adUnitIdHigh).CanBeNull();
    d.Field("_consentController", _consentController);
    d.Field("retryAttempt", retryAttempt).CanBeZero();
}

void InterstitialAds::OnAwake() {
    CheckedComponent::OnAwake();
    // A second copy leaves `instance` alone, so the first keeps its callbacks and timers. Start,
    // Update and OnDestroy make the same comparison, which keeps the copy inert until it is gone.
    if (instance && instance != this) {
        object()->Destroy();
        return;
    }
    instance = this;
    object()->DontDestroyOnLoad();
}

void InterstitialAds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float InterstitialAds::now() const { return engine().time().time; }

// The cap is on the exponent, so the failure count may keep growing while the wait stays bounded:
// 3 failures give 2^3 = 8 s, 9 failures give 2^6 = 64 s.
float InterstitialAds::RetryDelaySec(int failures) { return std::pow(2.f, static_cast<float>(std::min(6, failures))); }

void InterstitialAds::ResetPacing() {
    minPauseBtwInterstitialsSec = 180;
    timestampLastInterstitialShown = 0;
}

void InterstitialAds::Start() {
    // Leaving here means no callbacks and no initialisation; nextLoadAt stays at -1, so Update
    // requests nothing either.
    if (instance != this || !service || AdvertsSwitch::IsOffForThisRun()) return;
    ConfigLoader::GetValueForKeyAsync(
        "MIN_PAUSE_BTW_INTERSTITIALS_SEC", "180",
        [](const std::string& value) {
            float parsed = 0;
            const char* begin = value.data();
            const char* end = begin + value.size();
            // The whole value must be one finite, non-negative number. "90" is accepted; "90s"
            // parses as 90 but stops before the end and is refused; "inf" parses too, which is why
            // finiteness is tested separately. A refused value leaves the current pause untouched.
            auto [ptr, ec] = std::from_chars(begin, end, parsed);
            std::string error;
            if (ec != std::errc())
                error = "'" + value + "' is not a number";
            else if (ptr != end)
                error = "'" + value + "' has more after the number";
            else if (!std::isfinite(parsed) || parsed < 0)
                error = "'" + value + "' is not a number of seconds";
            if (error.empty()) {
                minPauseBtwInterstitialsSec = parsed;
                return;
            }
            Log::Warning("Can't parse minPauseBtwInterstitialsSec, using default value " +
                         Shown(minPauseBtwInterstitialsSec) + ". Error: " + error);
        },
        *this);

    service->onInterstitialLoaded = [this] { retryAttempt = 0; };
    service->onInterstitialLoadFailed = [this](const std::string&) {
        // Counted before the delay is computed, so the first failure waits 2 s rather than 1.
        ++retryAttempt;
        nextLoadAt = now() + RetryDelaySec(retryAttempt);
    };
    service->onInterstitialDisplayed = [] {};
    service->onInterstitialClicked = [] {};
    service->onInterstitialHidden = [this] { LoadInterstitial(); };
    service->onInterstitialDisplayFailed = [this](const std::string&) { LoadInterstitial(); };

    service->SetSdkKey(sdkKey);
    if (_consentController && _consentController->CanRequestAds())
        service->SetHasUserConsent(_consentController->HasConsentedToPersonalisation());
    Log::Info("Gathering the consent for adverts");
    if (_consentController)
        _consentController->GatherConsent([this](const std::string& error) { OnConsentGathered(error); });
}

void InterstitialAds::OnConsentGathered(const std::string& error) {
    if (!error.empty())
        Log::Error("Failed to gather consent with error: " + error);
    else
        Log::Info("Consent status: " + _consentController->ConsentStatus());
    // Without permission the service is never initialised from here, so no first load follows. The
    // controller needs no null check: this method is only handed out as a callback when one
    // exists.
    if (!_consentController->CanRequestAds()) return;
    service->SetHasUserConsent(_consentController->HasConsentedToPersonalisation());
    // The service loads the first advert once it is initialised, which needs the consent first.
    service->Initialize([this] { LoadInterstitial(); });
}

void InterstitialAds::LoadInterstitial() {
    // Clears the pending retry before requesting; otherwise Update would find the time still past
    // and request again on each frame.
    nextLoadAt = -1;
    if (service) service->LoadInterstitial(adUnitIdHigh);
}

void InterstitialAds::Update() {
    if (instance != this) return;
    if (nextLoadAt >= 0 && now() >= nextLoadAt) LoadInterstitial();
    // A negative time means nothing is scheduled. The slot is emptied before the call, so one
    // request leads to one attempt.
    if (showSometimesAt >= 0 && now() >= showSometimesAt) {
        showSometimesAt = -1;
        ShowSometimes();
    }
}

void InterstitialAds::Show() {
    if (!instance || !instance->service || !AdvertsSwitch::AreOn()) return;
    if (instance->service->IsInterstitialReady(instance->adUnitIdHigh)) instance->service->ShowInterstitial(instance->adUnitIdHigh);
}

void InterstitialAds::ShowSometimes() {
    if (!instance) return;
    const float t = instance->now();
    // Strictly greater: with a pause of 180, a call at exactly 180 s after the last one is still
    // refused. The timestamp starts at 0, so the pause also counts from the start of engine time.
    if (t - timestampLastInterstitialShown > minPauseBtwInterstitialsSec) {
        Show();
        timestampLastInterstitialShown = t;
    }
}

void InterstitialAds::ShowSometimesAfterDelay(float delaySecs) {
    // There is a single slot, so a later call replaces an earlier one still waiting.
    if (instance) instance->showSometimesAt = instance->now() + delaySecs;
}
