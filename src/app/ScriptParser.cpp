/*
 * Splits a script at its newlines and turns each line into a command, an error or nothing. A line
 * loses its comment and outer spaces, is cut into words, and its lower-cased first word picks the
 * branch that checks the number of values before reading them. The helpers return false and fill
 * in the shared error text, and that text is how Parse tells a bad line from a blank one. Words
 * are views into the caller's text, so that text must outlive the parsing of the line; the
 * finished command holds copies.
 */
#include "ScriptParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace {
// '\r' is in the set so that lines ending in CRLF lose it when trimmed; '\n' is not needed, since
// Parse splits on it.
constexpr std::string_view kSpace = " \t\r\v\f";

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(kSpace);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

// A '#' at the start of the line or after a space begins a comment; one inside a word (a file
// name such as "shot#2.png") does not.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || kSpace.find(line[i - 1]) != std::string_view::npos)) return line.substr(0, i);
    return line;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (true) {
        i = s.find_first_not_of(kSpace, i);
        if (i == std::string_view::npos) break;
        size_t end = s.find_first_of(kSpace, i);
        if (end == std::string_view::npos) end = s.size();
        out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can give for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Accepts a word only when the whole of it is a number. from_chars stops at the first character it
// cannot use, so the end pointer is compared too: "12px" is refused, not read as 12.
template <class T>
std::optional<T> Number(std::string_view text) {
    T v{};
    // The empty test comes first because front() on an empty view is undefined.
    if (text.empty() || text.front() == '+') return std::nullopt;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan" as floats; neither is usable as a position or a wait.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool EndsWithPng(std::string_view path) {
    // The length test keeps the subtraction from wrapping below zero and refuses a bare ".png";
    // "a.PNG" passes.
    return path.size() > 4 && Lower(path.substr(path.size() - 4)) == ".png";
}

// Names must be lower case here, because KeyFromName lowers its input before comparing.
constexpr std::array<std::pair<Key, const char*>, 4> kKeys{{
    {Key::Back, "back"}, {Key::Screenshot, "screenshot"}, {Key::FullScreen, "fullscreen"}, {Key::Enter, "enter"}}};

// Reads "X Y" from words[first], words[first+1] into `out`; false with `error` set otherwise.
bool Position(const std::vector<std::string_view>& words, size_t first, Vector2& out, std::string& error) {
    // Both words must exist; callers check the number of values first.
    const auto x = Number<float>(words[first]), y = Number<float>(words[first + 1]);
    const auto inRange = [](std::optional<float> v) {
        return v && *v >= 0 && *v <= ScriptParser::kMaxCoordinate;
    };
    if (!inRange(x) || !inRange(y)) {
        error = "'" + std::string(words[first]) + " " + std::string(words[first + 1]) +
                "' is not a position (two numbers from 0 to " + std::to_string(static_cast<int>(ScriptParser::kMaxCoordinate)) +
                ", window pixels from the top left)";
        return false;
    }
    out = {*x, *y};
    return true;
}

bool Finger(std::string_view word, int64_t& out, std::string& error) {
    const auto id = Number<int64_t>(word);
    if (!id || *id < 0 || *id > ScriptParser::kMaxFingerId) {
        error = "'" + std::string(word) + "' is not a finger number (a whole number from 0 to " +
                std::to_string(ScriptParser::kMaxFingerId) + ")";
        return false;
    }
    out = *id;
    return true;
}

bool Wait(std::string_view word, ScriptCommand& c, std::string& error) {
    // "1.5s" drops its last letter and is read as 1.5 seconds, while "30" goes to the frame
    // branch. A lone "s" goes there too and fails as a number. A seconds value out of range, such
    // as "0s", falls through to the shared error below.
    if (word.size() > 1 && (word.back() == 's' || word.back() == 'S')) {
        const auto s = Number<float>(word.substr(0, word.size() - 1));
        if (s && *s > 0 && *s <= ScriptParser::kMaxWaitSeconds) {
            c.op = ScriptOp::WaitSeconds;
            c.seconds = *s;
            return true;
        }
    } else if (const auto n = Number<int>(word); n && *n >= 1 && *n <= ScriptParser::kMaxWaitFrames) {
        c.op = ScriptOp::WaitFrames;
        c.frames = *n;
        return true;
    }
    error = "wait needs a number of frames from 1 to " + std::to_string(ScriptParser::kMaxWaitFrames) +
            " or of seconds ending in 's' (e.g. 'wait 30' or 'wait 1.5s'), not '" + std::string(word) + "'";
    return false;
}
} // namespace

std::optional<Key> ScriptParser::KeyFromName(std::string_view name) {
    const std::string lower = Lower(name);
    for (const auto& [key, text] : kKeys)
        if (lower == text) return key;
    return std::nullopt;
}

