#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ChildProcess.h"

// A whole run of the game, with the mail password and an advert key set the way a deployment sets
// them, writes neither into its log or its state dump; --config-url reaches the fetch.
TEST(Secrets, AWholeRunNeverPrintsTheMailPasswordOrTheAdvertKey) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vornask-secrets-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "play.txt") << "wait 100\npress ButtonNumPlayers2\nwait 30\ndump\nwait 2\n";
    const std::string password = "Pw-9f3c1e-never-printed", key = "Key-77ab-never-printed";
    ::setenv("VORNASK_MAIL_PASSWORD", password.c_str(), 1);
    ::setenv("VORNASK_ADS_SDK_KEY", key.c_str(), 1);
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--frames", "240"},
          std::vector<std::string>{"--replay", (dir / "play.txt").string()}}) {
        std::vector<std::string> args{"--headless", "--scene", "StartScreen", "--data-dir", (dir / "data").string(),
                                      "--config-url", "http://127.0.0.1:1/config.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ChildRun run = ChildProcess::RunGame(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("Loading config from http://127.0.0.1:1/config.txt"), std::string::npos) << run.err;
        for (const std::string& secret : {password, key}) {
            EXPECT_EQ(run.err.find(secret), std::string::npos);
            EXPECT_EQ(run.out.find(secret), std::string::npos);
        }
    }
    ::unsetenv("VORNASK_MAIL_PASSWORD");
    ::unsetenv("VORNASK_ADS_SDK_KEY");
    std::filesystem::remove_all(dir);
}
