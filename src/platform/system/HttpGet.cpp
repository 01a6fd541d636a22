/*
 * Runs one libcurl transfer a step at a time. The constructor prepares it or ends in Failed at
 * once. After that Poll drives libcurl, which hands each piece of the body to OnData, and Finish
 * turns the result into Done or Failed. Both of these are final, so further polls change nothing.
 */
#include "HttpGet.h"

#include "CurlLibrary.h"

// The easy handle must leave the multi handle before either is cleaned up. The null checks cover a
// constructor that stopped halfway.
struct HttpGet::Handles {
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    ~Handles() {
        if (multi && easy) curl->multi_remove_handle(multi, easy);
        if (easy) curl->easy_cleanup(easy);
        if (multi) curl->multi_cleanup(multi);
    }
};

HttpGet::HttpGet(const std::string& url, HttpGetOptions options) : handles_(std::make_unique<Handles>()), options_(options) {
    const CurlLibrary* curl = CurlLibrary::Get();
    handles_->curl = curl;
    if (curl) {
        handles_->multi = curl->multi_init();
        handles_->easy = curl->easy_init();
    }
    CURL* e = handles_->easy;
    if (!handles_->multi || !e) {
        status_ = Status::Failed;
        error_ = "the network library could not start";
        return;
    }
    curl->easy_setopt(e, CURLOPT_URL, url.c_str());
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Makes a status of 400 or above end the transfer with CURLE_HTTP_RETURNED_ERROR, which Finish
    // looks for.
    curl->easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    // Works on the announced length; OnData counts what really arrives.
    curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpGet::OnData);
    // libcurl keeps this pointer, so the object must stay at its address; the deleted copy
    // operations see to that.
    curl->easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl->easy_setopt(e, CURLOPT_USERAGENT, "vornask");
    if (curl->multi_add_handle(handles_->multi, e) != CURLM_OK) {
        status_ = Status::Failed;
        error_ = "the transfer could not start";
    }
}

// Defined here because unique_ptr needs the complete Handles type to delete it.
HttpGet::~HttpGet() = default;

size_t HttpGet::OnData(char* data, size_t size, size_t count, void* self) {
    auto* get = static_cast<HttpGet*>(self);
    const size_t n = size * count;
    // A server that sends no length, or lies about it, is stopped here.
    if (get->body_.size() + n > get->options_.maxReplyBytes) {
        get->tooLarge_ = true;
        // Taking fewer bytes than offered makes libcurl abort with a write error; tooLarge_ lets
        // Finish name the real cause.
        return 0;
    }
    get->body_.append(data, n);
    return n;
}

HttpGet::Status HttpGet::Poll() {
    if (status_ != Status::Running) return status_;
    int running = 0;
    const CurlLibrary& curl = *handles_->curl;
    curl.multi_perform(handles_->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl.multi_info_read(handles_->multi, &queued))
        if (msg->msg == CURLMSG_DONE) Finish(msg->data.result);
    return status_;
}

void HttpGet::Finish(int code) {
    if (code == CURLE_OK) {
        status_ = Status::Done;
        return;
    }
    status_ = Status::Failed;
    // Part of a reply may have arrived already; it must not pass for a whole one.
    body_.clear();
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        error_ = "reply larger than " + std::to_string(options_.maxReplyBytes) + " bytes";
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        long http = 0;
        handles_->curl->easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &http);
        error_ = "HTTP " + std::to_string(http);
    } else {
        error_ = handles_->curl->easy_strerror(static_cast<CURLcode>(code));
    }
}
