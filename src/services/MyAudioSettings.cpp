/*
 * Caches both switches in static fields that are filled together on first use; every getter and
 * setter passes through LoadIfNeeded before touching them.
 */
#include "MyAudioSettings.h"

#include "platform/system/SharedPreferences.h"

bool MyAudioSettings::areSettingsLoaded = false;
bool MyAudioSettings::isMusicOn = true;
bool MyAudioSettings::isSoundOn = true;

void MyAudioSettings::LoadIfNeeded() {
    if (areSettingsLoaded) return;
    isSoundOn = SharedPreferences::GetInt("sound", 1) != 0;
    isMusicOn = SharedPreferences::GetInt("music", 1) != 0;
    areSettingsLoaded = true;
}

bool MyAudioSettings::IsSoundOn() {
    LoadIfNeeded();
    return isSoundOn;
}

bool MyAudioSettings::IsMusicOn() {
    LoadIfNeeded();
    return isMusicOn;
}

void MyAudioSettings::SetSoundOn(bool on) {
    // Loading first means a later first read cannot replace the value set here.
    LoadIfNeeded();
    isSoundOn = on;
    SharedPreferences::SetInt("sound", on ? 1 : 0);
}

void MyAudioSettings::SetMusicOn(bool on) {
    LoadIfNeeded();
    isMusicOn = on;
    SharedPreferences::SetInt("music", on ? 1 : 0);
}
