/*
 * Filters player names and keeps them in the preferences under one key per seat. Text passes
 * through Clean both on the way in and on the way out, so GetColoredName can place the result
 * between its tags as it is.
 */
#include "PlayerNames.h"

#include <cstdio>

#include "PlayersColors.h"
#include "platform/system/SharedPreferences.h"

namespace {
std::string Key(int player) { return "player_" + std::to_string(player) + "_name"; }

bool IsSeat(int player) { return player >= 0 && player < PlayersColors::NUM_COLORS; }

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a well-formed one.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // in lead position matches no case and gives 0.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}
} // namespace

std::string PlayerNames::Clean(std::string_view name) {
    std::string out;
    int length = 0;
    bool pendingSpace = false;
    for (size_t i = 0; i < name.size() && length < MAX_LENGTH;) {
        const size_t n = SequenceLength(name, i);
        if (n == 0) {  // a broken byte: dropped
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(name[i]);
        if (n == 1 && (c == ' ' || c == '\t')) {
            // The space is only remembered here and written before the next kept character, so
            // trailing spaces vanish; while out is empty, leading ones are not remembered at all.
            pendingSpace = !out.empty();
        } else if (n == 1 && (c < 0x20 || c == 0x7F || c == '<' || c == '>')) {
            // dropped
        } else {
            // A space needs room for itself and the character after it. At length 12 both fit and
            // make 14; at 13 the space is left out.
            if (pendingSpace && length + 1 < MAX_LENGTH) {
                out += ' ';
                ++length;
            }
            pendingSpace = false;
            out.append(name.substr(i, n));
            ++length;
        }
        i += n;
    }
    return out;
}

std::string PlayerNames::Get(int player) {
    if (!IsSeat(player)) return "";
    // Cleaned again: the preferences file may have been edited by hand.
    return Clean(SharedPreferences::GetString(Key(player), ""));
}

void PlayerNames::Set(int player, std::string_view name) {
    if (!IsSeat(player)) return;
    const std::string clean = Clean(name);
    // A name with nothing left after cleaning removes the key, which Get then reads as no name.
    if (clean.empty()) SharedPreferences::DeleteKey(Key(player));
    else SharedPreferences::SetString(Key(player), clean);
}

std::string PlayerNames::GetColoredName(int player) {
    const std::string name = Get(player);
    if (name.empty()) return "";
    const Color c = PlayersColors::GetColorOfPlayer(player);
    // Eight hex digits and the terminating null.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.R8(), c.G8(), c.B8(), c.A8());
    return "<color=#" + std::string(hex) + ">" + name + "</color>";
}
