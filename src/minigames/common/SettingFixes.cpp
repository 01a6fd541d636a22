/*
 * Repairs a setting in place and logs a warning for it; a value that is already usable returns
 * before anything is written or logged. Each warning is built after the assignment, so it quotes
 * the value now in force.
 */
#include "SettingFixes.h"

#include <cmath>
#include <sstream>

#include "platform/core/Log.h"

namespace {
void Warn(const char* controller, const char* name, const std::string& rule, const std::string& used) {
    Log::Warning(std::string(controller) + ": " + name + " must be " + rule + ". Setting " + name + " to " + used);
}
} // namespace

void SettingFixes::FixCount(const char* controller, int& value, const char* name, int minimum, int maximum,
                            int fallback) {
    if (value >= minimum && value <= maximum) return;
    // With a range of 2 to 6 and a fallback of 4, a count of 1 becomes 4 and a count of 9 becomes
    // 6.
    value = value < minimum ? fallback : maximum;
    Warn(controller, name, std::to_string(minimum) + " to " + std::to_string(maximum), std::to_string(value));
}

void SettingFixes::FixPositive(const char* controller, float& value, const char* name, float fallback) {
    // Infinity is above 0, so the finite test is what catches it.
    if (std::isfinite(value) && value > 0) return;
    value = fallback;
    Warn(controller, name, "above 0", Format(value));
}

void SettingFixes::FixFinite(const char* controller, float& value, const char* name, float fallback) {
    if (std::isfinite(value)) return;
    value = fallback;
    Warn(controller, name, "a number", Format(value));
}

std::string SettingFixes::Format(float value) {
    std::ostringstream s;
    s << value;
    return s.str();
}
