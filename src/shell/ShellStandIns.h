#pragma once
// What the start screen and the minigames ask of the outward services (adverts, the rating panel,
// store and web links, the translation files) while those services are not built: each call logs
// what the real service would do, so scripts and tests can see that it was asked.
#include <string>

class ShellStandIns {
public:
    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial();
    static void ShowInterstitialSometimes();
    static void RefreshLinks();
    static void InitRatingPanel(int gameOpenCounter);
    static void ShowRatePanel();
    static void OpenStoreListing();
    static void OpenMoreGames();
    static void DownloadStringsFile();
    static void SendCorrectedStringsFile();
};
