/*
 * Checks CommandLine::Parse on argument lists alone, without starting an engine. One test follows
 * accepted values into the options; the other runs a table of faulty lists and looks for a telling
 * fragment in each error message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

TEST(CommandLine, AcceptsEveryFlag) {
    // Mixes both ways of giving a value, as the next argument and after "=". The seed is the
    // largest 64-bit number, and the capital .PNG shows that the check of the ending ignores case.
    const CommandLine cl = CommandLine::Parse({"--headless", "--scene", "GameBombs", "--frames=5", "--screenshot",
                                               "out/a.PNG", "--seed", "18446744073709551615", "--data-dir", "/tmp/d",
                                               "--size", "800x600", "--replay", "play.txt", "--record=rec.txt",
                                               "--monkey", "300", "--config-url", "http://127.0.0.1:8/c.txt",
                                               "--no-adverts"});
    ASSERT_TRUE(cl.ok()) << cl.error();
    const LaunchOptions& o = cl.options();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "GameBombs");
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.screenshotPath, "out/a.PNG");
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.replayPath, "play.txt");
    EXPECT_EQ(o.recordPath, "rec.txt");
    EXPECT_EQ(o.monkeyFrames, 300);
    EXPECT_EQ(o.configUrl, "http://127.0.0.1:8/c.txt");
    EXPECT_TRUE(o.noAdverts);
    // Parsing nothing gives false here, so the true above can only come from the flag.
    EXPECT_FALSE(CommandLine::Parse({}).options().noAdverts);
    EXPECT_FALSE(o.listScenes);
    EXPECT_TRUE(CommandLine::Parse({"--list-scenes"}).options().listScenes);

    // This flag takes two arguments, the frame number and the file name. Frame 60 lies within the
    // 90 frames of the run, and leaving out --headless makes it a windowed one.
    const CommandLine win = CommandLine::Parse({"--frames", "90", "--screenshot-after-frames", "60", "w.png"});
    ASSERT_TRUE(win.ok()) << win.error();
    EXPECT_FALSE(win.options().headless);
    EXPECT_TRUE(win.options().scene.empty());  // the launcher picks the default
    EXPECT_EQ(win.options().screenshotAfterFrames, 60);
    EXPECT_EQ(win.options().screenshotAfterPath, "w.png");

    // Order decides: an unknown option ahead of --help fails the parse, while one behind it does
    // not keep help from being set.
    EXPECT_FALSE(CommandLine::Parse({"--bogus", "--help"}).ok());
    EXPECT_TRUE(CommandLine::Parse({"--help", "--bogus"}).options().help);
}

TEST(CommandLine, RejectsBadInputWithAMessageNamingTheProblem) {
    // inMessage is only a fragment, so the wording around it can change freely. It must not be
    // empty, since an empty string is found in every message.
    struct Case {
        std::vector<std::string> args;
        std::string inMessage;
    };
    // Several rows sit just past a limit. The seed ending in 616 is one more than the largest
    // accepted in the test above, 99999999999 does not fit a 32-bit int, and 4000x2200 exceeds
    // 3840x2160 on both sides. A screenshot after frame 11 cannot happen in a run of 10. The last
    // two of the three replay and record pairs spell one file differently, so comparing the plain
    // strings would miss them.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "not '-3'"},
        {{"--frames", "12abc"}, "not '12abc'"},
        {{"--frames", "99999999999"}, "--frames needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "not '10x10'"},
        {{"--size", "800x600x2"}, "--size"},
        {{"--headless", "--screenshot", "shot.jpg"}, "ending in .png"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--frames", "2", "--frames", "3"}, "--frames is given twice"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot", "a.png"}, "--screenshot is for --headless runs"},
        {{"--headless", "--screenshot-after-frames", "3", "a.png"}, "is for windowed runs"},
        {{"--screenshot-after-frames", "3"}, "needs a file name after the number"},
        {{"--frames", "10", "--screenshot-after-frames", "11", "a.png"}, "after the last frame"},
        {{"--monkey", "0"}, "--monkey needs a number of frames"},
        {{"--monkey", "many"}, "not 'many'"},
        {{"--replay="}, "--replay needs a file name"},
        {{"--record"}, "--record needs a value"},
        {{"--list-scenes=yes"}, "--list-scenes takes no value"},
        {{"--config-url="}, "--config-url needs an http or https address"},
        {{"--no-adverts=1"}, "--no-adverts takes no value"},
        {{"--replay", "a.txt", "--record", "a.txt"}, "name the same file"},
        {{"--replay", "./a.txt", "--record", "a.txt"}, "name the same file"},
        {{"--replay", "a.txt", "--record", "sub/../a.txt"}, "name the same file"},
        {{"--size", "8192x8192"}, "the largest is 3840x2160"},
        {{"--size", "4000x2200"}, "the largest is 3840x2160"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        // All rows share the same checks, so the joined arguments are what tells which row failed.
        SCOPED_TRACE(joined);
        const CommandLine cl = CommandLine::Parse(c.args);
        // EXPECT rather than ASSERT, so one failing row does not hide the results of those after
        // it.
        EXPECT_FALSE(cl.ok());
        EXPECT_NE(cl.error().find(c.inMessage), std::string::npos) << cl.error();
    }
}
