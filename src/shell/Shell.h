#pragma once
// The outer shell's start-up: puts the shell's operations behind the framework's hooks (the random
// minigame of the start screen, the rating link, the adverts). The app calls Install once before
// loading the first scene; the start screen calls it too, so a run that begins there is covered
// either way. Calling it again changes nothing.
class Shell {
public:
    static void Install();
    static bool isInstalled() { return installed; }

private:
    static bool installed;
};
