/*
 * Keeps one banner component alive across scenes and passes the static show and hide requests on
 * to its advert service, doing nothing while there is no instance or service.
 */
#include "BannerAds.h"

#include "AdvertsSwitch.h"
#include "platform/core/Object.h"
#include "platform/system/AdService.h"

BannerAds* BannerAds::instance = nullptr;
std::string BannerAds::bannerAdUnitIdS;

void BannerAds::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("bannerAdUnitId", bannerAdUnitId).CanBeNull();
}

void BannerAds::OnAwake() {
    CheckedComponent::OnAwake();
    // The duplicate returns before it can replace the shared instance or unit id.
    if (instance && instance != this) {
        object()->Destroy();
        return;
    }
    instance = this;
    bannerAdUnitIdS = bannerAdUnitId;
    object()->DontDestroyOnLoad();
}

void BannerAds::Start() {
    if (instance != this || !service) return;
    service->CreateBanner(bannerAdUnitId);
    // Nothing to do on any of them; subscribed so the service's calls have a target.
    service->onBannerLoaded = [] {};
    service->onBannerClicked = [] {};
    service->onBannerLoadFailed = [](const std::string&) {};
}

void BannerAds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BannerAds::Show() {
    if (!instance || !instance->service || !AdvertsSwitch::AreOn()) return;
    instance->service->ShowBanner(bannerAdUnitIdS);
}

void BannerAds::Hide() {
    // The switch is deliberately not tested: SetOn(false) stores the choice before calling here,
    // so such a test would leave the banner on screen.
    if (!instance || !instance->service) return;
    instance->service->HideBanner(bannerAdUnitIdS);
}
