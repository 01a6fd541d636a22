/*
 * Plays text scripts through the real game in a child process and checks its exit code, its error
 * output and the JSON dumps it prints. Replay writes the script, clears the data folder and starts
 * the game; Dumps then picks the JSON lines from standard output, and Logged searches the log
 * inside one of them. The tests cover scoring with faulty lines in the script, repeatability under
 * a seed, and scripts that are refused before play.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Launcher.h"
#include "ScriptPlayer.h"
#include "platform/raster/PngFile.h"

using nlohmann::json;

namespace {
// The real binary, headless, on a fresh data folder: as CI and a developer run scripts.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("vornask-replay-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ChildRun Replay(const std::string& scene, const std::string& script, uint64_t seed = 5) {
        const auto path = dir / "play.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the child opens it.
        std::ofstream(path) << script;
        // Removed before each run, not just each test, so that several replays in one test all
        // start without saved data.
        std::filesystem::remove_all(dir / "data");
        return ChildProcess::RunGame({"--headless", "--scene", scene, "--seed", std::to_string(seed), "--data-dir",
                                      (dir / "data").string(), "--replay", path.string()});
    }
    static std::vector<json> Dumps(const ChildRun& run) {
        std::vector<json> out;
        // A dump is one whole line starting with a brace; other output is skipped. A broken line
        // makes parse throw, which fails the test.
        for (const auto& line : ChildProcess::LinesStartingWith(run.out, "{")) out.push_back(json::parse(line));
        return out;
    }
    static bool Logged(const json& dump, const std::string& level, const std::string& fragment) {
        for (const auto& l : dump["log"])
            if (l["level"] == level && l["text"].get<std::string>().find(fragment) != std::string::npos) return true;
        return false;
    }
    std::filesystem::path dir;
};

// Tiles of Bombs' field at 1280x720 (the default size), top left to bottom right, three frames
// each.
std::string BombsTaps() {
    std::string s = "press ButtonStart\nwait 5\n";
    // Four rows (0, 3, 6, 9) by nine columns (0 to 16 in twos) make 36 taps. With tiles 45 pixels
    // apart they run from 256,165 to 976,570.
    for (int row = 0; row < 12; row += 3)
        for (int col = 0; col < 18; col += 2)
            s += "tap " + std::to_string(256 + 45 * col) + " " + std::to_string(165 + 45 * row) + "\nwait 3\n";
    return s + "dump\nquit\n";
}
} // namespace

TEST_F(ReplayTest, FastTappersPlaysToItsScoresAndEveryFailingLineIsReported) {
    const ChildRun run = Replay("GameFastTappers",
                                "# both players tap\n"
                                "wait 2\n"
                                "dump\n"
                                "press ButtonStart\n"
                                "press ButtonRestart   # only on the end dialog: hidden now\n"
                                "wait 0.5s\n"
                                "dump\n"
                                "tap 100 300\n"
                                "wait 2\n"
                                "tap 1100 300\n"
                                "tap 1150 400          # the same frame: still one point\n"
                                "wait 2\n"
                                "tap 1100 300\n"
                                "jump\n"
                                "screenshot " + (dir / "shot.png").string() + "\n"
                                "screenshot /proc/no-such-folder/shot.png\n"
                                "wait 2\n"
                                "dump\n"
                                "quit\n");
    // Failing lines do not stop the script: it plays on to its quit, and the exit code tells
    // afterwards that some failed.
    EXPECT_EQ(run.exitCode, Launcher::kScriptErrorsExitCode) << run.err;
    const auto dumps = Dumps(run);
    // Asserted because the dumps are indexed below; the run output is printed to show why one is
    // missing.
    ASSERT_EQ(dumps.size(), 3u) << run.out << run.err;

    const json& before = dumps[0];
    EXPECT_EQ(before["frame"], 2);
    EXPECT_EQ(before["line"], 3);
    EXPECT_EQ(before["scene"], "GameFastTappers");
    EXPECT_EQ(before["controller"], "GameFastTappers");
    EXPECT_EQ(before["gameState"], "STARTING");
    EXPECT_EQ(before["numPlayers"], 2);
    EXPECT_EQ(before["dialogs"], json::array({"RoundStartDialog"}));
    EXPECT_TRUE(Logged(before, "error", "line 14: unknown command 'jump'"));

    const json& started = dumps[1];
    // The 0.5s wait counts as 30 frames, and the two presses before it take none: 2 + 30 = 32.
    EXPECT_EQ(started["frame"], 32);  // half a second after frame 2
    EXPECT_EQ(started["gameState"], "RUNNING");
    EXPECT_EQ(started["dialogs"], json::array());
    EXPECT_TRUE(Logged(started, "error", "line 5: press ButtonRestart: the element is hidden"));
    EXPECT_FALSE(Logged(started, "error", "jump"));  // each line goes into one dump only

    const json& after = dumps[2];
    // The tap at x 100 gives the first player 1. The taps at 1100 and 1150 share a frame and give
    // the second player one point together, and the later tap at 1100 makes it 2.
    EXPECT_EQ(after["scores"], json::array({1, 2}));
    EXPECT_EQ(after["endMessage"], nullptr);
    EXPECT_EQ(after["sounds"].size(), 3u) << after["sounds"];
    // No folder can be created under /proc, even by root, so this write fails on any Linux
    // machine.
    EXPECT_TRUE(Logged(after, "error", "line 16: the screenshot could not be written to /proc/no-such-folder/shot.png"));
    const auto shot = PngFile::Load((dir / "shot.png").string());
    ASSERT_TRUE(shot);
    // Replay passes no size, so the picture has the default one.
    EXPECT_EQ(shot->Width(), 1280);
    EXPECT_EQ(shot->Height(), 720);
}

TEST_F(ReplayTest, TheSameScriptAndSeedGiveTheSameRunAndAnotherSeedAnother) {
    const std::string script = BombsTaps();
    const ChildRun first = Replay("GameBombs", script, 5);
    const ChildRun second = Replay("GameBombs", script, 5);
    const ChildRun other = Replay("GameBombs", script, 6);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto dumps = Dumps(first);
    ASSERT_EQ(dumps.size(), 1u) << first.out;
    EXPECT_EQ(dumps[0]["scene"], "GameBombs");
    // Compares the whole standard output, so every field of the dump has to repeat, not just the
    // scores.
    EXPECT_EQ(first.out, second.out);
    // The field is random: the same taps on another one score differently.
    EXPECT_NE(dumps[0]["scores"], Dumps(other).at(0)["scores"]);
}

TEST_F(ReplayTest, AnUnreadableScriptEndsTheRunWithAnError) {
    // A script that never ends, one that blocks, one enormous line, and none at all: each is refused
    // at once with the reason (and the limit it broke), never read whole into memory.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    // One byte over the limit, and on the second line, so the expected message also proves that
    // lines are counted correctly.
    std::ofstream(dir / "long.txt") << "wait 1\n" << std::string(ScriptPlayer::kMaxLineBytes + 1, 'x') << "\n";
    struct Case {
        std::filesystem::path script;
        std::string reason;
    };
    // Nobody opens the pipe for writing, so an ordinary blocking open for reading would wait
    // forever; the kind of file has to be checked before that.
    const Case cases[] = {
        {dir / "none.txt", "no such file"},
        {"/dev/zero", "it is not a regular file"},
        {dir / "fifo.txt", "it is not a regular file"},
        {dir / "long.txt", "line 2 is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.string());
        // Calls the game directly, since Replay would write a readable script of its own.
        const ChildRun run = ChildProcess::RunGame({"--headless", "--scene", "GameFastTappers", "--data-dir",
                                                    (dir / "data").string(), "--replay", c.script.string()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot be read: " + c.reason), std::string::npos) << run.err;
        // The long line alone has 4097 bytes, so printing it would break this bound.
        EXPECT_LT(run.err.size(), 4000u);  // the long line is not echoed
    }
}
