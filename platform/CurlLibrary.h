#pragma once

#include <curl/curl.h>

// libcurl, loaded by its Debian name the first time a download needs it,
// so that the program starts without it and the libraries it pulls in.
// Get() answers null (and logs why, once) when it cannot be loaded.
class CurlLibrary
{
public:
    static const CurlLibrary* Get();

    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;

private:
    CurlLibrary() = default;
    bool Load();
};
