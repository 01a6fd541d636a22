/*
 * Holds the script parser and the formatter to one syntax. Lines that must be accepted go through
 * ParseLine one at a time, are compared with commands built by the helpers, then written out by
 * the formatter and parsed again. Lines that must be refused are joined into a single script for
 * Parse, where a line's place in the table decides the line number its error must carry.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptFormatter.h"
#include "ScriptParser.h"

namespace {
ScriptCommand Make(ScriptOp op) {
    ScriptCommand c;
    c.op = op;
    // Has to match the line number given to ParseLine in the round trip, because parsed commands
    // are compared with the ones built here.
    c.line = 7;
    return c;
}
ScriptCommand At(ScriptOp op, float x, float y, int64_t finger = 0) {
    ScriptCommand c = Make(op);
    c.at = {x, y};
    c.finger = finger;
    return c;
}
} // namespace

TEST(ScriptParser, ReadsEveryCommandAndWritesItBackTheSame) {
    struct Case {
        const char* line;
        ScriptCommand expected;
    };
    ScriptCommand wait = Make(ScriptOp::WaitFrames), waitS = Make(ScriptOp::WaitSeconds);
    wait.frames = 30;
    waitS.seconds = 1.5f;
    // keyFull is copied before key gets its value, so it starts with just the op and line filled
    // in.
    ScriptCommand cancelOne = Make(ScriptOp::CancelFinger), key = Make(ScriptOp::Key), keyFull = key;
    cancelOne.finger = 4;
    key.key = Key::Back;
    keyFull.key = Key::FullScreen;
    ScriptCommand press = Make(ScriptOp::Press), shot = Make(ScriptOp::Screenshot);
    press.text = "Button With Spaces";
    // The # inside this path must stay part of the name, while the # that follows blanks in the
    // press row starts a comment and is dropped.
    shot.text = "out/shot#1.png";
    const Case cases[] = {
        {"wait 30", wait},
        {"  WAIT 1.5s   # seconds", waitS},
        {"down 0 10 20", At(ScriptOp::Down, 10, 20, 0)},
        {"move 3 10.25 0", At(ScriptOp::Move, 10.25f, 0, 3)},
        {"up 999999 1279 719", At(ScriptOp::Up, 1279, 719, 999999)},
        {"cancel", Make(ScriptOp::Cancel)},
        {"cancel 4", cancelOne},
        {"mouse 5 6", At(ScriptOp::Mouse, 5, 6)},
        {"mousedown", Make(ScriptOp::MouseDown)},
        {"mouseup\r", Make(ScriptOp::MouseUp)},
        {"click 1 2", At(ScriptOp::Click, 1, 2)},
        {"tap 640 360", At(ScriptOp::Tap, 640, 360)},
        {"key back", key},
        {"key FullScreen", keyFull},
        {"press Button With Spaces  # a comment", press},
        {"screenshot out/shot#1.png", shot},
        {"dump", Make(ScriptOp::Dump)},
        {"quit", Make(ScriptOp::Quit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto parsed = ScriptParser::ParseLine(c.line, 7, error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(*parsed, c.expected);
        // What the recorder writes reads back as the same command.
        const std::string written = ScriptFormatter::Line(*parsed);
        // The result is compared with the expected command and not with the first text, since
        // blanks and comments need not survive the trip.
        const auto again = ScriptParser::ParseLine(written, 7, error);
        ASSERT_TRUE(again) << written << ": " << error;
        EXPECT_EQ(*again, c.expected) << written;
    }
}

TEST(ScriptParser, BadLinesAreReportedWithTheirNumberAndTheRestIsKept) {
    struct Case {
        const char* line;
        const char* inMessage;
    };
    // A bare number counts whole frames, so "wait 1.5" is refused although "wait 1.5s" is valid.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait takes one value"},
        {"wait 0", "not '0'"},
        {"wait -2", "not '-2'"},
        {"wait 1.5", "not '1.5'"},
        {"wait 0s", "not '0s'"},
        {"wait s", "not 's'"},
        {"wait 99999999999", "wait needs"},
        {"down 1 10", "down needs a finger number and a position"},
        {"down x 10 10", "'x' is not a finger number"},
        {"down -1 10 10", "'-1' is not a finger number"},
        {"move 1 nan 3", "is not a position"},
        {"tap 10 -5", "is not a position"},
        {"tap 1e9 5", "is not a position"},
        {"click 10", "click needs a position"},
        {"cancel 1 2", "cancel takes nothing"},
        {"mousedown 3", "mousedown takes no values"},
        {"key space", "unknown key 'space'"},
        {"press", "press needs the name"},
        {"screenshot shot.jpg", "ending in .png"},
        {"dump now", "dump takes no values"},
    };
    std::string script = "# a script\n\ndump\n";
    for (const Case& c : cases) script += std::string(c.line) + "\n";
    script += "quit";  // the last line has no line break
    const ParsedScript parsed = ScriptParser::Parse(script);

    // Errors are matched to cases by index, so one missing or extra entry would shift the rest;
    // the test stops here instead.
    ASSERT_EQ(parsed.errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(parsed.errors[i].line, static_cast<int>(i) + 4);
        EXPECT_NE(parsed.errors[i].message.find(cases[i].inMessage), std::string::npos) << parsed.errors[i].message;
    }
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].op, ScriptOp::Dump);
    EXPECT_EQ(parsed.commands[0].line, 3);
    EXPECT_EQ(parsed.commands[1].op, ScriptOp::Quit);
    EXPECT_EQ(parsed.commands[1].line, static_cast<int>(std::size(cases)) + 4);
}
