// CurlLibrary: libcurl's few functions the HTTP sink calls, loaded on first use rather than linked.
#pragma once

#include <string>

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

// Linked, libcurl and the TLS, compression and name libraries under it are bound by the loader at
// every start, before the first frame, whether or not an endpoint is set. Loaded here only when a
// service has an endpoint, on that service's own thread.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;

    // The library, loaded and initialised once for the run; null when it is not installed or lacks a
    // function, with the reason in error.
    static const CurlLibrary* Load(std::string* error = nullptr);
    // True once Load has succeeded in this process (the start-up bench checks nobody loads it early).
    static bool Loaded();
};
