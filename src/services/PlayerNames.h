#pragma once
// An optional name per player seat, chosen on the colour panel and kept in the shared preferences
// beside the seat's colour ("player_<n>_name"). Names are cleaned when set: no control characters,
// no '<' or '>' (a name must never open or close a rich-text tag of the messages it appears in),
// spaces trimmed and runs of them collapsed, at most MAX_LENGTH characters of any script.
#include <string>
#include <string_view>

class PlayerNames {
public:
    static constexpr int MAX_LENGTH = 14;  // characters (code points), not bytes

    // Empty when the seat has no name (or the index is outside the colour seats).
    static std::string Get(int player);
    static void Set(int player, std::string_view name);
    static std::string Clean(std::string_view name);
    // "<color=#RRGGBBAA>" + name + "</color>" in the seat's colour; empty when the seat has no name.
    static std::string GetColoredName(int player);
};
