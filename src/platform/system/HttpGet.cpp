#include "HttpGet.h"

#include <curl/curl.h>

struct HttpGet::Handles {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    ~Handles() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

namespace {
void GlobalInitOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}
} // namespace

HttpGet::HttpGet(const std::string& url, HttpGetOptions options) : handles_(std::make_unique<Handles>()), options_(options) {
    GlobalInitOnce();
    handles_->multi = curl_multi_init();
    handles_->easy = curl_easy_init();
    CURL* e = handles_->easy;
    if (!handles_->multi || !e) {
        status_ = Status::Failed;
        error_ = "the network library could not start";
        return;
    }
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpGet::OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "vornask");
    if (curl_multi_add_handle(handles_->multi, e) != CURLM_OK) {
        status_ = Status::Failed;
        error_ = "the transfer could not start";
    }
}

HttpGet::~HttpGet() = default;

size_t HttpGet::OnData(char* data, size_t size, size_t count, void* self) {
    auto* get = static_cast<HttpGet*>(self);
    const size_t n = size * count;
    // A server that sends no length, or lies about it, is stopped here.
    if (get->body_.size() + n > get->options_.maxReplyBytes) {
        get->tooLarge_ = true;
        return 0;
    }
    get->body_.append(data, n);
    return n;
}

HttpGet::Status HttpGet::Poll() {
    if (status_ != Status::Running) return status_;
    int running = 0;
    curl_multi_perform(handles_->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(handles_->multi, &queued))
        if (msg->msg == CURLMSG_DONE) Finish(msg->data.result);
    return status_;
}

void HttpGet::Finish(int code) {
    if (code == CURLE_OK) {
        status_ = Status::Done;
        return;
    }
    status_ = Status::Failed;
    body_.clear();
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        error_ = "reply larger than " + std::to_string(options_.maxReplyBytes) + " bytes";
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        long http = 0;
        curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &http);
        error_ = "HTTP " + std::to_string(http);
    } else {
        error_ = curl_easy_strerror(static_cast<CURLcode>(code));
    }
}
