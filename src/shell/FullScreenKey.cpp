/*
 * Keeps the first instance alive across scenes and destroys later duplicates; the surviving one
 * polls the key each frame and flips the display's mode.
 */
#include "FullScreenKey.h"

#include "GUIUtils.h"
#include "platform/core/Engine.h"
#include "platform/display/Display.h"

FullScreenKey* FullScreenKey::instance = nullptr;

void FullScreenKey::OnAwake() {
    CheckedComponent::OnAwake();
    if (instance && instance != this) {
        object()->Destroy();
        return;
    }
    instance = this;
    object()->DontDestroyOnLoad();
}

void FullScreenKey::OnDestroy() {
    // A duplicate's destruction must leave the survivor registered, hence the comparison.
    if (instance == this) instance = nullptr;
}

void FullScreenKey::Update() {
    if (instance != this || !engine().input().GetKeyDown(Key::FullScreen)) return;
    Display& display = Display::Current();
    if (display.fullScreen()) display.SetFullScreen(false);
    else GUIUtils::SetFullscreenAtNativeResolution();
}
