/*
 * Holds the links in static strings that stay empty until LoadFromDeployment fills them. The
 * opening methods read a string at the moment of the call, so a value that Update's callback
 * stores later is used from the next call on. LoadFromDeployment overwrites all ten, including
 * values already replaced remotely, so it belongs before Update.
 */
#include "WebLinks.h"

#include "ConfigLoader.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/system/UrlOpener.h"

std::string WebLinks::ANDROID_LISTING;
std::string WebLinks::IOS_LISTING;
std::string WebLinks::ANDROID_LISTING_WEB;
std::string WebLinks::FEEDBACK_EMAIL;
std::string WebLinks::WEBSITE;
std::string WebLinks::ANDROID_MORE_GAMES;
std::string WebLinks::IOS_MORE_GAMES;
std::string WebLinks::ANDROID_MORE_GAMES_WEB;
std::string WebLinks::STRINGS_FILE;
std::string WebLinks::PRIVACY_POLICY;

void WebLinks::LoadFromDeployment() {
    ANDROID_LISTING = DeploymentSettings::Get("link.android_listing");
    IOS_LISTING = DeploymentSettings::Get("link.ios_listing");
    ANDROID_LISTING_WEB = DeploymentSettings::Get("link.android_listing_web");
    FEEDBACK_EMAIL = DeploymentSettings::Get("link.feedback_email");
    WEBSITE = DeploymentSettings::Get("link.website");
    ANDROID_MORE_GAMES = DeploymentSettings::Get("link.android_more_games");
    IOS_MORE_GAMES = DeploymentSettings::Get("link.ios_more_games");
    ANDROID_MORE_GAMES_WEB = DeploymentSettings::Get("link.android_more_games_web");
    STRINGS_FILE = DeploymentSettings::Get("link.strings_file");
    PRIVACY_POLICY = DeploymentSettings::Get("link.privacy_policy");
}

void WebLinks::RateGame() { UrlOpener::Open(ANDROID_LISTING_WEB); }
void WebLinks::OpenMoreGames() { UrlOpener::Open(ANDROID_MORE_GAMES_WEB); }
void WebLinks::DownloadStringsFile() { UrlOpener::Open(STRINGS_FILE); }
void WebLinks::OpenPrivacyPolicyURL() { UrlOpener::Open(PRIVACY_POLICY); }

// Each part is escaped by itself, because a bare "&" or "?" inside the text would be read as the
// start of another field. The subject becomes "Corrected%20strings", and an "@" in the address
// becomes "%40".
std::string WebLinks::CorrectedStringsMailLink() {
    return "mailto:" + EscapeURLForMobile(FEEDBACK_EMAIL) + "?subject=" + EscapeURLForMobile("Corrected strings") +
           "&body=" + EscapeURLForMobile("Hi, i've corrected the strings for Vornask in YOUR_LANGUAGE");
}

void WebLinks::SendCorrectedStringsFile() { UrlOpener::Open(CorrectedStringsMailLink()); }

// Works byte by byte, so a UTF-8 letter of two bytes such as C3 A9 becomes "%C3%A9".
std::string WebLinks::EscapeURLForMobile(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would be undefined for isalnum and would index
    // before the start of the hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";  // form escaping gives "+", which is then replaced
        } else {
            out += '%';
            // High half first: "@" is 0x40, giving "4" and then "0".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void WebLinks::Update(Component& component) {
    struct Entry {
        const char* key;
        std::string* field;
    };
    for (const Entry& e : {Entry{"FEEDBACK_EMAIL", &FEEDBACK_EMAIL}, Entry{"WEBSITE", &WEBSITE},
                           Entry{"ANDROID_MORE_GAMES", &ANDROID_MORE_GAMES}, Entry{"IOS_MORE_GAMES", &IOS_MORE_GAMES},
                           Entry{"ANDROID_MORE_GAMES_WEB", &ANDROID_MORE_GAMES_WEB}}) {
        // The pointer is copied out of the entry because the callback may run after this loop and
        // its temporary list are gone, while the static string it points to remains.
        std::string* field = e.field;
        ConfigLoader::GetValueForKeyAsync(e.key, *field, [field](const std::string& value) { *field = value; },
                                          component);
    }
}
