#pragma once
// The sound and music switches, read once from the shared preferences ("sound", "music"; non-zero
// means on, default on) and stored at each change.
class MyAudioSettings {
public:
    static bool IsSoundOn();
    static void SetSoundOn(bool on);
    static bool IsMusicOn();
    static void SetMusicOn(bool on);

    static bool areSettingsLoaded;
    static bool isMusicOn;
    static bool isSoundOn;

private:
    static void LoadIfNeeded();
};
