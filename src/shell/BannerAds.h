#pragma once
// The banner at the top right of the start screen, shown once the number of players is chosen and
// hidden while a minigame runs. One instance lives for the whole run; the copy a later scene brings
// removes its object.
#include <string>

#include "framework/CheckedComponent.h"

class AdService;

class BannerAds : public ComponentBase<BannerAds, CheckedComponent> {
public:
    AdService* service = nullptr;
    std::string bannerAdUnitId;

    static BannerAds* instance;
    static std::string bannerAdUnitIdS;

    static void Show();
    static void Hide();

    void Start() override;
    void OnDestroy() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;

private:
    bool isShown = false;
};
