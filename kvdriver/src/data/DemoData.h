#pragma once

#include <QByteArray>

namespace kvsim
{
// The "data" section of the built-in demo phone, as profile JSON.
QByteArray demoDataJson();
} // namespace kvsim
