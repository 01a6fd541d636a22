#pragma once
// Writes what a person does — fingers, the mouse, the scriptable keys — as a play script that
// replays it: at the end of each frame it reads the input the frame saw and writes the commands
// that make the next run's same frame see the same, with the frames between as waits. Closing
// (or destroying) the recorder writes the time to the end and a quit.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/EngineService.h"
#include "platform/core/Geometry.h"

class Engine;
struct ScriptCommand;

class InputRecorder : public EngineService {
public:
    explicit InputRecorder(Engine& engine);
    ~InputRecorder() override;

    // False (logged) when the file cannot be written. `header` goes in as comment lines.
    bool Open(const std::filesystem::path& path, const std::string& header = "");
    void EndFrame() override;
    void Close();
    bool isOpen() const { return out_.is_open(); }

private:
    void Write(const ScriptCommand& command);
    void WriteWait(int64_t frames);
    Vector2 ToWindow(Vector2 screen) const;

    Engine& engine_;
    std::ofstream out_;
    std::filesystem::path path_;
    int64_t frame_ = 0;         // frames seen so far
    int64_t writtenUpTo_ = 0;   // the frame boundary the written commands have reached
    bool wroteThisFrame_ = false;
    Vector2 mouse_;
    bool mouseSeen_ = false;
    int64_t commands_ = 0;
};
