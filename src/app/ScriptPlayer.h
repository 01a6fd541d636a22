#pragma once
// Plays a script of timed input into the engine: fingers, mouse, keys, presses of interface
// elements by name, screenshots and state dumps. It runs at the end of each frame (after the
// frame's updates), so what it injects is what the next frame sees; Begin runs the commands that
// come before the first frame. With a fixed frame time and seed a script plays the same every run.
//
// A bad line is logged with its number when the script is loaded and skipped; a command that
// cannot be carried out (an element that is missing or hidden, a screenshot that cannot be
// written) logs an error and the script goes on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptCommand.h"
#include "platform/core/EngineService.h"

class Engine;
class StateDump;

class ScriptPlayer : public EngineService {
public:
    using DumpSink = std::function<void(const std::string& line)>;

    explicit ScriptPlayer(Engine& engine);
    ~ScriptPlayer() override;

    // False (logged) when the file cannot be read.
    bool LoadFile(const std::filesystem::path& path);
    // Scripts are plain text of bounded size: longer ones, longer lines, and anything that is not a
    // regular file (a FIFO, /dev/zero) are refused with a line naming the limit.
    static constexpr size_t kMaxScriptBytes = 64u << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    // The text of a script file, or nothing (with an error line).
    static std::optional<std::string> ReadScript(const std::filesystem::path& path);
    // `sourceName` names the script in log lines.
    void Load(std::string_view text, std::string sourceName);
    void Load(std::vector<ScriptCommand> commands, std::string sourceName);
    // Where `dump` lines go: stdout, flushed at once, unless replaced.
    void SetDumpSink(DumpSink sink) { sink_ = std::move(sink); }
    // Ends the program when the script runs out (a headless run has nobody to take over).
    bool quitWhenDone = false;

    // Runs the commands due before the first frame; the first EndFrame does it if nobody did.
    void Begin();
    void EndFrame() override;

    bool done() const { return done_; }
    // Bad lines and commands that failed so far.
    int errorCount() const { return errors_; }

private:
    struct Release {
        bool mouse = false;
        int64_t finger = 0;
        Vector2 at;
    };
    void Reset(std::string sourceName);
    void Start(std::vector<ScriptCommand> commands);
    void Run();
    void Execute(const ScriptCommand& c);
    void Press(const ScriptCommand& c);
    void Screenshot(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& message);
    // Window pixels, y from the top, to the engine's pixels, y from the bottom.
    Vector2 ToScreen(Vector2 windowPoint) const;

    Engine& engine_;
    std::string source_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    double waitUntil_ = -1;  // game time a `wait Ns` ends at
    bool begun_ = false, done_ = false, loaded_ = false;
    int errors_ = 0;
    std::vector<Release> releases_;  // the second half of taps and clicks, due next frame
    int64_t nextTapFinger_ = -1;     // taps use negative ids, out of the way of the script's own
    std::unique_ptr<StateDump> dump_;
    DumpSink sink_;
};
