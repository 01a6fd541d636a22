#pragma once
// What AudioMixer takes around every call from the game's side while an output thread is mixing
// from it. The output device implements it; without a device the mixer runs unlocked.
class AudioLock {
public:
    virtual ~AudioLock() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};
