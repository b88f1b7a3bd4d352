#pragma once

#include <QString>

// The message for the error code of a failed device backup, ending in the
// code itself. Code 1003 has no message; callers handle it before asking.
QString BackupFailureText(int code);
