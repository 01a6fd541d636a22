/*
 * Turns the argument list into LaunchOptions, or into the message of the first mistake found.
 * Parse walks the arguments once, splits each into flag and value, and hands the pair to
 * ParseFlag, which checks the value and stores it; CheckCombination then looks for options that do
 * not go together. Errors go through Fail and end the walk, so options read before the mistake may
 * already be stored.
 */
#include "CommandLine.h"

#include <filesystem>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {
// Reads the whole of text as a decimal number from min to max, both included. A sign is refused up
// front, from_chars reports overflow through ec, and p must reach the end: "12x" stops at the x
// and gives nullopt, as does "0" when min is 1.
template <class T>
std::optional<T> Number(std::string_view text, T min, T max) {
    T v{};
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < min || v > max) return std::nullopt;
    return v;
}

// The ending is compared in lower case, so shot.PNG passes. At least one character must come
// before it: a bare .png has size 4 and is refused.
bool EndsWithPng(std::string_view path) {
    if (path.size() <= 4) return false;
    std::string ext(path.substr(path.size() - 4));
    // tolower is undefined for negative values, which a plain char from a non-ASCII name can be;
    // hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

// Flags that take a value, and those that take none.
bool TakesValue(std::string_view flag) {
    return flag == "--scene" || flag == "--frames" || flag == "--screenshot" || flag == "--seed" ||
           flag == "--data-dir" || flag == "--size" || flag == "--screenshot-after-frames" || flag == "--replay" ||
           flag == "--record" || flag == "--monkey" || flag == "--config-url";
}

bool IsSwitch(std::string_view flag) {
    return flag == "--headless" || flag == "--list-scenes" || flag == "--no-adverts";
}
} // namespace

// Keeps the first message, so a later failure cannot hide the original cause. The false it returns
// lets a check report and leave in one statement.
bool CommandLine::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size() && cl.ok(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            cl.options_.help = true;
            continue;
        }
        if (arg == "--version") {
            cl.options_.version = true;
            continue;
        }
        // substr clamps to the length, so an empty or one-letter argument is refused here rather
        // than throwing.
        if (arg.substr(0, 2) != "--") {
            cl.Fail("unexpected argument '" + std::string(arg) + "'");
            break;
        }
        std::string_view flag = arg, value;
        bool hasValue = false;
        // Splits at the first '=' only, so a value may hold more of them: --data-dir=a=b gives the
        // value a=b.
        if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
            flag = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (!IsSwitch(flag) && !TakesValue(flag)) {
            cl.Fail("unknown option '" + std::string(flag) + "'");
            break;
        }
        // Flags are compared without their values, so --seed=1 followed by --seed 2 is a repeat.
        // --help and --version are handled above and may be repeated.
        if (std::find(cl.seen_.begin(), cl.seen_.end(), flag) != cl.seen_.end()) {
            cl.Fail(std::string(flag) + " is given twice");
            break;
        }
        cl.seen_.emplace_back(flag);
        // hasValue is already true for --scene=, whose empty value ParseFlag refuses. Otherwise
        // the next argument is consumed, and ++i keeps the loop from reading it again as an
        // option.
        if (!hasValue && TakesValue(flag)) {
            if (i + 1 >= args.size()) {
                cl.Fail(std::string(flag) + " needs a value");
                break;
            }
            value = args[++i];
            hasValue = true;
        }
        cl.ParseFlag(flag, value, hasValue, args, i);
    }
    // Runs after all the arguments are read, so the order of the options does not matter.
    if (cl.ok() && !cl.options_.help && !cl.options_.version) cl.CheckCombination();
    return cl;
}

