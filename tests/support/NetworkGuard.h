#pragma once

#include <QStringList>

// Keeps every test program on the loopback interface. The test programs
// define connect() and getaddrinfo() themselves (in NetworkGuard.cpp), ahead
// of the C library, for Qt, libcurl and the tests alike: a connection to an
// address outside 127.0.0.0/8 and ::1, or a name lookup of anything but
// "localhost" or a loopback address, is refused (ENETUNREACH, EAI_NONAME)
// and recorded. The test main fails the run when anything was recorded.
class NetworkGuard
{
public:
    // What was refused since the start (or the last take), one line each
    // ("connect 192.0.2.1:443", "lookup www.example.com"), and forgets it.
    static QStringList takeRefused();
};
