/*
 * Opens libcurl at run time and hands out a table of its functions, so nothing else here needs to
 * link to it. curl_library() runs open_library() once; that loads the library, fills the table
 * through take() and runs curl's global initialisation. The outcome, good or bad, stays in a
 * static Opened, so each later call gets the same table or the same error text.
 */
#include "platform/sys/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace platform::sys::detail {

namespace {

// The library the program was built against.
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Opened {
    CurlLibrary library;
    bool ok = false;
    std::string error;
};

// Function is deduced from the pointer being filled, so the cast takes its type from the table's
// declaration; nothing checks that this matches the library's real signature.
template <typename Function>
bool take(void* handle, const char* name, Function& function, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        error = std::string(kCurlSoname) + " has no " + name;
        return false;
    }
    function = reinterpret_cast<Function>(symbol);
    return true;
}

Opened open_library() {
    Opened out;
    // Kept open for the rest of the process: its handles may live as long.
    void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        out.error = std::string(kCurlSoname) + " could not be loaded: " + (reason ? reason : "unknown reason");
        return out;
    }
    CurlLibrary& l = out.library;
    CURLcode (*global_init)(long) = nullptr;
    // The && chain stops at the first missing symbol, so the error names that one and the table
    // stays partly filled; ok then remains false and curl_library() withholds the table.
    const bool all = take(handle, "curl_global_init", global_init, out.error) &&
                     take(handle, "curl_easy_init", l.easy_init, out.error) &&
                     take(handle, "curl_easy_setopt", l.easy_setopt, out.error) &&
                     take(handle, "curl_easy_perform", l.easy_perform, out.error) &&
                     take(handle, "curl_easy_getinfo", l.easy_getinfo, out.error) &&
                     take(handle, "curl_easy_cleanup", l.easy_cleanup, out.error) &&
                     take(handle, "curl_easy_strerror", l.easy_strerror, out.error) &&
                     take(handle, "curl_slist_append", l.slist_append, out.error) &&
                     take(handle, "curl_slist_free_all", l.slist_free_all, out.error) &&
                     take(handle, "curl_multi_init", l.multi_init, out.error) &&
                     take(handle, "curl_multi_add_handle", l.multi_add_handle, out.error) &&
                     take(handle, "curl_multi_remove_handle", l.multi_remove_handle, out.error) &&
                     take(handle, "curl_multi_perform", l.multi_perform, out.error) &&
                     take(handle, "curl_multi_poll", l.multi_poll, out.error) &&
                     take(handle, "curl_multi_info_read", l.multi_info_read, out.error) &&
                     take(handle, "curl_multi_cleanup", l.multi_cleanup, out.error);
    if (!all) return out;
    // Must come before any other curl call. It is not kept in the table, since it runs just here,
    // under call_once.
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        out.error = std::string(kCurlSoname) + " could not be initialised";
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace

const CurlLibrary* curl_library(std::string& error) {
    // Threads arriving together wait for the first to finish. A failed load is not tried again.
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened = open_library(); });
    if (!opened.ok) {
        error = opened.error;
        return nullptr;
    }
    return &opened.library;
}

}  // namespace platform::sys::detail
