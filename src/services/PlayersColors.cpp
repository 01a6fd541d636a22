/*
 * Holds one colour per seat in a lazily filled cache backed by the preferences. Reads and changes
 * go through Loaded, which calls Load when the cache is still empty; changes are written to the
 * cache and then to the preferences by Store. Seat numbers from callers are checked by
 * IsValidPlayer before they are used as an index.
 */
#include "PlayersColors.h"

#include <cstdio>

#include "GFXUtils.h"
#include "platform/core/Log.h"
#include "platform/system/SharedPreferences.h"

namespace {
constexpr Color Rgb8(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

std::string Key(int player, char channel) {
    return "player_" + std::to_string(player) + "_color_" + channel;
}
} // namespace

const std::array<Color, PlayersColors::NUM_COLORS> PlayersColors::DEFAULT_COLORS = {
    Rgb8(51, 152, 255),  Rgb8(255, 51, 204), Rgb8(255, 204, 0), Rgb8(102, 204, 0),
    Rgb8(255, 132, 51),  Rgb8(85, 0, 255),   Rgb8(255, 51, 51), Rgb8(0, 204, 204),
    // Seats 7-12 play only where computer seats fill a field (castles): olive and navy keep the
    // last two apart from orange and from the neutral grey of every theme.
    Rgb8(153, 51, 51),   Rgb8(0, 153, 102),  Rgb8(153, 153, 31), Rgb8(31, 61, 153),
};

// Empty until the first Load, which is how Loaded tells that nothing has been read yet.
std::optional<std::array<Color, PlayersColors::NUM_COLORS>> PlayersColors::colors;

void PlayersColors::Load() {
    std::array<Color, NUM_COLORS> loaded;
    for (int n = 0; n < NUM_COLORS; ++n) {
        const Color& d = DEFAULT_COLORS[static_cast<size_t>(n)];
        // Each channel falls back on its own, so a seat with only red stored combines that red
        // with the default green and blue.
        loaded[static_cast<size_t>(n)] = {SharedPreferences::GetFloat(Key(n, 'r'), d.r),
                                          SharedPreferences::GetFloat(Key(n, 'g'), d.g),
                                          SharedPreferences::GetFloat(Key(n, 'b'), d.b), 1.f};
    }
    colors = loaded;
}

std::array<Color, PlayersColors::NUM_COLORS>& PlayersColors::Loaded() {
    // The reference returned points into the cache itself, so writing through it changes what
    // later reads see.
    if (!colors) Load();
    return *colors;
}

// Must come before the cast to size_t, which would turn -1 into a huge index. The operation text
// names the caller in the error line.
bool PlayersColors::IsValidPlayer(int player, const char* operation) {
    if (player >= 0 && player < NUM_COLORS) return true;
    Log::Error(std::string(operation) + ": player " + std::to_string(player) + " is outside 0.." +
               std::to_string(NUM_COLORS - 1));
    return false;
}

Color PlayersColors::GetColorOfPlayer(int player) {
    if (!IsValidPlayer(player, "GetColorOfPlayer")) return Color::White();
    return Loaded()[static_cast<size_t>(player)];
}

Color PlayersColors::GetColorOfPlayerWithAlpha(int player, float alpha) {
    return GFXUtils::ColorWithAlpha(GetColorOfPlayer(player), alpha);
}

void PlayersColors::Store(int player, Color color) {
    SharedPreferences::SetFloat(Key(player, 'r'), color.r);
    SharedPreferences::SetFloat(Key(player, 'g'), color.g);
    SharedPreferences::SetFloat(Key(player, 'b'), color.b);
}

void PlayersColors::SetColorOfPlayer(int player, Color color) {
    if (!IsValidPlayer(player, "SetColorOfPlayer")) return;
    // Loaded fills the other seats from the preferences first, so changing one seat never leaves
    // the rest unset.
    Loaded()[static_cast<size_t>(player)] = color;
    Store(player, color);
}

void PlayersColors::ResetToDefaults() {
    auto& current = Loaded();
    for (int n = 0; n < NUM_COLORS; ++n) {
        current[static_cast<size_t>(n)] = DEFAULT_COLORS[static_cast<size_t>(n)];
        // The defaults are stored as ordinary values rather than by deleting the keys, so the next
        // Load finds them in the preferences.
        Store(n, DEFAULT_COLORS[static_cast<size_t>(n)]);
    }
}

std::string PlayersColors::GetPlayerNumberPlus1AsColoredString(int player) {
    // An invalid index still yields text: player 12 logs an error and gives the number 13 in
    // white.
    const Color c = GetColorOfPlayer(player);
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.R8(), c.G8(), c.B8(), c.A8());
    return "<color=#" + std::string(hex) + ">" + std::to_string(player + 1) + "</color>";
}
