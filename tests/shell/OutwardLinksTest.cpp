/*
 * Checks which links the program hands to the outside, where their addresses come from and how
 * text in them is escaped. Links that pass the check are collected in the fixture's openedLinks,
 * while refused ones show up only as errors in the log. Tests that change link settings do so
 * before WebLinks::LoadFromDeployment, which copies them into the static links.
 */
#include <cstdlib>

#include "ShellTestSupport.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/system/UrlOpener.h"
#include "support/QuietLog.h"
#include "shell/WebLinks.h"

namespace {
using OutwardLinks = ShellTest;
} // namespace

TEST_F(OutwardLinks, OnlyHttpHttpsAndMailtoWithoutSpacesOrControlCharactersAreOpened) {
    QuietLog quiet;
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case c : {Case{"https://vornask.example.org/a?b=c", true}, Case{"http://example.org", true},
                         Case{"HTTPS://example.org", true}, Case{"mailto:me@example.org?subject=Hi", true},
                         Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                         Case{"xdg-open https://x; rm -rf ~", false}, Case{"$(reboot)", false},
                         Case{"https://example.org/a b", false}, Case{"https://example.org/\nX-Forged: 1", false},
                         Case{"https://example.org/\t", false}, Case{"ftp://example.org", false}, Case{"https://", false},
                         Case{"", false}}) {
        // Cleared for each case, or a link or refusal from an earlier one would count for this
        // one.
        openedLinks.clear();
        Log::ClearCaptured();
        EXPECT_EQ(UrlOpener::Open(c.url), c.opened) << c.url;
        EXPECT_EQ(openedLinks.size(), c.opened ? 1u : 0u) << c.url;
        if (!c.opened) {
            EXPECT_TRUE(Log::Contains("Link refused (", LogLevel::Error)) << c.url;
            // A refused link cannot put a line of its own into the log.
            for (const LogLine& line : Log::Captured()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
        }
    }
}

TEST_F(OutwardLinks, LinksComeFromTheDeploymentFileAndTheEnvironmentWins) {
    SceneHarness h;
    // Spaces around key and value are dropped. The fourth line has no equals sign, so it is
    // reported by number and skipped, and the fifth is still read.
    DeploymentSettings::LoadText("# a comment\n  link.strings_file =  https://t.example.org/sheet  \n"
                                 "link.website = https://w.example.org/\nnot a setting\nlink.feedback_email=a@b.org\n",
                                 "test");
    DeploymentSettings::Override("adverts", "off");
    EXPECT_TRUE(Log::Contains("line 4: not \"key = value\"; ignored", LogLevel::Warning));
    ::setenv("VORNASK_LINK_WEBSITE", "https://env.example.org/", 1);
    // link.website is looked up as VORNASK_LINK_WEBSITE while this runs. The value is copied, so
    // it survives the unsetenv below.
    WebLinks::LoadFromDeployment();
    ::unsetenv("VORNASK_LINK_WEBSITE");
    EXPECT_EQ(WebLinks::WEBSITE, "https://env.example.org/");

    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenLanguages"));
    ASSERT_TRUE(h.Press("ButtonShowTranslators"));
    ASSERT_TRUE(h.Press("ButtonDownloadStrings"));
    ASSERT_TRUE(h.Press("ButtonUploadStrings"));
    // Links appear in the order of the presses. In the mail address and texts "@" becomes %40, a
    // comma %2C and an apostrophe %27.
    EXPECT_EQ(openedLinks, (std::vector<std::string>{
                               "https://t.example.org/sheet",
                               "mailto:a%40b.org?subject=Corrected%20strings&body=Hi%2C%20i%27ve%20corrected%20the%20"
                               "strings%20for%20Vornask%20in%20YOUR_LANGUAGE"}));
}

TEST_F(OutwardLinks, EscapingIsFormEscapingWithSpacesAsPercentTwenty) {
    // "é" is two bytes in UTF-8 and so gives %C3%A9. The characters - _ . * stay as they are, but
    // ~ is escaped.
    EXPECT_EQ(WebLinks::EscapeURLForMobile("a b+c&d=é-_.*~"), "a%20b%2Bc%26d%3D%C3%A9-_.*%7E");
}

TEST_F(OutwardLinks, AnUnsetLinkIsRefusedNotOpened) {
    QuietLog quiet;
    // No settings means empty addresses, which UrlOpener turns down with a reason of their own.
    DeploymentSettings::LoadText("", "test");
    WebLinks::LoadFromDeployment();
    WebLinks::RateGame();
    WebLinks::OpenPrivacyPolicyURL();
    EXPECT_TRUE(openedLinks.empty());
    EXPECT_TRUE(Log::Contains("Link refused (it is empty)", LogLevel::Error));
}
