/*
 * Keeps a single current music player in the static instance pointer, settled whenever another one
 * awakes. The static calls act on that player and do nothing when there is none.
 */
#include "PersistentMusicPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "services/MyAudioSettings.h"

PersistentMusicPlayer* PersistentMusicPlayer::instance = nullptr;

void PersistentMusicPlayer::DeclareSettings(SettingsDeclaration& d) {
    d.Requires<AudioSource>();
    d.AutoLink("source", source);
}

void PersistentMusicPlayer::OnAwake() {
    if (instance && instance != this) {
        AudioSource* other = instance->source;
        if (other && source && other->clip == source->clip) {
            object()->Destroy();
            return;
        }
        instance->object()->Destroy();
        instance = nullptr;
    }
    instance = this;
    object()->DontDestroyOnLoad();
    if (!source) return;
    if (MyAudioSettings::IsMusicOn()) source->Play();
    else {
        // Started and paused at once, so that a later Resume has a paused source for UnPause to
        // continue.
        source->Play();
        source->Pause();
    }
}

void PersistentMusicPlayer::OnDestroy() {
    // A newcomer turned away for carrying the same clip must not clear the pointer to the running
    // player.
    if (instance == this) instance = nullptr;
}

void PersistentMusicPlayer::Pause() {
    if (instance && instance->source) instance->source->Pause();
}

void PersistentMusicPlayer::Resume() {
    if (instance && instance->source) instance->source->UnPause();
}

void PersistentMusicPlayer::DestroyPersistentPlayer() {
    if (!instance) return;
    instance->object()->Destroy();
    instance = nullptr;
}
