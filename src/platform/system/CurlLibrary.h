#pragma once
// libcurl, opened the first time something goes over the network instead of when the program
// starts: the library and the two dozen it brings along (TLS, Kerberos, LDAP, ...) would cost every
// start some ten milliseconds before the first picture, for requests most runs make late or never.
// Get() opens it and runs its global set-up once; nullptr when it cannot be opened (the reason is
// logged once), and callers then fail their transfer as "the network library could not start".
#include <curl/curl.h>

class CurlLibrary {
public:
    static const CurlLibrary* Get();

    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

private:
    CurlLibrary() = default;
    // False (with the reason logged) when the library or one of its functions is missing.
    bool Open();
};
