/*
 * Sends feedback mails from the start screen's rating panel to a local SMTP server and checks the
 * text the player sees, the mail that arrives and what gets stored. Both sending tests set the
 * mail server and password, load the scene, go through the star rating to the feedback panel, then
 * step frames until the panel stops sending. The last test calls the panel's two static checks
 * directly and needs neither scene nor server. After each sending run the captured log is searched
 * for the mail password.
 */
#include <chrono>
#include <thread>

#include "LocalServer.h"
#include "ShellTestSupport.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/InputField.h"
#include "shell/FeedbackPanel.h"
#include "shell/GUIStartScreen.h"
#include "shell/RateGame.h"

namespace {
using WrittenFeedback = ShellTest;
using Clock = std::chrono::steady_clock;
// Distinctive enough that finding it in a captured log line means the mail password was written
// there.
const char* kPassword = "s3cret-Pa55word";

// Opens the feedback panel after three stars, types the address and message and sends.
void SendFeedback(SceneHarness& h, const std::string& address, const std::string& message) {
    RateGame& rate = *h.Controller<GUIStartScreen>().rateGame;
    rate.showRatePanel();
    // ASSERT_TRUE returns from this helper only when it fails; the calling test carries on with
    // its next line. Three stars lead to the feedback panel, whereas four would open the store
    // link.
    ASSERT_TRUE(h.Press("ButtonStar3"));
    ASSERT_TRUE(h.Press("ButtonRateAccept"));
    rate.userMail->SetText(address);
    rate.userMessage->SetText(message);
    ASSERT_TRUE(h.Press("ButtonFeedbackSend"));
}

// Gives up after 15 s of wall time without failing the test, so callers must check the status
// label afterwards.
void StepWhileSending(SceneHarness& h) {
    FeedbackPanel& panel = *h.Find("RateGame")->GetComponent<FeedbackPanel>();
    const auto until = Clock::now() + std::chrono::seconds(15);
    while (panel.isSending() && Clock::now() < until) {
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void UseMailServer(const std::string& server) {
    DeploymentSettings::Override("mail.server", server);
    DeploymentSettings::Override("mail.password", kPassword);
}
} // namespace

TEST_F(WrittenFeedback, AMailWithTheFeedbackArrivesAndThePanelSaysSoThenClosesForGood) {
    LocalServer smtp("smtp_server.py", {"accept"});
    ASSERT_NE(smtp.port(), 0);
    UseMailServer("smtp://127.0.0.1:" + std::to_string(smtp.port()));
    SceneHarness h;
    h.Load("StartScreen");
    SendFeedback(h, "player@example.org", "The dancers are too fast");
    // rfind with position 0 can match only at the start, which makes this a prefix test. It runs
    // before any further frame, so the label has to change within the press itself.
    EXPECT_TRUE(h.TextOf("LabelFeedbackStatus").rfind("Sending...", 0) == 0) << h.TextOf("LabelFeedbackStatus");
    StepWhileSending(h);
    EXPECT_EQ(h.TextOf("LabelFeedbackStatus"), "Sent. Thank you!");
    const std::vector<std::string> lines = smtp.ReadLines(5000);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& mail = lines[0];
    EXPECT_NE(mail.find("\"from\": \"feedback-sender@vornask.example.org\""), std::string::npos) << mail;
    EXPECT_NE(mail.find("\"to\": [\"feedback@vornask.example.org\"]"), std::string::npos) << mail;
    EXPECT_NE(mail.find("Subject: Feedback Mail (player@example.org)"), std::string::npos) << mail;
    // The server prints the whole mail as one escaped line, so a line break in it shows as the
    // four characters \r\n, written \\r\\n here. The rate of 3 comes from the star pressed in
    // SendFeedback.
    for (const char* piece : {"Hi\\r\\nThis is a feedback message sent from your application.\\r\\n\\r\\nFeedback Data:",
                              "User mail: player@example.org\\r\\nCompany Name: ", "Bundle Identifier: org.vornask.game",
                              "Device System Language: English\\r\\nPlatform: Linux\\r\\nUser Rate: 3\\r\\n",
                              "Feedback Message:\\r\\n-----------------------------------------"
                              "-----------------\\r\\nThe dancers are too fast\\r\\n---"})
        EXPECT_NE(mail.find(piece), std::string::npos) << piece << "\n" << mail;
    // The logged copy has bare \n line ends, while the mail has \r\n.
    EXPECT_TRUE(h.Logged("Mail send:\nHi\nThis is a feedback message"));

    // The panel stays up for a moment with its thanks, so time must pass before it is gone. The
    // stored flag then stops later launches from asking.
    h.StepSeconds(3);
    EXPECT_FALSE(Shown(h, "RateGame"));
    EXPECT_EQ(SharedPreferences::GetInt("isAppRated"), 1);
    for (const LogLine& line : Log::Captured()) EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
}

TEST_F(WrittenFeedback, ARefusingOrUnreachableServerLeavesThePanelOpenSayingNotSent) {
    LocalServer smtp("smtp_server.py", {"refuse"});
    ASSERT_NE(smtp.port(), 0);
    // The first address answers and refuses, the second has no listener, so a refusal and a failed
    // connection must give the player the same text.
    for (const std::string& server : {"smtp://127.0.0.1:" + std::to_string(smtp.port()), std::string("smtp://127.0.0.1:1")}) {
        SCOPED_TRACE(server);
        UseMailServer(server);
        SceneHarness h;
        h.Load("StartScreen");
        SendFeedback(h, "player@example.org", "Hello");
        StepWhileSending(h);
        EXPECT_EQ(h.TextOf("LabelFeedbackStatus"), "Not sent. Please try again later or use your mail program.");
        EXPECT_TRUE(h.Logged("Feedback mail not sent: ", LogLevel::Error));
        EXPECT_TRUE(Shown(h, "PanelFeedback"));
        // Nothing is stored after a failure, so the player can still be asked for a rating later.
        EXPECT_FALSE(SharedPreferences::HasKey("isAppRated"));
        for (const LogLine& line : Log::Captured()) EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    }
}

TEST_F(WrittenFeedback, TypedAddressesAndMessagesAreCheckedBeforeAnythingIsSent) {
    struct Case {
        std::string address, message, why;
    };
    // Line breaks in an address could add a header or an SMTP command, and a line with a lone dot
    // ends a mail in SMTP. The long address has 250 + 6 = 256 characters, and a message of 2001 is
    // refused as too long. The last case, with an empty reason, shows that accents, a plus sign
    // and a final line break are accepted.
    for (const Case& c : {Case{"", "x", "FEEDBACK_NEED_MAIL"}, Case{"player", "x", "FEEDBACK_BAD_MAIL"},
                          Case{"a@b.org\r\nBcc: x@y.org", "x", "FEEDBACK_BAD_MAIL"},
                          Case{"a@b.org>\nRCPT", "x", "FEEDBACK_BAD_MAIL"}, Case{"a b@c.org", "x", "FEEDBACK_BAD_MAIL"},
                          Case{"a@@b.org", "x", "FEEDBACK_BAD_MAIL"}, Case{std::string(250, 'a') + "@b.org", "x", "FEEDBACK_BAD_MAIL"},
                          Case{"a@b.org", "  ", "FEEDBACK_NEED_MESSAGE"}, Case{"a@b.org", "hi\r\n.\r\nQUIT", "FEEDBACK_BAD_MESSAGE"},
                          Case{"a@b.org", std::string(2001, 'x'), "FEEDBACK_LONG_MESSAGE"},
                          Case{"a.b-c+d@mail.example.org", "Ça va très bien\n", ""}}) {
        std::string why = FeedbackPanel::CheckMailAddress(c.address);
        // The message is looked at only when the address passed, so the message cases carry a
        // valid address.
        if (why.empty()) why = FeedbackPanel::CheckMessage(c.message);
        EXPECT_EQ(why, c.why) << c.address << " / " << c.message;
    }
}
