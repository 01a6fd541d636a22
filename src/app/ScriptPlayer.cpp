/*
 * Plays a script into the engine's input, one stretch of commands at a time. Loading resets the
 * state and stores the parsed commands; Begin, or the first EndFrame, starts them, and Run
 * executes until a wait, a quit or the end. Each later EndFrame first sends the releases owed by
 * clicks, taps and presses, then checks the wait and carries on with Run. A command that fails is
 * logged and counted, and the script goes on.
 */
#include "ScriptPlayer.h"

#include <fstream>

#include <cstdio>

#include "InterfaceElements.h"
#include "ScriptParser.h"
#include "StateDump.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/raster/PngFile.h"
#include "platform/system/Files.h"

namespace {
// A float clock that ran 1.5 s in 90 steps of 1/60 can sit just below 1.5.
constexpr double kTimeSlack = 1e-4;
}

ScriptPlayer::ScriptPlayer(Engine& engine) : engine_(engine) {
    releases_.reserve(16);
    // Flushed after each line, so a program reading stdout through a pipe gets a dump while the
    // run is still going.
    sink_ = [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
}

ScriptPlayer::~ScriptPlayer() = default;

std::optional<std::string> ScriptPlayer::ReadScript(const std::filesystem::path& path) {
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        Log::Error("Script " + path.string() + " cannot be read: " + why + "; nothing is played");
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return refuse("no such file");
    if (auto why = Files::WhyNotReadable(path, kMaxScriptBytes)) return refuse(*why);
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("it cannot be opened");
    // Line by line, so that neither a file that never ends nor one enormous line is taken in whole.
    std::string text;
    size_t lineLength = 0;
    int lineNumber = 1;
    std::streambuf* buf = in.rdbuf();
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        // Tested before the character is added, so a file of exactly kMaxScriptBytes passes and
        // one more byte is refused. Newlines count towards this total but not towards the line
        // length.
        if (text.size() >= kMaxScriptBytes)
            return refuse("it is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
        if (c == '\n') {
            lineLength = 0;
            ++lineNumber;
        } else if (++lineLength > kMaxLineBytes) {
            return refuse("line " + std::to_string(lineNumber) + " is longer than " + std::to_string(kMaxLineBytes) +
                          " bytes");
        }
        text += static_cast<char>(c);
    }
    return text;
}

bool ScriptPlayer::LoadFile(const std::filesystem::path& path) {
    const auto text = ReadScript(path);
    if (!text) {
        // Marks the player as finished, so Run executes nothing, even from a script loaded
        // earlier.
        done_ = true;
        return false;
    }
    Load(*text, path.string());
    return true;
}

void ScriptPlayer::Load(std::string_view text, std::string sourceName) {
    ParsedScript parsed = ScriptParser::Parse(text);
    Reset(std::move(sourceName));  // first, so the first dump shows the bad lines
    for (const ScriptError& e : parsed.errors)
        Log::Error("Script " + source_ + " line " + std::to_string(e.line) + ": " + e.message + "; line skipped");
    // Set after Reset, which zeroes the count; failures while playing are added to it by Fail.
    errors_ = static_cast<int>(parsed.errors.size());
    Start(std::move(parsed.commands));
}

void ScriptPlayer::Load(std::vector<ScriptCommand> commands, std::string sourceName) {
    Reset(std::move(sourceName));
    Start(std::move(commands));
}

void ScriptPlayer::Reset(std::string sourceName) {
    source_ = std::move(sourceName);
    commands_.clear();
    next_ = 0;
    waitFrames_ = 0;
    // A negative value means no timed wait. Zero could not serve, as it is a valid clock time.
    waitUntil_ = -1;
    begun_ = done_ = false;
    errors_ = 0;
    dump_ = std::make_unique<StateDump>(engine_);
}

void ScriptPlayer::Start(std::vector<ScriptCommand> commands) {
    commands_ = std::move(commands);
    loaded_ = true;
    Log::Info("Script " + source_ + ": " + std::to_string(commands_.size()) + " commands");
}

// Flips y between the script's top edge and the engine's bottom edge: in a window 720 high, y 100
// becomes 620. The height is read when the command runs, so a resize during the script is taken
// into account.
Vector2 ScriptPlayer::ToScreen(Vector2 p) const { return {p.x, engine_.screenSize().y - p.y}; }

void ScriptPlayer::Begin() {
    // Makes a second call harmless to the script's position: only the first one after a load runs
    // commands.
    if (begun_ || !loaded_) return;
    begun_ = true;
    Run();
}

void ScriptPlayer::EndFrame() {
    if (!loaded_) return;
    // A script counts frames and brings its input itself: a window never sleeps while it plays.
    if (!done_ || !releases_.empty()) engine_.RequestFrame();
    // The first stretch ends this frame's work here, so the releases it queued wait for the next
    // EndFrame and the press lasts across a frame.
    if (!begun_) {
        Begin();
        return;
    }
    Input& in = engine_.input();
    // Releases go out before any wait is checked, so a click followed by a long wait is not held
    // down for the length of it.
    for (const Release& r : releases_) {
        if (r.mouse) in.MouseButton(false);
        else in.FingerUp(r.finger, r.at);
    }
    releases_.clear();
    // A script whose last command was a click gets here with its release just sent, and only now
    // may the program quit.
    if (done_) {
        if (quitWhenDone) Display::Current().Quit();
        return;
    }
    // After "wait 3" the next three calls count 2, 1, 0; the first two return and the third goes
    // on to the following command.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    if (waitUntil_ >= 0) {
        // With a deadline of 1.5, a clock at 1.49995 is accepted, because adding the slack of
        // 0.0001 takes it past.
        if (static_cast<double>(engine_.time().time) + kTimeSlack < waitUntil_) return;
        waitUntil_ = -1;
    }
    Run();
}

