#pragma once
// The game's outward links: the store listing, the maker's other games and web site, the privacy
// policy, the translation spreadsheet and the mail for corrected translations. Their values are
// settings of the deployment (DeploymentSettings, keys "link.*"); five of them can be replaced by the
// remote configuration (Update). Every link goes through UrlOpener's check before it is opened.
#include <string>
#include <string_view>

class Component;

class WebLinks {
public:
    static std::string ANDROID_LISTING;
    static std::string IOS_LISTING;
    static std::string ANDROID_LISTING_WEB;
    static std::string FEEDBACK_EMAIL;
    static std::string WEBSITE;
    static std::string ANDROID_MORE_GAMES;
    static std::string IOS_MORE_GAMES;
    static std::string ANDROID_MORE_GAMES_WEB;
    static std::string STRINGS_FILE;
    static std::string PRIVACY_POLICY;

    // (Re)reads every link from the deployment settings.
    static void LoadFromDeployment();

    // On this desktop build the web forms of the store links are the ones opened.
    static void RateGame();
    static void OpenMoreGames();
    static void DownloadStringsFile();
    // A mail to the feedback address with the corrected texts, in the desktop's mail program.
    static void SendCorrectedStringsFile();
    static std::string CorrectedStringsMailLink();
    static void OpenPrivacyPolicyURL();

    // Standard form escaping (letters, digits and "-_.*" kept, space as "+", the rest as %XX), then
    // every "+" replaced by "%20".
    static std::string EscapeURLForMobile(std::string_view text);

    // Asks the remote configuration for the five changeable links, in their fixed order; `component`
    // runs the fetch if none was started.
    static void Update(Component& component);
};
