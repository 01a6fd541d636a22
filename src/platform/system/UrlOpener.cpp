/*
 * Checks a link against fixed rules, then passes it to one process-wide handler, which decides
 * what opening means. Open runs the check itself on each call, so a handler only sees links that
 * passed. With no handler set, a link that passes is logged and Open returns false.
 */
#include "UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/core/Log.h"

namespace {
std::function<bool(const std::string&)>& handler() {
    static std::function<bool(const std::string&)> h;
    return h;
}

bool HasSchemePrefix(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// A link shown in a log line: control characters as escapes, so a refused link cannot forge lines.
std::string Printable(std::string_view url) {
    static constexpr size_t kMax = 200;
    std::string out;
    for (unsigned char c : url.substr(0, kMax)) {
        if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789ABCDEF";
            out += "\\x";
            // High four bits, then the low four: a line feed (0x0A) becomes \x0A.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > kMax) out += "...";
    return out;
}
} // namespace

std::string UrlOpener::WhyRefused(std::string_view url) {
    if (url.empty()) return "it is empty";
    if (url.size() > 2048) return "it is longer than 2048 characters";
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return "it holds a control character";
        if (c == ' ') return "it holds a space";
    }
    if (!HasSchemePrefix(url, "http://") && !HasSchemePrefix(url, "https://") && !HasSchemePrefix(url, "mailto:"))
        return "only http, https and mailto links are opened";
    return {};
}

bool UrlOpener::Open(std::string_view url) {
    const std::string why = WhyRefused(url);
    if (!why.empty()) {
        Log::Error("Link refused (" + why + "): " + Printable(url));
        return false;
    }
    const std::string link(url);
    if (!handler()) {
        Log::Info("Link not opened on this run: " + link);
        return false;
    }
    Log::Info("Opening link " + link);
    return handler()(link);
}

void UrlOpener::UseDesktop() {
    SetHandler([](const std::string& link) {
        // SDL_OpenURL returns 0 on success and -1 on failure.
        if (SDL_OpenURL(link.c_str()) == 0) return true;
        Log::Error(std::string("The desktop could not open the link: ") + SDL_GetError());
        return false;
    });
}

void UrlOpener::SetHandler(std::function<bool(const std::string&)> h) { handler() = std::move(h); }
