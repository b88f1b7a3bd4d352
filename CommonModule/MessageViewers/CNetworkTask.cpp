/*
 * Has libcurl set up before any task can run a request.
 */
#include "CNetworkTask.h"

#include <curl/curl.h>

#include <mutex>

CNetworkTask::CNetworkTask()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}
