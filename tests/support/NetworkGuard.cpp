/*
 * Keeps the test process on loopback by defining connect and getaddrinfo itself, ahead of the C
 * library's. Each call is judged by its address or host name: a permitted one goes on to the real
 * function found through next(), a refused one fails like an ordinary network error and is noted
 * in a shared list. takeRefused() hands that list over and empties it.
 */
#include "NetworkGuard.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {
std::mutex g_mutex;
// Built on first use, so a connect made during static initialisation finds it ready. Hold g_mutex
// while touching the list, as calls may come from several threads.
std::vector<std::string>& refused()
{
    static std::vector<std::string> list;
    return list;
}

void refuse(const std::string& what)
{
    std::fprintf(stderr, "NetworkGuard: refused %s (tests stay on loopback)\n", what.c_str());
    std::lock_guard<std::mutex> lock(g_mutex);
    refused().push_back(what);
}

bool loopbackV4(const in_addr& address)
{
    return (ntohl(address.s_addr) >> 24) == 127;
}

// Loopback, a local socket, or no address at all (an association dissolved).
bool allowed(const sockaddr* address, socklen_t length, std::string* text)
{
    if (!address || length < socklen_t(sizeof(sa_family_t)))
        return true;
    char buffer[INET6_ADDRSTRLEN] = {};
    switch (address->sa_family) {
    case AF_INET: {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &in->sin_addr, buffer, sizeof buffer);
        *text = std::string(buffer) + ":" + std::to_string(ntohs(in->sin_port));
        return loopbackV4(in->sin_addr);
    }
    case AF_INET6: {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &in6->sin6_addr, buffer, sizeof buffer);
        *text = "[" + std::string(buffer) + "]:" + std::to_string(ntohs(in6->sin6_port));
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr))
            return true;
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr)) {
            in_addr v4;
            std::memcpy(&v4, &in6->sin6_addr.s6_addr[12], sizeof v4);
            return loopbackV4(v4);
        }
        return false;
    }
    default:
        return true;   // local sockets, netlink, AF_UNSPEC
    }
}

bool loopbackName(const char* node)
{
    if (!node)
        return true;   // the local wildcard or loopback address
    const std::string name(node);
    if (name == "localhost" || name == "localhost." || name == "::1")
        return true;
    in_addr v4;
    return inet_pton(AF_INET, node, &v4) == 1 && loopbackV4(v4);
}

template <typename F>
F next(const char* name)
{
    // RTLD_NEXT skips this definition and finds the next one in search order; calling connect by
    // name would come straight back here.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" int connect(int fd, const sockaddr* address, socklen_t length)
{
    std::string text;
    if (!allowed(address, length, &text)) {
        refuse("connect " + text);
        errno = ENETUNREACH;
        return -1;
    }
    using Connect = int (*)(int, const sockaddr*, socklen_t);
    static const Connect real = next<Connect>("connect");
    return real(fd, address, length);
}

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    if (!loopbackName(node)) {
        refuse("lookup " + std::string(node));
        return EAI_NONAME;
    }
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const Lookup real = next<Lookup>("getaddrinfo");
    return real(node, service, hints, result);
}

QStringList NetworkGuard::takeRefused()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    QStringList lines;
    for (const std::string& line : refused())
        lines << QString::fromStdString(line);
    // Cleared under the same lock as the copy, so a refusal from another thread can't be lost in
    // between.
    refused().clear();
    return lines;
}
