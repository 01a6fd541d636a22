/*
 * Turns one command into one line of text by switching on its op. Key names come from the parser's
 * own table, so writing and reading share one spelling. What has no script form becomes a '#'
 * line, which the parser skips as a comment.
 */
#include "ScriptFormatter.h"

#include <charconv>

#include "ScriptParser.h"

std::string ScriptFormatter::Number(float value) {
    char buf[32];
    // With no format or precision given, to_chars picks the shortest digits that round-trip and
    // ignores the locale. Large values may take an exponent: 100000 gives "1e+05", which
    // from_chars reads back.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string ScriptFormatter::Line(const ScriptCommand& c) {
    const auto at = [&c] { return Number(c.at.x) + " " + Number(c.at.y); };
    const auto finger = [&c](const char* word) { return std::string(word) + " " + std::to_string(c.finger); };
    switch (c.op) {
    case ScriptOp::WaitFrames: return "wait " + std::to_string(c.frames);
    case ScriptOp::WaitSeconds: return "wait " + Number(c.seconds) + "s";
    case ScriptOp::Down: return finger("down") + " " + at();
    case ScriptOp::Move: return finger("move") + " " + at();
    case ScriptOp::Up: return finger("up") + " " + at();
    case ScriptOp::Cancel: return "cancel";
    case ScriptOp::CancelFinger: return finger("cancel");
    case ScriptOp::Mouse: return "mouse " + at();
    case ScriptOp::MouseDown: return "mousedown";
    case ScriptOp::MouseUp: return "mouseup";
    case ScriptOp::Click: return "click " + at();
    case ScriptOp::Tap: return "tap " + at();
    case ScriptOp::Key: {
        const char* name = ScriptParser::KeyName(c.key);
        return name ? std::string("key ") + name : "# a key scripts cannot press";
    }
    case ScriptOp::Press: return "press " + c.text;
    case ScriptOp::Screenshot: return "screenshot " + c.text;
    case ScriptOp::Dump: return "dump";
    case ScriptOp::Quit: return "quit";
    }
    return "# ?";
}
