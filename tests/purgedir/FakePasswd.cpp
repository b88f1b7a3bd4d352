// Preloaded into purgedir by its tests in place of the password database:
// getpwuid answers for the process's real user id with the home folder
// named by PURGEDIR_TEST_PW_DIR, and with no entry when it is unset.

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

extern "C" struct passwd* getpwuid(uid_t uid)
{
    static char name[] = "tester";
    static char empty[] = "";
    static struct passwd entry;
    char* home = std::getenv("PURGEDIR_TEST_PW_DIR");
    if (!home || uid != ::getuid())
        return nullptr;
    entry = passwd();
    entry.pw_name = name;
    entry.pw_passwd = empty;
    entry.pw_uid = uid;
    entry.pw_gid = ::getgid();
    entry.pw_gecos = empty;
    entry.pw_dir = home;
    entry.pw_shell = empty;
    return &entry;
}
