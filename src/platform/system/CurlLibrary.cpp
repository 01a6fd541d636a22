/*
 * Loads libcurl at run time and fills a table of function pointers, through which callers reach
 * the library. The first call of Get does the loading, the symbol lookup and the global set-up in
 * that order; later calls return the stored result.
 */
#include "CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/Log.h"

namespace {
// F is deduced from the member passed in, so the cast takes its type from curl's own declaration.
template <class F>
bool Find(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) Log::Error(std::string("Network library: no ") + name);
    return out != nullptr;
}
} // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Thread-safe once: a mail may be sent from its own thread.
    static const CurlLibrary* const library = [] {
        // Static so that the object outlives the lambda. The outer static stores a failure as
        // well: after one, Get returns nullptr for the rest of the run without trying again.
        static CurlLibrary lib;
        return lib.Open() ? &lib : nullptr;
    }();
    return library;
}

bool CurlLibrary::Open() {
    // Kept open for the rest of the run: transfers may be under way until the end.
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // Read once into a variable, because dlerror clears its message when called.
        const char* why = dlerror();
        Log::Error(std::string("Network library: cannot open libcurl.so.4: ") + (why ? why : "?"));
        return false;
    }
    // Local because it is needed just once, here, and is not offered to callers.
    decltype(&curl_global_init) global_init = nullptr;
    // The chain stops at the first missing name, so one error is logged and the pointers after it
    // stay null.
    const bool all = Find(h, "curl_global_init", global_init) && Find(h, "curl_easy_init", easy_init) &&
                     Find(h, "curl_easy_setopt", easy_setopt) && Find(h, "curl_easy_perform", easy_perform) &&
                     Find(h, "curl_easy_getinfo", easy_getinfo) && Find(h, "curl_easy_cleanup", easy_cleanup) &&
                     Find(h, "curl_easy_strerror", easy_strerror) && Find(h, "curl_multi_init", multi_init) &&
                     Find(h, "curl_multi_add_handle", multi_add_handle) &&
                     Find(h, "curl_multi_remove_handle", multi_remove_handle) &&
                     Find(h, "curl_multi_perform", multi_perform) && Find(h, "curl_multi_info_read", multi_info_read) &&
                     Find(h, "curl_multi_cleanup", multi_cleanup) && Find(h, "curl_slist_append", slist_append) &&
                     Find(h, "curl_slist_free_all", slist_free_all);
    if (!all) return false;
    // Must succeed before the table is handed out, since curl wants its global set-up done before
    // other calls.
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("Network library: its set-up failed");
        return false;
    }
    return true;
}