const char* ScriptParser::KeyName(Key key) {
    for (const auto& [k, text] : kKeys)
        if (k == key) return text;
    return nullptr;
}

std::optional<ScriptCommand> ScriptParser::ParseLine(std::string_view rawLine, int lineNumber, std::string& error) {
    // Cleared on each call, since Parse reuses one string and would otherwise report an old error
    // again for a blank line.
    error.clear();
    // The comment goes before the trim, so "wait 5 # pause" leaves "wait 5" without the space
    // before the '#'.
    const std::string_view line = Trim(StripComment(rawLine));
    if (line.empty()) return std::nullopt;
    // The line is not empty here, so there is at least one word and words[0] exists.
    const std::vector<std::string_view> words = Words(line);
    const std::string name = Lower(words[0]);
    const size_t args = words.size() - 1;
    // Names and paths may hold spaces: they are the rest of the line.
    const std::string_view rest = Trim(line.substr(words[0].size()));

    ScriptCommand c;
    c.line = lineNumber;
    // Must stand on the left of each && below: the helpers index into words, and only a matching
    // count proves those entries are there.
    auto expect = [&](size_t n, const char* usage) {
        if (args == n) return true;
        error = std::string(usage) + " (" + std::to_string(args) + (args == 1 ? " value" : " values") + " given)";
        return false;
    };

    bool ok = false;
    if (name == "wait") {
        ok = expect(1, "wait takes one value: frames, or seconds ending in 's'") && Wait(words[1], c, error);
    } else if (name == "down" || name == "move" || name == "up") {
        c.op = name == "down" ? ScriptOp::Down : name == "move" ? ScriptOp::Move : ScriptOp::Up;
        // The temporary usage string lives until the end of the whole statement, so its c_str() is
        // valid while expect runs.
        ok = expect(3, (name + " needs a finger number and a position: " + name + " ID X Y").c_str()) &&
             Finger(words[1], c.finger, error) && Position(words, 2, c.at, error);
    } else if (name == "cancel") {
        if (args == 0) {
            c.op = ScriptOp::Cancel;
            ok = true;
        } else {
            c.op = ScriptOp::CancelFinger;
            ok = expect(1, "cancel takes nothing (every finger) or one finger number") && Finger(words[1], c.finger, error);
        }
    } else if (name == "mouse" || name == "click" || name == "tap") {
        c.op = name == "mouse" ? ScriptOp::Mouse : name == "click" ? ScriptOp::Click : ScriptOp::Tap;
        ok = expect(2, (name + " needs a position: " + name + " X Y").c_str()) && Position(words, 1, c.at, error);
    } else if (name == "mousedown" || name == "mouseup" || name == "dump" || name == "quit") {
        c.op = name == "mousedown" ? ScriptOp::MouseDown
             : name == "mouseup"   ? ScriptOp::MouseUp
             : name == "dump"      ? ScriptOp::Dump
                                   : ScriptOp::Quit;
        ok = expect(0, (name + " takes no values").c_str());
    } else if (name == "key") {
        c.op = ScriptOp::Key;
        ok = expect(1, "key needs one of back, screenshot, fullscreen, enter");
        if (ok) {
            const auto key = KeyFromName(words[1]);
            if (key) c.key = *key;
            else error = "unknown key '" + std::string(words[1]) + "' (back, screenshot, fullscreen or enter)";
            ok = key.has_value();
        }
    } else if (name == "press") {
        c.op = ScriptOp::Press;
        // Taken from the line rather than from words, so spaces inside a name stay as written.
        c.text = rest;
        ok = !rest.empty();
        if (!ok) error = "press needs the name of an interface element";
    } else if (name == "screenshot") {
        c.op = ScriptOp::Screenshot;
        c.text = rest;
        ok = EndsWithPng(rest);
        if (!ok) error = "screenshot needs a file name ending in .png";
    } else {
        error = "unknown command '" + std::string(words[0]) + "'";
    }
    if (!ok) return std::nullopt;
    return c;
}

ParsedScript ScriptParser::Parse(std::string_view text) {
    ParsedScript out;
    int number = 0;
    std::string error;
    size_t start = 0;
    // The <= lets the last line through when it is empty. For "dump\nquit", 9 characters long,
    // start goes 0, 5, then 10, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        // An empty result with an empty error is a blank or comment line: it is counted in the
        // numbering but leaves no entry.
        if (auto c = ParseLine(text.substr(start, end - start), number, error)) out.commands.push_back(std::move(*c));
        else if (!error.empty()) out.errors.push_back({number, error});
        start = end + 1;
    }
    return out;
}
