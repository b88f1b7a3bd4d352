/*
 * Loads libcurl at run time and offers its functions as pointers. The first Get() runs Load() and
 * later calls reuse its outcome, so a failure is not retried. After a success the library stays
 * open, which keeps the pointers valid.
 */
#include "CurlLibrary.h"

#include "LogCategories.h"

#include <dlfcn.h>

#include <mutex>

namespace {
const char* const kSoname = "libcurl.so.4";

template <typename Function>
bool Resolve(void* library, const char* name, Function* function)
{
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}
} // namespace

const CurlLibrary* CurlLibrary::Get()
{
    static CurlLibrary library;
    static bool loaded = false;
    static std::once_flag once;
    // Threads that arrive during the load wait here until it has finished, so none sees a
    // half-filled table.
    std::call_once(once, [] { loaded = library.Load(); });
    return loaded ? &library : nullptr;
}

bool CurlLibrary::Load()
{
    // RTLD_NOW makes an unresolved function fail here rather than during a download; RTLD_LOCAL
    // keeps curl's symbols from serving libraries loaded later.
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qCWarning(lcMain, "%s could not be loaded (%s): web pictures are not downloaded", kSoname, dlerror());
        return false;
    }
    CURLcode (*global_init)(long) = nullptr;
    // The chain stops at the first missing name. Pointers already set are then useless after
    // dlclose, but Get() answers null, so no caller receives them.
    if (!Resolve(library, "curl_global_init", &global_init) || !Resolve(library, "curl_easy_init", &easy_init)
        || !Resolve(library, "curl_easy_setopt", &easy_setopt) || !Resolve(library, "curl_easy_perform", &easy_perform)
        || !Resolve(library, "curl_easy_getinfo", &easy_getinfo)
        || !Resolve(library, "curl_easy_cleanup", &easy_cleanup)) {
        qCWarning(lcMain, "%s lacks a function the downloads use: web pictures are not downloaded", kSoname);
        dlclose(library);
        return false;
    }
    if (global_init(CURL_GLOBAL_ALL) != CURLE_OK) {
        qCWarning(lcMain, "%s could not be initialised: web pictures are not downloaded", kSoname);
        return false;
    }
    return true;
}
