#pragma once

class IJunkCleaner;
class IPhoneScrubkit;

// Which of the device's junk cleaners serves a one-click scan kind.
class JunkCleanerLookup
{
public:
    using Getter = int (IPhoneScrubkit::*)(IJunkCleaner**);

    // The device's getter of the cleaner for kind, or null when kind is no
    // junk kind.
    static Getter For(int kind);
};
