// Feeds arbitrary bytes to the INI reader as a file, then reads every entry
// back through the getters and the writers and checks the dictionary.

#include "dictionary.h"
#include "iniparser.h"
#include "iniparser_dump.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int g_fd = -1;
std::string g_path;
FILE* g_sink = nullptr;

int silent(const char*, ...)
{
    return 0;
}

// Unlike assert, this still aborts when NDEBUG is defined.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void exercise(const dictionary* d)
{
    int used = 0;
    // Slots may be empty, so the walk covers the whole capacity and the used ones must add up to
    // count.
    for (int i = 0; i < d->capacity; ++i) {
        const char* key = d->keys[i];
        if (!key)
            continue;
        ++used;
        for (const char* p = key; *p; ++p)
            check(!(*p >= 'A' && *p <= 'Z'));
        check(d->hashes[i] == dictionary_hash(key));
        check(iniparser_find_entry(d, key) == 1);
        // Results are ignored: the conversions only have to survive whatever text the value holds.
        iniparser_getint(d, key, 0);
        iniparser_getlongint(d, key, 0);
        iniparser_getdouble(d, key, 0.0);
        iniparser_getboolean(d, key, -1);
        // Compares pointers: the getter must hand back the stored value itself, not an equal copy.
        check(iniparser_getstring(d, key, "") == d->values[i]);
    }
    check(used == d->count);

    const int sections = iniparser_getnsec(d);
    for (int n = 0; n < sections; ++n) {
        const char* name = iniparser_getsecname(d, n);
        check(name != nullptr);
        const int keys = iniparser_getsecnkeys(d, name);
        // The extra slot keeps data() non-null for a section without keys.
        std::vector<const char*> list(size_t(keys) + 1, nullptr);
        iniparser_getseckeys(d, name, list.data());
    }
    iniparser_dump(d, g_sink);
    iniparser_dump_ini(d, g_sink);
    iniparser_patch_dump_ini(d, g_sink);
    dictionary_dump(d, g_sink);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    iniparser_set_error_callback(silent);
    g_fd = memfd_create("fuzz.ini", 0);
    if (g_fd < 0)
        std::abort();
    // The loader takes a path, and opening this one starts reading at offset 0 each time.
    g_path = "/proc/self/fd/" + std::to_string(g_fd);
    g_sink = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Truncating first drops the previous input's tail: 4 bytes written after 10 would otherwise
    // leave 6 old ones.
    if (ftruncate(g_fd, 0) != 0 || (size > 0 && pwrite(g_fd, data, size, 0) != ssize_t(size)))
        std::abort();
    dictionary* d = iniparser_load(g_path.c_str());
    if (d)
        exercise(d);
    iniparser_freedict(d);

    // The line parser on its own, with a section carried between calls.
    std::string section = "s";
    std::string key;
    std::string value;
    // Built with an explicit length, so zero bytes inside the input reach the parser too.
    iniparser_line(std::string(reinterpret_cast<const char*>(data), size), section, key, value);
    return 0;
}
