/*
 * Checks the entered address and message, sends them as a mail and reports the progress in the
 * status text. Send creates the SmtpMail, and Update polls it each frame until it is sent or has
 * failed, then drops it. A non-null mail therefore means that sending is under way and blocks a
 * second one. After a success timestampSent starts the wait that ends with the rating window being
 * closed.
 */
#include "FeedbackPanel.h"

#include <SDL.h>

#include "LocalizedText.h"
#include "RateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/system/Analytics.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/system/Localization.h"
#include "platform/system/SmtpMail.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "é" has two
// bytes but counts as one.
size_t CountChars(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// A language that is not in the table is reported by its bare code.
std::string LanguageName(const std::string& code) {
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"}, {"de", "German"}, {"es", "Spanish"}, {"fr", "French"}, {"pt", "Portuguese"}, {"ru", "Russian"}};
    for (const auto& [c, n] : names)
        if (code == c) return n;
    return code;
}
} // namespace

// The unique_ptr cannot be copied, so the copy takes only the settings and starts idle, with no
// mail and no pending close.
FeedbackPanel::FeedbackPanel(const FeedbackPanel& other)
    : ComponentBase(other), rateGame(other.rateGame), txtStatus(other.txtStatus), btnSend(other.btnSend),
      closeAfterSentSec(other.closeAfterSentSec) {}

FeedbackPanel::FeedbackPanel() = default;
// Defined here because the header only declares SmtpMail, and destroying the unique_ptr needs the
// complete type.
FeedbackPanel::~FeedbackPanel() = default;

void FeedbackPanel::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("rateGame", rateGame);
    d.Field("txtStatus", txtStatus);
    d.Field("btnSend", btnSend);
    d.Field("closeAfterSentSec", closeAfterSentSec).AtLeast(0, 2.5);
}

// Returns the term of the first problem found, ready for ShowStatus, or an empty string when the
// address passes.
std::string FeedbackPanel::CheckMailAddress(const std::string& address) {
    if (address.empty()) return "FEEDBACK_NEED_MAIL";
    if (CountChars(address) > kMaxMailChars) return "FEEDBACK_BAD_MAIL";
    const size_t at = address.find('@');
    if (at == 0 || at == std::string::npos || at != address.rfind('@') || address.find('.', at) == std::string::npos ||
        address.back() == '.')
        return "FEEDBACK_BAD_MAIL";
    // Printable ASCII without the characters that end or quote an address in a header.
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f || c == '<' || c == '>' || c == '(' || c == ')' || c == ',' || c == ';' ||
            c == ':' || c == '"' || c == '\\' || c == '[' || c == ']')
            return "FEEDBACK_BAD_MAIL";
    return {};
}

std::string FeedbackPanel::CheckMessage(const std::string& message) {
    bool anyVisible = false;
    for (unsigned char c : message) {
        // New lines and tabs are allowed, but a carriage return is refused like the other control
        // characters. Bytes from 0x80 up pass, so text in any script can be sent.
        if (c < 0x20 && c != '\n' && c != '\t') return "FEEDBACK_BAD_MESSAGE";
        if (c == 0x7f) return "FEEDBACK_BAD_MESSAGE";
        anyVisible = anyVisible || (c != ' ' && c != '\n' && c != '\t');
    }
    // A message of nothing but spaces, tabs and new lines counts as missing.
    if (!anyVisible) return "FEEDBACK_NEED_MESSAGE";
    if (CountChars(message) > kMaxMessageChars) return "FEEDBACK_LONG_MESSAGE";
    return {};
}

std::string FeedbackPanel::Subject(const std::string& userMail) { return "Feedback Mail (" + userMail + ")"; }

std::string FeedbackPanel::Body(const std::string& userMail, const std::string& message, int ratedApp) {
    SDL_version sdl;
    // Asks the SDL library that is running, which can differ from the one the headers came from.
    SDL_GetVersion(&sdl);
    const std::string line = "----------------------------------------------------------";
    return "Hi\nThis is a feedback message sent from your application.\n\nFeedback Data:\n" + line +
           "\nUser mail: " + userMail + "\nCompany Name: " + DeploymentSettings::Get("product.maker", "Vornask") +
           "\nProduct Name: " + DeploymentSettings::Get("product.name", "Vornask") +
           "\nBundle Identifier: " + DeploymentSettings::Get("package.id") +
           "\nApplication Build Version: " + DeploymentSettings::Get("product.version", "") +
           "\nEngine Build Version: SDL " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." +
           std::to_string(sdl.patch) + "\nDevice System Language: " + LanguageName(Localization::CurrentLanguageCode()) +
           "\nPlatform: " + SDL_GetPlatform() + "\nUser Rate: " + std::to_string(ratedApp) + "\n" + line +
           "\n\nFeedback Message:\n" + line + "\n" + message + "\n" + line + "\n";
}

