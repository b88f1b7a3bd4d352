#pragma once

#include <functional>
#include <utility>

// Frees what a value holds on a pool thread instead of the caller's, so the
// GUI thread spends no time in proportion to records nobody shows any more.
// Only for values nothing else reaches once handed over (implicitly shared
// Qt containers may still be shared: their counts are atomic). When the
// last release under way has ended, the freed heap goes back to the system.
class BackgroundRelease
{
public:
    template <typename T>
    static void Release(T& value)
    {
        T held;
        std::swap(held, value);
        Start([held = std::move(held)]() mutable { T gone = std::move(held); });
    }

private:
    static void Start(std::function<void()> drop);
};
