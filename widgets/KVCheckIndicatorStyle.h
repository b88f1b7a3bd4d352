#pragma once

#include <QString>

// The style rules that draw a check box's indicator from skin images, one
// image per state (with and without the pointer over it).
class KVCheckIndicatorStyle
{
public:
    struct Images
    {
        const char* unchecked;
        const char* uncheckedHover;
        const char* checked;
        const char* checkedHover;
        const char* partial;
        const char* partialHover;
    };

    // property: the style property that shows the image, "image" or
    // "border-image"; the images are file names in the skin's folder.
    static QString Rules(const char* property, const Images& images);
};
