#pragma once
// Corrections of scene settings that cannot work, each logged as a warning that names the
// controller, the field and the value used instead. Shared by the board minigames with moving pieces.
#include <string>

class SettingFixes {
public:
    // A count outside [minimum, maximum]: below becomes `fallback`, above becomes `maximum`.
    static void FixCount(const char* controller, int& value, const char* name, int minimum, int maximum, int fallback);
    // A length, speed or duration that is not a number above 0 becomes `fallback`.
    static void FixPositive(const char* controller, float& value, const char* name, float fallback);
    // Any value that is not a finite number becomes `fallback`.
    static void FixFinite(const char* controller, float& value, const char* name, float fallback);

    static std::string Format(float value);
};
