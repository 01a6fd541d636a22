/*
 * Polls input on each Update; Back becomes a display quit request.
 */
#include "QuitOnBack.h"

#include "platform/core/Engine.h"
#include "platform/display/Display.h"

void QuitOnBack::Update() {
    if (engine().input().GetKeyDown(Key::Back)) Display::Current().Quit();
}
