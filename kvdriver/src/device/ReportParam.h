#pragma once

#include <QtGlobal>

namespace kvsim
{
// An error code as a report's unsigned parameter.
inline unsigned long long asParam(qint64 code)
{
    return static_cast<unsigned long long>(code);
}
} // namespace kvsim
