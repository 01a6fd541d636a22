#pragma once
// The sub-panels of the start screen's settings: number of players, round duration, player colours,
// languages with the translators' panel, and window size. Each fills the screen over the settings
// panel and is hidden until opened.
class Object;
class StartScreenElements;

class SettingsPanelsBuilder {
public:
    static void Build(StartScreenElements& ui, Object& root);

    // The window sizes offered (only those the screen can hold are shown).
    static constexpr const char* kResolutions[] = {"1280x720", "1280x800", "1366x768",
                                                   "1600x900", "1920x1080", "2560x1440"};

private:
    static void NumPlayers(StartScreenElements& ui, Object& root);
    static void RoundDuration(StartScreenElements& ui, Object& root);
    static void PlayersColors(StartScreenElements& ui, Object& root);
    static void Languages(StartScreenElements& ui, Object& root);
    static void Resolution(StartScreenElements& ui, Object& root);
    static void Adverts(StartScreenElements& ui, Object& root);
};
