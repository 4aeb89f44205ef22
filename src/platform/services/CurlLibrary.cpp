// CurlLibrary: dlopen of the system's libcurl and its global set-up, once per run.
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace {

// Loads libcurl at most once and hands out one shared table of its functions. Load does the work
// under a once flag: open the library, bind each name, run the global set-up, and only then set
// this flag. Later calls, from whatever thread, get the same table or the same stored reason, so a
// failed load is not tried again in this run.
std::atomic<bool> s_loaded{false};

template <typename F> bool Bind(void* library, F& fn, const char* name) {
    // F is deduced from the field, so the untyped address takes the exact signature the curl
    // header declares.
    fn = reinterpret_cast<F>(dlsym(library, name));
    return fn != nullptr;
}

} // namespace

const CurlLibrary* CurlLibrary::Load(std::string* error) {
    static CurlLibrary curl;
    static std::string why;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept loaded for the run: a TLS library under it may keep threads and handlers of its own.
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            const char* message = dlerror();
            why = message != nullptr ? message : "libcurl.so.4 not found";
            return;
        }
        CurlLibrary& c = curl;
        // The chain stops at the first missing name and leaves later pointers null; Load then
        // returns null, so callers do not get a half-filled table.
        const bool all =
            Bind(lib, c.global_init, "curl_global_init") && Bind(lib, c.easy_init, "curl_easy_init") &&
            Bind(lib, c.easy_setopt, "curl_easy_setopt") && Bind(lib, c.easy_perform, "curl_easy_perform") &&
            Bind(lib, c.easy_getinfo, "curl_easy_getinfo") &&
            Bind(lib, c.easy_cleanup, "curl_easy_cleanup") &&
            Bind(lib, c.easy_strerror, "curl_easy_strerror") &&
            Bind(lib, c.slist_append, "curl_slist_append") &&
            Bind(lib, c.slist_free_all, "curl_slist_free_all") &&
            Bind(lib, c.multi_init, "curl_multi_init") &&
            Bind(lib, c.multi_add_handle, "curl_multi_add_handle") &&
            Bind(lib, c.multi_remove_handle, "curl_multi_remove_handle") &&
            Bind(lib, c.multi_perform, "curl_multi_perform") && Bind(lib, c.multi_poll, "curl_multi_poll") &&
            Bind(lib, c.multi_info_read, "curl_multi_info_read") &&
            Bind(lib, c.multi_cleanup, "curl_multi_cleanup");
        if (!all) {
            why = "libcurl lacks a function";
            return;
        }
        if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = "libcurl would not initialise";
            return;
        }
        s_loaded = true;
    });
    // The reason is written only inside the once block, which has finished by now, so reading it
    // needs no lock. On success the caller's string is left untouched.
    if (!s_loaded && error != nullptr) *error = why;
    return s_loaded ? &curl : nullptr;
}

bool CurlLibrary::Loaded() {
    return s_loaded;
}
