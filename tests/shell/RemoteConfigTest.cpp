/*
 * Fetches the remote configuration from a local HTTP server and checks which links it replaces and
 * what happens when the reply is damaged, late, too large or absent. Serve writes the files to a
 * folder of their own and starts the server on it. A test then points config.url at one of them
 * and loads the start screen, which begins the fetch, and StepUntilLoaded runs frames until it has
 * ended. ConfigLoader and WebLinks hold static state, so tests with several cases reset both
 * before each one.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LocalServer.h"
#include "ShellTestSupport.h"
#include "platform/system/DeploymentSettings.h"
#include "shell/ConfigLoader.h"
#include "shell/GUIStartScreen.h"
#include "shell/WebLinks.h"

namespace {
using RemoteConfig = ShellTest;
using Clock = std::chrono::steady_clock;

// The server runs as long as this object lives, so a test must hold on to it until its last fetch.
struct Served {
    std::filesystem::path folder;
    std::unique_ptr<LocalServer> server;
};

Served Serve(const std::map<std::string, std::string>& files) {
    Served s;
    // The process id separates test programs running side by side, and the clock count separates
    // calls within one program.
    s.folder = std::filesystem::temp_directory_path() /
               ("vornask-config-" + std::to_string(::getpid()) + "-" +
                std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(s.folder);
    // Binary mode writes the line ends unchanged. Each stream is a temporary that closes at the
    // end of its statement, so the files are complete before the server starts.
    for (const auto& [name, text] : files) std::ofstream(s.folder / name, std::ios::binary) << text;
    s.server = std::make_unique<LocalServer>("http_server.py", std::vector<std::string>{s.folder.string()});
    return s;
}

// Steps the start screen until the fetch has ended (at most 8 s of wall time); the longest frame.
Clock::duration StepUntilLoaded(SceneHarness& h) {
    Clock::duration longest{};
    const auto until = Clock::now() + std::chrono::seconds(8);
    // hasLoaded also becomes true when a fetch fails, so it means ended and not succeeded. Callers
    // assert it to tell a finished fetch from this loop running out of time.
    while (!ConfigLoader::hasLoaded && Clock::now() < until) {
        const auto t0 = Clock::now();
        h.Step();
        // Only the frame is timed; the pause below is left out.
        longest = std::max(longest, Clock::now() - t0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return longest;
}

const char* kGood =
    "# config\nFEEDBACK_EMAIL = \"fb@remote.example.org\"\nWEBSITE = \"https://remote.example.org/\"\n"
    "ANDROID_MORE_GAMES = \"https://remote.example.org/a\"\nIOS_MORE_GAMES = \"https://remote.example.org/i\"\n"
    "ANDROID_MORE_GAMES_WEB = \"https://remote.example.org/w\"\n";
} // namespace

TEST_F(RemoteConfig, TheFileReplacesLinksKeyByKeyAndDamagedValuesKeepTheBuiltInOnes) {
    struct Case {
        const char* name;
        std::string text;
        std::string website, moreGamesWeb, iosMoreGames;
        std::string error;  // the logged reason, if any
    };
    // Copies, because the static links are overwritten by every case.
    const std::string bWeb = WebLinks::WEBSITE, bMore = WebLinks::ANDROID_MORE_GAMES_WEB, bIos = WebLinks::IOS_MORE_GAMES;
    // Each damaged file still holds one good key, which must be taken although the other fails. In
    // unterminated.txt, for example, WEBSITE has no closing quote and keeps its built-in value,
    // while IOS_MORE_GAMES comes from the file.
    const std::vector<Case> cases{
        {"good.txt", kGood, "https://remote.example.org/", "https://remote.example.org/w", "https://remote.example.org/i", ""},
        {"missing.txt", "WEBSITE = \"https://remote.example.org/\"\n", "https://remote.example.org/", bMore, bIos,
         "Key IOS_MORE_GAMES not found in config"},
        {"empty.txt", "WEBSITE = \"\"\nIOS_MORE_GAMES = \"https://remote.example.org/i\"", bWeb, bMore,
         "https://remote.example.org/i", "Value is empty for key WEBSITE in config"},
        {"unterminated.txt", "IOS_MORE_GAMES = \"https://remote.example.org/i\"\nWEBSITE = \"https://remote.exa",
         bWeb, bMore, "https://remote.example.org/i", "Value is corrupt for key WEBSITE in config"},
        {"noquote.txt", "IOS_MORE_GAMES = \"https://remote.example.org/i\"\nWEBSITE", bWeb, bMore,
         "https://remote.example.org/i", "Value is missing for key WEBSITE in config"},
    };
    std::map<std::string, std::string> files;
    for (const Case& c : cases) files[c.name] = c.text;
    Served served = Serve(files);
    ASSERT_NE(served.server->port(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without these two calls the links of good.txt would still be set in the next case, where
        // ANDROID_MORE_GAMES_WEB is expected to be the built-in one.
        ConfigLoader::Reset();
        WebLinks::LoadFromDeployment();
        // Has to come before the scene is loaded, as loading reads the address and starts the
        // fetch.
        DeploymentSettings::Override("config.url", served.server->Url(std::string("/") + c.name));
        SceneHarness h;
        h.Load("StartScreen");
        EXPECT_TRUE(h.Logged("Loading config from " + served.server->Url(std::string("/") + c.name)));
        StepUntilLoaded(h);
        ASSERT_TRUE(ConfigLoader::hasLoaded);
        EXPECT_TRUE(h.Logged("Config file contents:\n==>\n" + c.text + "\n<==\n"));
        EXPECT_EQ(WebLinks::WEBSITE, c.website);
        EXPECT_EQ(WebLinks::ANDROID_MORE_GAMES_WEB, c.moreGamesWeb);
        EXPECT_EQ(WebLinks::IOS_MORE_GAMES, c.iosMoreGames);
        // The good file must log no error at all. The others are checked just for the named
        // reason.
        if (c.error.empty()) {
            EXPECT_TRUE(h.Errors().empty());
            EXPECT_TRUE(h.Logged("Key \"WEBSITE\", Value \"https://remote.example.org/\""));
        } else {
            EXPECT_TRUE(h.Logged(c.error, LogLevel::Error));
        }
    }
}

TEST_F(RemoteConfig, AKeyThatBeginsALongerOneTakesTheValueOfWhicheverComesFirst) {
    // A key is found by the first place its text occurs, and ANDROID_MORE_GAMES is also the
    // beginning of the longer key. With the longer one first, both lookups return its value; kGood
    // lists the shorter one first, so each gets its own.
    ConfigLoader::configText = "ANDROID_MORE_GAMES_WEB = \"https://w.example.org\"\nANDROID_MORE_GAMES = \"https://a.example.org\"";
    // Set by hand to stand for a finished fetch, so the parser runs without a server.
    ConfigLoader::hasLoaded = true;
    EXPECT_EQ(ConfigLoader::ParseValueOfKey("ANDROID_MORE_GAMES", "x"), "https://w.example.org");
    EXPECT_EQ(ConfigLoader::ParseValueOfKey("ANDROID_MORE_GAMES_WEB", "x"), "https://w.example.org");
}

TEST_F(RemoteConfig, NoReplyAnErrorReplyASlowOrAHugeOneGiveTheBuiltInLinks) {
    // No files are needed: /absent.txt must be missing, and the script answers /slow and /huge
    // itself.
    Served served = Serve({});
    ASSERT_NE(served.server->port(), 0);
    // One second lets the slow case end well within the 5 s checked below and the 8 s of
    // StepUntilLoaded.
    ConfigLoader::fetchOptions.totalTimeoutMs = 1000;
    struct Case {
        std::string url, error;
    };
    // The text for a failed connection is checked only up to its fixed beginning. An empty address
    // starts no fetch and is not an error.
    for (const Case& c : {Case{served.server->Url("/absent.txt"), "Error .. HTTP 404"},
                          Case{served.server->Url("/slow"), "Error .. Timeout was reached"},
                          Case{served.server->Url("/huge"), "Error .. reply larger than 65536 bytes"},
                          // Nothing listens on port 1 of this machine.
                          Case{"http://127.0.0.1:1/config.txt", "Error .. "}, Case{"", ""}}) {
        SCOPED_TRACE(c.url);
        ConfigLoader::Reset();
        WebLinks::LoadFromDeployment();
        // Read after the links are reset and before the scene loads, so it is the value a failed
        // fetch must leave in place.
        const std::string builtIn = WebLinks::WEBSITE;
        DeploymentSettings::Override("config.url", c.url);
        SceneHarness h;
        const auto t0 = Clock::now();
        h.Load("StartScreen");
        const auto longestFrame = StepUntilLoaded(h);
        ASSERT_TRUE(ConfigLoader::hasLoaded);
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(5));
        // The frames went on while the server kept the reply back.
        EXPECT_LT(longestFrame, std::chrono::milliseconds(200));
        if (c.url.empty()) {
            EXPECT_TRUE(h.Errors().empty());
            EXPECT_TRUE(h.Logged("No remote configuration address in this deployment; built-in values are used"));
        } else {
            EXPECT_TRUE(h.Logged(c.error, LogLevel::Error));
        }
        EXPECT_EQ(WebLinks::WEBSITE, builtIn);
        // Exactly one attempt for each address, so a failure is not followed by a retry.
        EXPECT_EQ(h.LogCount("Loading config from "), c.url.empty() ? 0 : 1);

        // Asked again after the failure: answered at once with the default, with a warning.
        std::string answer;
        // No frame is stepped before the answer is checked, so the callback has to run inside this
        // call.
        ConfigLoader::GetValueForKeyAsync("WEBSITE", "fallback", [&](const std::string& v) { answer = v; },
                                          h.Controller<GUIStartScreen>());
        EXPECT_EQ(answer, "fallback");
        if (!c.url.empty()) {
            EXPECT_TRUE(h.Logged("Using default value for key 'WEBSITE': 'fallback' because config file is empty or failed to load",
                                 LogLevel::Warning));
        }
    }
}

TEST_F(RemoteConfig, LinksFromTheRemoteFileThatAreNotWebOrMailAreNeverOpened) {
    // ANDROID_MORE_GAMES stands first so that the longer key keeps its own value. The mail address
    // contains a real line break: a value runs to its closing quote, even across lines.
    Served served = Serve({{"bad.txt", "ANDROID_MORE_GAMES = \"x\"\nANDROID_MORE_GAMES_WEB = \"file:///etc/passwd\"\n"
                                       "FEEDBACK_EMAIL = \"a@b.org\nBcc: victim@example.org\"\n"}});
    ASSERT_NE(served.server->port(), 0);
    DeploymentSettings::Override("config.url", served.server->Url("/bad.txt"));
    SceneHarness h;
    h.Load("StartScreen");
    StepUntilLoaded(h);
    // The loader takes the value as it stands; the scheme is judged only when the link is opened.
    ASSERT_EQ(WebLinks::ANDROID_MORE_GAMES_WEB, "file:///etc/passwd");
    h.Controller<GUIStartScreen>();
    WebLinks::OpenMoreGames();
    WebLinks::SendCorrectedStringsFile();  // the address is escaped, so the new line cannot start a header
    // Two links were asked for, but only the mailto one gets through.
    ASSERT_EQ(openedLinks.size(), 1u);
    EXPECT_EQ(openedLinks[0].find('\n'), std::string::npos);
    // The escapes are %40 for "@", %0A for the line break, %3A for the colon and %20 for the
    // space.
    EXPECT_EQ(openedLinks[0].rfind("mailto:a%40b.org%0ABcc%3A%20victim%40example.org?subject=", 0), 0u) << openedLinks[0];
    EXPECT_TRUE(h.Logged("Link refused (only http, https and mailto links are opened): file:///etc/passwd", LogLevel::Error));
}
