/*
 * Holds what one table row shows; the thumbnail path alone comes late, from a stored function that
 * runs on the first Thumbnail() call.
 */
#include "KVCustomModelItem.h"

#include <utility>

void KVCustomModelItem::createModelItem(bool checked, QString thumbnail, QString name, QString format, QString size,
                                        int tag, bool visible)
{
    bIsChecked = checked;
    strThumbnail = std::move(thumbnail);
    strName = std::move(name);
    strFormat = std::move(format);
    strSize = std::move(size);
    nTag = tag;
    bIsVisible = visible;
}

void KVCustomModelItem::SetThumbnailSource(std::function<QString()> source)
{
    m_fnThumbnail = std::move(source);
}

QString KVCustomModelItem::Thumbnail()
{
    if (m_fnThumbnail) {
        strThumbnail = m_fnThumbnail();
        // Dropping the function keeps the lookup to one run, even when it found an empty path.
        m_fnThumbnail = nullptr;
    }
    return strThumbnail;
}
