#pragma once

// The translation the installed program loads at start-up (the product name
// in the window title): a test whose pictures or checks show the window as
// users see it installs it before the window is built.
class ProgramTranslation
{
public:
    // False when the built translation file is missing or unreadable.
    static bool install();
};
