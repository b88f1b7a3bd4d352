#pragma once

#include <QString>

#include <functional>

// One row of the large-file table.
class KVCustomModelItem
{
public:
    KVCustomModelItem() = default;

    void createModelItem(bool checked, QString thumbnail, QString name, QString format, QString size, int tag,
                         bool visible);

    // The thumbnail is found when the row first asks for it.
    void SetThumbnailSource(std::function<QString()> source);
    QString Thumbnail();

    bool bIsChecked = false;
    QString strThumbnail;
    QString strName;
    QString strFormat;
    QString strSize;
    int nTag = -1;
    bool bIsVisible = false;

private:
    std::function<QString()> m_fnThumbnail;
};
