#pragma once
// Corrections of scene settings that cannot work, each logged as a warning that names the minigame,
// the field and the value used instead.
#include <string>

class SettingFixes {
public:
    // Above 0 and finite, else `fallback`.
    static void Positive(const std::string& minigame, float& value, const char* name, float fallback);
    // 0 or more and finite, else `fallback`.
    static void NonNegative(const std::string& minigame, float& value, const char* name, float fallback);
    // At least `minimum`, else `fallback`.
    static void AtLeast(const std::string& minigame, int& value, const char* name, int minimum, int fallback);
};
