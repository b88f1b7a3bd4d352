#pragma once

#include <QString>

// The rule for an address the program opens in the browser from a file it
// reads (the Help menu's link file, config.ini): a web page only.
class WebAddress
{
public:
    // A valid http or https address with a host (blanks at the ends ignored).
    static bool IsWeb(const QString& text);
};
