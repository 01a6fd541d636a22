/*
 * Derives the screen's physical size from its pixels and density, compares it with a minimum for
 * the button's number of players, and dims the button when the screen is too small. The size is
 * held in static fields, so all the buttons share one reading. Fading changes colours only and
 * leaves the button's ability to be pressed alone.
 */
#include "ButtonNumPlayers.h"

#include <charconv>
#include <string>

#include "framework/GUITheme.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

bool ButtonNumPlayers::areScreenSpecsLoaded = false;
float ButtonNumPlayers::widthCm = 0;
float ButtonNumPlayers::heightCm = 0;

namespace {
std::string Number(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

Color WithAlphaTimes(Color c, float factor) {
    c.a *= factor;
    return c;
}
} // namespace

void ButtonNumPlayers::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("numPlayers", numPlayers);
}

void ButtonNumPlayers::LoadScreenSpecsIfNeeded() {
    if (areScreenSpecsLoaded) return;
    areScreenSpecsLoaded = true;
    const Display& display = Display::Current();
    const Resolution screen = display.currentResolution();
    // Desktop systems report one density for both directions.
    const double xdpi = display.dpi(), ydpi = display.dpi();
    // Pixels divided by density give inches: 1920 pixels at 96 dpi are 20 inches, or 50.8 cm. A
    // density of zero or less gives a size of 0, which meets only the minimum for row 0.
    const double widthInch = xdpi > 0 ? screen.width / xdpi : 0, heightInch = ydpi > 0 ? screen.height / ydpi : 0;
    widthCm = static_cast<float>(widthInch * 2.54);
    heightCm = static_cast<float>(heightInch * 2.54);
    Log::Info("Device screen specs: WIDTH " + std::to_string(screen.width) + " pixels, " + Number(widthInch) +
              " inch (" + Number(widthInch * 2.54) + " cm), " + Number(xdpi) + " xDPI; HEIGHT " +
              std::to_string(screen.height) + " pixels, " + Number(heightInch) + " inch (" +
              Number(heightInch * 2.54) + " cm), " + Number(ydpi) + " yDPI");
}

float ButtonNumPlayers::ScreenWidthCm() {
    LoadScreenSpecsIfNeeded();
    return widthCm;
}

float ButtonNumPlayers::ScreenHeightCm() {
    LoadScreenSpecsIfNeeded();
    return heightCm;
}

bool ButtonNumPlayers::FitsScreen(int players) {
    // The table has rows for 0 to 6 players. Any other count is treated as fitting, which also
    // keeps the index below in range.
    if (players < 0 || players >= static_cast<int>(MIN_SCREEN_SIZE_CM_FOR_NUM_PLAYERS.size())) {
        Log::Warning("No least screen size is known for " + std::to_string(players) + " players; the button stays opaque");
        return true;
    }
    const auto& least = MIN_SCREEN_SIZE_CM_FOR_NUM_PLAYERS[static_cast<size_t>(players)];
    // Both directions must reach their minimum. Two players need 5 cm by 8 cm, so a screen 10 cm
    // wide and 6 cm high fails on its height.
    return ScreenHeightCm() >= least[1] && ScreenWidthCm() >= least[0];
}

void ButtonNumPlayers::ApplyFading() {
    faded_ = !FitsScreen(numPlayers);
    const float alpha = faded_ ? TRANSPARENCY_ALPHA : 1.f;
    const Theme& theme = GUITheme::CurrentTheme();
    if (auto* button = object()->GetComponent<Button>()) {
        ColorBlock colors = button->colors;
        // Each call starts from the theme's colours and not from the button's present ones, so
        // repeated calls don't fade it further: an alpha of 1 becomes 0.4 and stays 0.4.
        colors.normalColor = WithAlphaTimes(theme.btnNormalColor, alpha);
        colors.highlightedColor = WithAlphaTimes(theme.btnHighlightedColor, alpha);
        colors.pressedColor = WithAlphaTimes(theme.btnPressedColor, alpha);
        button->colors = colors;
    }
    std::vector<Image*> images;
    object()->GetComponentsInChildren(images, true);
    // Replaces the whole colour, so any tint an image had is lost and only the alpha carries the
    // fading.
    for (Image* image : images) image->color = Color(1, 1, 1, alpha);
}
