#pragma once
// Writes the shared preferences at most once a frame while the game runs (changes made during a
// frame are coalesced into one write at its end), and once more when the engine goes away.
#include "platform/core/EngineService.h"

class Engine;

class PreferencesWriter : public EngineService {
public:
    explicit PreferencesWriter(Engine& engine);
    ~PreferencesWriter() override;
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    void EndFrame() override;
};
