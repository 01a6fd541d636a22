/*
 * Combines a deployment setting with a stored personal choice that counts as on until one is
 * saved; switching adverts off also hides the banner.
 */
#include "AdvertsSwitch.h"

#include "BannerAds.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/system/SharedPreferences.h"

bool AdvertsSwitch::IsOffForThisRun() { return DeploymentSettings::Get("adverts", "on") == "off"; }

bool AdvertsSwitch::AreOn() { return !IsOffForThisRun() && SharedPreferences::GetInt("adverts_on", 1) != 0; }

void AdvertsSwitch::SetOn(bool on) {
    SharedPreferences::SetInt("adverts_on", on ? 1 : 0);
    if (!on) BannerAds::Hide();
}
