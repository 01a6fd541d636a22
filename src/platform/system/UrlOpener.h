#pragma once
// Opens outward links in the desktop's browser or mail program. Every link is checked first: only
// http, https and mailto links without control characters or spaces are opened; anything else
// (file:, javascript:, a shell command) is refused with a log line.
//
// Until UseDesktop() is called (the windowed game does so at start-up) links are only logged, so
// headless runs, scripts and tests never start a browser. Tests install their own handler.
#include <functional>
#include <string>
#include <string_view>

class UrlOpener {
public:
    // Why the link may not be opened, or empty when it may.
    static std::string WhyRefused(std::string_view url);
    // Checks and opens; false when refused or when the desktop could not open it.
    static bool Open(std::string_view url);

    // The desktop's handler (SDL's URL opening, no shell in between).
    static void UseDesktop();
    // Links that pass the check go to `handler` instead (tests); an empty function logs only.
    static void SetHandler(std::function<bool(const std::string&)> handler);
};
