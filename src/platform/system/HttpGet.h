#pragma once
// One HTTP(S) GET through libcurl's multi interface, advanced by Poll() from the main loop: nothing
// waits on the network, and no thread of ours is started. The transfer has a connect timeout, a total
// timeout and a limit on the reply's size; an HTTP error status counts as a failure. Only http and
// https are spoken, redirects included.
#include <cstddef>
#include <memory>
#include <string>

struct HttpGetOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    size_t maxReplyBytes = 64 * 1024;
};

class HttpGet {
public:
    enum class Status { Running, Done, Failed };

    HttpGet(const std::string& url, HttpGetOptions options = {});
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // Moves the transfer on as far as it can without waiting; the status afterwards.
    Status Poll();
    Status status() const { return status_; }
    // The reply's body once Done.
    const std::string& body() const { return body_; }
    // Why it failed once Failed ("HTTP 404", "Timeout was reached", "reply larger than N bytes").
    const std::string& error() const { return error_; }

private:
    struct Handles;
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    void Finish(int curlCode);

    std::unique_ptr<Handles> handles_;
    HttpGetOptions options_;
    Status status_ = Status::Running;
    std::string body_;
    std::string error_;
    bool tooLarge_ = false;
};
