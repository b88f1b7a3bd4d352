#pragma once

// The pauses of cmdexec, in milliseconds, scaled by the environment variable
// TIDRA_TIME_SCALE (a factor such as 0.001, read once; the program runs at 1).
class CommandDelays
{
public:
    static constexpr int EntryPause = 1000; // after each listed directory

    // ms times the scale, never below 1 for a positive ms.
    static int scaled(int ms);
};
