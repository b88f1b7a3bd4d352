#pragma once

#include <QString>

// One row of the large-file table.
class KVCustomModelItem
{
public:
    KVCustomModelItem() = default;

    void createModelItem(bool checked, QString thumbnail, QString name, QString format, QString size, int tag,
                         bool visible);

    bool bIsChecked = false;
    QString strThumbnail;
    QString strName;
    QString strFormat;
    QString strSize;
    int nTag = -1;
    bool bIsVisible = false;
};