// Commands with no wait between them run in this one call, so a down and a move written on
// neighbouring lines reach the input in the same frame. Execute ends the loop by setting
// waitFrames_, waitUntil_ or done_.
void ScriptPlayer::Run() {
    while (!done_ && next_ < commands_.size() && waitFrames_ == 0 && waitUntil_ < 0) Execute(commands_[next_++]);
    // A wait at the end of the script must run out before it counts as finished, so a last "wait
    // 30" keeps the program going for those frames. After a quit command done_ is already set and
    // this part is skipped.
    if (!done_ && next_ >= commands_.size() && waitFrames_ == 0 && waitUntil_ < 0) {
        done_ = true;
        Log::Info("Script " + source_ + " finished" + (errors_ ? " with " + std::to_string(errors_) + " errors" : ""));
        // What a tap or click still has to release goes out first.
        if (quitWhenDone && releases_.empty()) Display::Current().Quit();
    }
}

void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& message) {
    ++errors_;
    Log::Error("Script " + source_ + " line " + std::to_string(c.line) + ": " + message);
}

void ScriptPlayer::Execute(const ScriptCommand& c) {
    Input& in = engine_.input();
    switch (c.op) {
    case ScriptOp::WaitFrames: waitFrames_ = c.frames; break;
    // The deadline is fixed from the clock as it stands now, and EndFrame compares later times
    // with it.
    case ScriptOp::WaitSeconds: waitUntil_ = static_cast<double>(engine_.time().time) + c.seconds; break;
    case ScriptOp::Down: in.FingerDown(c.finger, ToScreen(c.at)); break;
    case ScriptOp::Move: in.FingerMove(c.finger, ToScreen(c.at)); break;
    case ScriptOp::Up: in.FingerUp(c.finger, ToScreen(c.at)); break;
    case ScriptOp::Cancel: in.CancelAll(); break;
    case ScriptOp::CancelFinger: in.FingerCancel(c.finger); break;
    case ScriptOp::Mouse: in.MouseMove(ToScreen(c.at)); break;
    case ScriptOp::MouseDown: in.MouseButton(true); break;
    case ScriptOp::MouseUp: in.MouseButton(false); break;
    case ScriptOp::Click:
        in.MouseMove(ToScreen(c.at));
        in.MouseButton(true);
        // The release is only queued: sent now, the button would go down and up within one frame.
        releases_.push_back({true, 0, {}});
        break;
    case ScriptOp::Tap: {
        // Each tap takes an id of its own, so two taps with no wait between them are two fingers
        // down at once, each with its own release.
        const int64_t finger = nextTapFinger_--;
        in.FingerDown(finger, ToScreen(c.at));
        releases_.push_back({false, finger, ToScreen(c.at)});
        break;
    }
    case ScriptOp::Key: in.KeyDown(c.key); break;
    case ScriptOp::Press: Press(c); break;
    case ScriptOp::Screenshot: Screenshot(c); break;
    case ScriptOp::Dump: sink_(dump_->Take(c.line)); break;
    case ScriptOp::Quit:
        Log::Info("Script " + source_ + " line " + std::to_string(c.line) + ": quit");
        // Stops the loop in Run, so commands after the quit are not executed.
        done_ = true;
        Display::Current().Quit();
        break;
    }
}

// Finds the element when the command runs, not at load, so a name may belong to a scene the script
// itself opened. Failed lookups send no input; the two warnings below do not stop the click or
// count as errors.
void ScriptPlayer::Press(const ScriptCommand& c) {
    Scene* scene = engine_.activeScene();
    if (!scene) return Fail(c, "press " + c.text + ": no scene is active");
    Object* element = nullptr;
    switch (InterfaceElements::FindShown(*scene, c.text, element)) {
    case InterfaceElements::Lookup::Missing:
        return Fail(c, "press " + c.text + ": scene " + scene->name() + " has no element of that name");
    case InterfaceElements::Lookup::Hidden:
        return Fail(c, "press " + c.text + ": the element is hidden in scene " + scene->name());
    case InterfaceElements::Lookup::NotAnElement:
        return Fail(c, "press " + c.text + ": the object is not an interface element in scene " + scene->name());
    case InterfaceElements::Lookup::Found: break;
    }
    if (engine_.isLoading())
        Log::Warning("Script " + source_ + " line " + std::to_string(c.line) + ": press " + c.text +
                     ": a scene is loading; the click lands in the next scene if it takes over first");
    const Vector2 centre = InterfaceElements::Centre(*scene, *element);
    if (Object* cover = InterfaceElements::CoveringObject(*scene, *element, centre))
        Log::Warning("Script " + source_ + " line " + std::to_string(c.line) + ": press " + c.text +
                     ": its centre is covered by " + InterfaceElements::PathOf(*cover) + ", which gets the click");
    Input& in = engine_.input();
    in.MouseMove(centre);
    in.MouseButton(true);
    // EndFrame lifts the button at wherever the pointer then is, since a mouse release carries no
    // position.
    releases_.push_back({true, 0, {}});
}

void ScriptPlayer::Screenshot(const ScriptCommand& c) {
    const std::string path = c.text;
    const std::string where = "Script " + source_ + " line " + std::to_string(c.line);
    // The lambda holds copies of both strings, so it needs neither the command nor the player when
    // the picture arrives.
    Display::Current().RequestCapture([path, where](const Bitmap& shot) {
        if (!shot.Empty() && PngFile::Save(shot, path)) Log::Info("Screenshot saved to " + path);
        else Log::Error(where + ": the screenshot could not be written to " + path);
    });
}
