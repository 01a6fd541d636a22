/*
 * Builds the whole message in memory at construction, then has a worker thread upload it with
 * libcurl. While easy_perform blocks in Run, libcurl calls back on that same thread: OnRead hands
 * out the message piece by piece and OnProgress reports the cancel flag. The polling thread
 * follows the worker through the atomics, plus error_, which is settled before status_ turns
 * Failed. One object sends one mail, without a retry.
 */
#include "SmtpMail.h"

#include "CurlLibrary.h"

#include <ctime>

namespace {
// Drops every CR and puts one before each LF, so "a\nb" and "a\r\nb" both become "a\r\nb" and a
// lone CR vanishes.
std::string Crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string DateHeader() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

std::string Host(const std::string& server) {
    const size_t scheme = server.find("://");
    std::string rest = scheme == std::string::npos ? server : server.substr(scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    if (!rest.empty() && rest.front() == '[') return rest.substr(1, rest.find(']') - 1);
    return rest.substr(0, rest.find(':'));
}
} // namespace

bool SmtpMail::IsLocalServer(const std::string& server) {
    const std::string host = Host(server);
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

std::string SmtpMail::Compose(const SmtpMailOptions& o) {
    // Header values come from settings and checked input; new lines are dropped all the same, so no
    // value can start a header of its own.
    auto line = [](const std::string& v) {
        std::string out;
        for (char c : v)
            if (c != '\r' && c != '\n') out += c;
        return out;
    };
    return "Date: " + DateHeader() + "\r\nFrom: <" + line(o.from) + ">\r\nTo: <" + line(o.to) +
           ">\r\nSubject: " + line(o.subject) +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
           Crlf(o.body);
}

// Composes from options_, since the parameter has been moved from by then; this relies on options_
// being declared before message_. The thread starts in the body, once all members are initialised.
SmtpMail::SmtpMail(SmtpMailOptions options) : options_(std::move(options)), message_(Compose(options_)) {
    worker_ = std::thread([this] { Run(); });
}

SmtpMail::~SmtpMail() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

int SmtpMail::OnProgress(void* self, long long, long long, long long ulTotal, long long ulNow) {
    auto* mail = static_cast<SmtpMail*>(self);
    if (ulTotal > 0) mail->progress_ = static_cast<float>(ulNow) / static_cast<float>(ulTotal);
    // A non-zero return makes libcurl abort the transfer, which lets the destructor's join return.
    return mail->cancel_ ? 1 : 0;
}

size_t SmtpMail::OnRead(char* buffer, size_t size, size_t count, void* self) {
    auto* mail = static_cast<SmtpMail*>(self);
    const size_t n = std::min(size * count, mail->message_.size() - mail->sent_);
    mail->message_.copy(buffer, n, mail->sent_);
    mail->sent_ += n;
    mail->progress_ = mail->message_.empty() ? 1.f
                                             : static_cast<float>(mail->sent_) / static_cast<float>(mail->message_.size());
    // 0 once everything has been handed out, which libcurl takes as the end of the upload.
    return n;
}

void SmtpMail::Run() {
    const CurlLibrary* curl = CurlLibrary::Get();
    CURL* e = curl ? curl->easy_init() : nullptr;
    if (!e) {
        // Stored before status_, whose atomic store makes this plain string visible to a thread
        // that has seen Failed.
        error_ = "the network library could not start";
        status_ = Status::Failed;
        return;
    }
    curl_slist* recipients = curl->slist_append(nullptr, ("<" + options_.to + ">").c_str());
    curl->easy_setopt(e, CURLOPT_URL, options_.server.c_str());
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL fails the transfer when TLS cannot be had; CURLUSESSL_TRY goes on without it.
    curl->easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(IsLocalServer(options_.server) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!options_.user.empty()) curl->easy_setopt(e, CURLOPT_USERNAME, options_.user.c_str());
    if (!options_.password.empty()) curl->easy_setopt(e, CURLOPT_PASSWORD, options_.password.c_str());
    curl->easy_setopt(e, CURLOPT_MAIL_FROM, ("<" + options_.from + ">").c_str());
    curl->easy_setopt(e, CURLOPT_MAIL_RCPT, recipients);
    curl->easy_setopt(e, CURLOPT_READFUNCTION, &SmtpMail::OnRead);
    curl->easy_setopt(e, CURLOPT_READDATA, this);
    curl->easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl->easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message_.size()));
    curl->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &SmtpMail::OnProgress);
    curl->easy_setopt(e, CURLOPT_XFERINFODATA, this);
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    const CURLcode rc = curl->easy_perform(e);
    long reply = 0;
    curl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reply);
    // libcurl does not copy the list, so it has to live until easy_perform has returned.
    curl->slist_free_all(recipients);
    curl->easy_cleanup(e);
    if (rc == CURLE_OK) {
        progress_ = 1;
        status_ = Status::Sent;
        return;
    }
    error_ = curl->easy_strerror(rc);
    if (reply > 0) error_ += " (server reply " + std::to_string(reply) + ")";
    status_ = Status::Failed;
}
