#include "SettingFixes.h"

#include <cmath>

#include "platform/core/Log.h"

namespace {
std::string Shown(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
} // namespace

void SettingFixes::Positive(const std::string& minigame, float& value, const char* name, float fallback) {
    if (std::isfinite(value) && value > 0) return;
    value = fallback;
    Log::Warning(minigame + ": " + name + " must be above 0. Setting " + name + " to " + Shown(value));
}

void SettingFixes::NonNegative(const std::string& minigame, float& value, const char* name, float fallback) {
    if (std::isfinite(value) && value >= 0) return;
    value = fallback;
    Log::Warning(minigame + ": " + name + " must be 0 or more. Setting " + name + " to " + Shown(value));
}

void SettingFixes::AtLeast(const std::string& minigame, int& value, const char* name, int minimum, int fallback) {
    if (value >= minimum) return;
    value = fallback;
    Log::Warning(minigame + ": " + name + " must be at least " + std::to_string(minimum) + ". Setting " + name +
                 " to " + std::to_string(value));
}
