#pragma once
// The colour of every player seat, seeded from built-in defaults and kept in the shared preferences
// ("player_<n>_color_r/_g/_b", alpha is not stored). Colours are loaded once, on first use, and live
// for the whole run; only SetColorOfPlayer and ResetToDefaults change them.
#include <array>
#include <optional>
#include <string>

#include "platform/core/Geometry.h"

class PlayersColors {
public:
    static constexpr int NUM_COLORS = 12;
    static const std::array<Color, NUM_COLORS> DEFAULT_COLORS;

    // An index outside 0..11 logs an error and gives white, so a bad seat never crashes a scene.
    static Color GetColorOfPlayer(int player);
    static Color GetColorOfPlayerWithAlpha(int player, float alpha);
    static int GetNumColors() { return NUM_COLORS; }
    // Keeps all four channels for this run and stores red, green and blue.
    static void SetColorOfPlayer(int player, Color color);
    static void ResetToDefaults();
    // "<color=#RRGGBBAA>" + (player + 1) + "</color>": the number shown to people, in the player's colour.
    static std::string GetPlayerNumberPlus1AsColoredString(int player);
    // Rebuilds the colours from the stored values (alpha 1), defaults where nothing is stored.
    static void Load();

private:
    static std::array<Color, NUM_COLORS>& Loaded();
    static bool IsValidPlayer(int player, const char* operation);
    static void Store(int player, Color color);

    static std::optional<std::array<Color, NUM_COLORS>> colors;
};
