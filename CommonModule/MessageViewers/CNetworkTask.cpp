#include "CNetworkTask.h"

CNetworkTask::CNetworkTask() = default;
