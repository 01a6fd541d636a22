#pragma once
// The written-feedback panel of the rating panel: the person's mail address and message, checked
// (length, a plain address, no new lines that could add mail headers) and sent by mail in the
// background (SmtpMail) while the panel shows the progress; then it says plainly whether the mail
// was sent. A sent mail closes the rating panel for good a moment later; a failed one leaves the
// panel open to try again or to use the mail program instead.
#include <memory>
#include <string>

#include "framework/CheckedComponent.h"

class Button;
class RateGame;
class SmtpMail;
class Text;

class FeedbackPanel : public ComponentBase<FeedbackPanel, CheckedComponent> {
public:
    RateGame* rateGame = nullptr;
    Text* txtStatus = nullptr;
    Button* btnSend = nullptr;
    float closeAfterSentSec = 2.5f;

    static constexpr int kMaxMailChars = 254;
    static constexpr int kMaxMessageChars = 2000;

    FeedbackPanel();
    FeedbackPanel(const FeedbackPanel& other);
    ~FeedbackPanel() override;

    void Send();
    void Back();
    bool isSending() const { return mail != nullptr; }

    // Why the entered address cannot be used, or empty; the same for the message.
    static std::string CheckMailAddress(const std::string& address);
    static std::string CheckMessage(const std::string& message);
    // The mail's subject and body for the entered address and message and the chosen stars.
    static std::string Subject(const std::string& userMail);
    static std::string Body(const std::string& userMail, const std::string& message, int ratedApp);

    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;

private:
    void ShowStatus(const std::string& term, const std::string& percent = "");

    std::unique_ptr<SmtpMail> mail;
    std::string sentBody;
    float timestampSent = -1;
    int shownPercent = -1;
};
