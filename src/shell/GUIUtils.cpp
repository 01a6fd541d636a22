/*
 * Relies on the order of the display's mode list, and reads it anew each time.
 */
#include "GUIUtils.h"

#include "platform/display/Display.h"

void GUIUtils::SetFullscreenAtNativeResolution() {
    Display& display = Display::Current();
    const auto& modes = display.resolutions();
    if (modes.empty()) return;
    display.SetResolution(modes.back().width, modes.back().height, true);
}