void FeedbackPanel::ShowStatus(const std::string& term, const std::string& percent) {
    if (!txtStatus) return;
    // The term and its value also go into the LocalizedText on the same object, so that it holds
    // the same status as the text set below.
    if (auto* l = txtStatus->object()->GetComponent<LocalizedText>()) {
        l->term = term;
        l->placeholder = percent.empty() ? "" : "$PERCENT";
        l->value = percent;
    }
    const std::string& text = Localization::Translate(term);
    txtStatus->text = percent.empty() ? text : Localization::ReplacePlaceholder(text, "$PERCENT", percent);
}

void FeedbackPanel::Send() {
    if (mail || !rateGame) return;
    // A missing input field is treated as empty, so it ends in the same status as a field left
    // blank.
    const std::string address = rateGame->userMail ? rateGame->userMail->text() : "";
    const std::string message = rateGame->userMessage ? rateGame->userMessage->text() : "";
    std::string why = CheckMailAddress(address);
    // The message is checked only once the address passes, so one reason is shown at a time.
    if (why.empty()) why = CheckMessage(message);
    if (!why.empty()) {
        ShowStatus(why);
        return;
    }
    Analytics::CustomEvent("rate_type", {{"rate_type", std::string("Rated and send Feedback")}});
    SmtpMailOptions o;
    o.server = DeploymentSettings::Get("mail.server");
    o.from = DeploymentSettings::Get("mail.from");
    o.user = o.from;
    o.password = DeploymentSettings::Get("mail.password");
    o.to = rateGame->mailTo;
    o.subject = Subject(address);
    o.body = Body(address, message, rateGame->ratedApp);
    // The password is not among the required settings.
    if (o.server.empty() || o.from.empty() || o.to.empty()) {
        Log::Error("Feedback mail not sent: this deployment has no mail server, sender or receiver");
        ShowStatus("FEEDBACK_NOT_SENT");
        return;
    }
    // The body is copied for the log entry written on success, because o is moved into the mail
    // below.
    sentBody = o.body;
    Log::Info("Sending feedback mail through " + o.server);
    mail = std::make_unique<SmtpMail>(std::move(o));
    shownPercent = -1;
    if (btnSend) btnSend->interactable = false;
    ShowStatus("FEEDBACK_SENDING", "0");
}

void FeedbackPanel::Back() {
    if (rateGame && rateGame->feedBackPanel) rateGame->feedBackPanel->object()->SetActive(false);
}

void FeedbackPanel::Update() {
    // A negative timestamp means that nothing waits to be closed. It is reset before the call, so
    // the window is closed once per sent mail.
    if (timestampSent >= 0 && engine().time().time - timestampSent > closeAfterSentSec) {
        timestampSent = -1;
        if (rateGame) rateGame->CloseWindow(false);
        return;
    }
    if (!mail) return;
    switch (mail->status()) {
        case SmtpMail::Status::Sending: {
            const int percent = static_cast<int>(mail->progress() * 100);
            // The status is rewritten only when the whole percentage changes; the cast cuts off,
            // so 0.999 still shows 99.
            if (percent != shownPercent) {
                shownPercent = percent;
                ShowStatus("FEEDBACK_SENDING", std::to_string(percent));
            }
            return;
        }
        case SmtpMail::Status::Sent:
            Log::Info("Mail send:\n" + sentBody);
            ShowStatus("FEEDBACK_SENT");
            // The send button stays disabled after a success, while a failure enables it again for
            // another try.
            timestampSent = engine().time().time;
            break;
        case SmtpMail::Status::Failed:
            Log::Error("Feedback mail not sent: " + mail->error());
            ShowStatus("FEEDBACK_NOT_SENT");
            if (btnSend) btnSend->interactable = true;
            break;
    }
    // Reached only when the mail was sent or has failed, since the sending case returns above.
    mail.reset();
}
