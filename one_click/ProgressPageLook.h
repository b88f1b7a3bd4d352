#pragma once

#include "OneKeyClearPageIndex.h"

#include <QString>

// What each progress page of the one-click model shows while its run goes
// on: the text beside the device and the animation above it.
class ProgressPageLook
{
public:
    ProgressPageLook() = delete;

    struct Entry
    {
        OneKeyClearPageIndex page;
        const char* context; // translation context: the class of the page
        const char* text;
        const char* animation; // in the skin's image folder
    };

    // The page's entry; nullptr for a page the table does not name.
    static const Entry* Find(OneKeyClearPageIndex page);
    // The entry's text, translated.
    static QString Text(const Entry& entry);
    // The entry's animation as a path in the skin.
    static QString Gif(const Entry& entry);
};
