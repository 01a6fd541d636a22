#pragma once
// Sends one plain-text mail through an outgoing mail server (libcurl's SMTP) on a worker thread of
// its own, so the frame loop never waits: the caller polls status() and progress(). The connection
// is upgraded with STARTTLS and the server's certificate is checked normally; only a server on this
// machine (127.0.0.1, localhost: a local relay, the tests) may answer without TLS. The account's
// password is handed to the library and nowhere else: it is in no log line and no error text.
#include <atomic>
#include <string>
#include <thread>

struct SmtpMailOptions {
    std::string server;  // "smtp://host:587"
    std::string user, password;
    std::string from, to;
    std::string subject, body;  // body lines end in "\n"; sent as CRLF
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
};

class SmtpMail {
public:
    enum class Status { Sending, Sent, Failed };

    explicit SmtpMail(SmtpMailOptions options);
    // Cancels a transfer still running and waits for the worker (at once: the transfer checks the
    // cancel flag while it runs).
    ~SmtpMail();
    SmtpMail(const SmtpMail&) = delete;
    SmtpMail& operator=(const SmtpMail&) = delete;

    Status status() const { return status_.load(); }
    // 0..1, the share of the message handed to the server.
    float progress() const { return progress_.load(); }
    // Why it failed, once Failed (read after status() says so).
    const std::string& error() const { return error_; }

    // The message as it goes on the wire: headers, a blank line, the body, all lines in CRLF.
    static std::string Compose(const SmtpMailOptions& options);
    // Whether the server is this machine.
    static bool IsLocalServer(const std::string& server);

private:
    void Run();
    static int OnProgress(void* self, long long dlTotal, long long dlNow, long long ulTotal, long long ulNow);
    static size_t OnRead(char* buffer, size_t size, size_t count, void* self);

    SmtpMailOptions options_;
    std::string message_;
    size_t sent_ = 0;
    std::atomic<Status> status_{Status::Sending};
    std::atomic<float> progress_{0};
    std::atomic<bool> cancel_{false};
    std::string error_;
    std::thread worker_;
};
