#pragma once
// One background music player that survives scene changes: a scene whose player carries the same
// clip keeps the running one (no break in the music); a different clip replaces it.
#include "CheckedComponent.h"

class AudioSource;

class PersistentMusicPlayer : public ComponentBase<PersistentMusicPlayer, CheckedComponent> {
public:
    static PersistentMusicPlayer* instance;

    static void Pause();
    static void Resume();
    static void DestroyPersistentPlayer();

    void OnDestroy() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;

private:
    AudioSource* source = nullptr;
};
