#pragma once

#include <QString>

// The message of a selective erase that failed on the device (a category
// erase or the restore), ending in the error code itself.
QString RestoreFailureText(int code);