// Expects a flag that Parse has already recognised. i is a reference because
// --screenshot-after-frames consumes one more argument, which the loop in Parse must then step
// over.
bool CommandLine::ParseFlag(std::string_view flag, std::string_view value, bool hasValue,
                            const std::vector<std::string>& args, size_t& i) {
    LaunchOptions& o = options_;
    const std::string shown = "'" + std::string(value) + "'";
    if (IsSwitch(flag)) {
        // hasValue decides, not an empty value, so --headless= is refused as well.
        if (hasValue) return Fail(std::string(flag) + " takes no value");
        (flag == "--headless" ? o.headless : flag == "--list-scenes" ? o.listScenes : o.noAdverts) = true;
    } else if (flag == "--scene") {
        if (value.empty()) return Fail("--scene needs a scene name");
        o.scene = value;
    } else if (flag == "--frames") {
        auto n = Number<int>(value, 1, kMaxFrames);
        if (!n) return Fail("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " + shown);
        o.frames = *n;
    } else if (flag == "--screenshot") {
        if (!EndsWithPng(value)) return Fail("--screenshot needs a file name ending in .png, not " + shown);
        o.screenshotPath = value;
    } else if (flag == "--screenshot-after-frames") {
        auto n = Number<int>(value, 1, kMaxFrames);
        if (!n) return Fail("--screenshot-after-frames needs a frame number from 1 to " + std::to_string(kMaxFrames) +
                            ", not " + shown);
        // i stands on the last argument used, whichever way the number was given. For
        // --screenshot-after-frames 30 a.png it is on 30, and ++i takes a.png.
        if (i + 1 >= args.size()) return Fail("--screenshot-after-frames N needs a file name after the number");
        const std::string& file = args[++i];
        if (!EndsWithPng(file)) return Fail("--screenshot-after-frames needs a file name ending in .png, not '" + file + "'");
        o.screenshotAfterFrames = *n;
        o.screenshotAfterPath = file;
    } else if (flag == "--seed") {
        auto n = Number<uint64_t>(value, 0, UINT64_MAX);
        if (!n) return Fail("--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " + shown);
        o.seed = *n;
    } else if (flag == "--config-url") {
        if (value.empty()) return Fail("--config-url needs an http or https address");
        o.configUrl = std::string(value);
    } else if (flag == "--data-dir") {
        if (value.empty()) return Fail("--data-dir needs a folder");
        o.dataDir = std::string(value);
    } else if (flag == "--replay" || flag == "--record") {
        if (value.empty()) return Fail(std::string(flag) + " needs a file name");
        (flag == "--replay" ? o.replayPath : o.recordPath) = value;
    } else if (flag == "--monkey") {
        auto n = Number<int>(value, 1, kMaxFrames);
        if (!n) return Fail("--monkey needs a number of frames from 1 to " + std::to_string(kMaxFrames) + ", not " + shown);
        o.monkeyFrames = *n;
    } else if (flag == "--size") {
        // 1280x720 splits at index 4 into 1280 and 720. Without an x both sides stay empty; a
        // second x ends up in the height, where Number refuses it.
        const size_t x = value.find('x');
        std::optional<int> w, h;
        if (x != std::string_view::npos) {
            w = Number<int>(value.substr(0, x), kMinSide, kMaxSide);
            h = Number<int>(value.substr(x + 1), kMinSide, kMaxSide);
        }
        if (!w || !h)
            return Fail("--size needs WIDTHxHEIGHT with each side from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + " (e.g. 1280x720), not " + shown);
        // Each side can be in range while the area is too large. Widening before the
        // multiplication keeps the product out of int arithmetic.
        if (static_cast<int64_t>(*w) * *h > kMaxPixels)
            return Fail("--size " + std::string(value) + " is more than the renderer can draw at a playable rate; the "
                        "largest is " + std::to_string(kMaxPixelsWidth) + "x" + std::to_string(kMaxPixelsHeight) +
                        " (" + std::to_string(kMaxPixels) + " pixels)");
        o.width = *w;
        o.height = *h;
    }
    return true;
}

// An option that was not given has an empty path and matches nothing.
bool CommandLine::SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    namespace fs = std::filesystem;
    // The error_code overloads report file system failures here instead of throwing.
    std::error_code ec;
    // Two spellings of one file (./play.txt and play.txt, a link): the same device and inode when
    // both exist, else the same path once resolved.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    // Reached when at least one of the files does not exist. weakly_canonical resolves the part of
    // the path that exists and tidies the rest, so ./new.txt and new.txt compare equal.
    const fs::path ra = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path rb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return ra == rb;
}

bool CommandLine::CheckCombination() {
    const LaunchOptions& o = options_;
    if (o.headless && o.screenshotAfterFrames > 0)
        return Fail("--screenshot-after-frames is for windowed runs; with --headless use --screenshot FILE.png");
    if (!o.headless && !o.screenshotPath.empty())
        return Fail("--screenshot is for --headless runs; with a window use --screenshot-after-frames N FILE.png");
    if (!o.replayPath.empty() && SameFile(o.replayPath, o.recordPath))
        return Fail("--replay and --record name the same file; the recording would overwrite the script");
    // With --frames 100, frame 100 passes and 101 fails. A frames value of 0 sets no limit here,
    // since ParseFlag accepts nothing below 1.
    if (o.frames > 0 && o.screenshotAfterFrames > o.frames)
        return Fail("--screenshot-after-frames " + std::to_string(o.screenshotAfterFrames) +
                    " is after the last frame (--frames " + std::to_string(o.frames) + ")");
    return true;
}

// The headless frame count comes from its constant and follows it; the other defaults are plain
// text and must be changed by hand.
std::string CommandLine::Usage(std::string_view program) {
    std::string p(program);
    return "Usage: " + p + " [options]\n"
           "  --scene NAME        the scene to start in (default: StartScreen, or EngineCheck\n"
           "                      while the program has no start screen)\n"
           "  --headless          run with no display, rendering into memory\n"
           "  --frames N          run N frames, then exit (headless default: " +
           std::to_string(LaunchOptions::kDefaultHeadlessFrames) + ")\n"
           "  --screenshot FILE.png\n"
           "                      headless: write the last frame as PNG\n"
           "  --screenshot-after-frames N FILE.png\n"
           "                      windowed: write frame N as PNG\n"
           "  --seed N            seed of the random generator (also VORNASK_SEED)\n"
           "  --data-dir DIR      folder for settings and saves\n"
           "  --size WxH          window or headless image size in pixels (default 1280x720)\n"
           "  --replay FILE       play the input script FILE (see docs/script-format.md); headless\n"
           "                      runs end with the script\n"
           "  --record FILE       write the input of this run to FILE as such a script\n"
           "  --monkey N          N frames of random touches and control presses, then exit\n"
           "  --config-url URL    address of the remote configuration (overrides the deployment's)\n"
           "  --no-adverts        show no adverts in this run\n"
           "  --list-scenes       print the names of the scenes, one a line\n"
           "  --version           print the version\n"
           "  --help              show this text\n";
}
