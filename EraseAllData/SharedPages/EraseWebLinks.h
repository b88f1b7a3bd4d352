#pragma once

#include <QString>

// The maker's web pages the erase pages open; the addresses follow the
// build's configured host.
class EraseWebLinks
{
public:
    static QString IphoneIssuesPage();   // how to turn Find My iPhone off
    static QString SupportPage();        // the product's support page
    static QString UnlockProductPage();  // screen-lock and Find My iPhone removal product
    static QString TechSupportPage();    // "Why failed?"
    // Opens the address in the default browser.
    static void Open(const QString& address);
};
