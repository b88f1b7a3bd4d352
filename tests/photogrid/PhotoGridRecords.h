/*
 * Builds photo records grouped by day in the form the grid's loadPhotos() takes. An added photo
 * gets a PHOTO_INFO and a PHOTO_DATA pointing to it, and the map lists the PHOTO_DATA under its
 * day; both hold the tick and the size. The map's pointers are plain ones, so a Photos object must
 * outlive the grid that shows it.
 */
#pragma once

#include "ScanRecords.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

// Records of one test or picture: the PHOTO_INFO and PHOTO_DATA the grid points to.
struct Photos
{
    // Held by pointer, so a growing vector does not move records whose addresses are already given
    // out.
    std::vector<std::unique_ptr<PHOTO_INFO>> infos;
    std::vector<std::unique_ptr<PHOTO_DATA>> data;
    QMap<QString, QList<PHOTO_DATA*>> map;

    PHOTO_DATA* add(const QString& day, const QString& path = QString(), bool checked = false, int type = 0,
                    quint64 size = 1)
    {
        infos.push_back(std::make_unique<PHOTO_INFO>());
        PHOTO_INFO* info = infos.back().get();
        info->bIsChecked = checked;
        info->llFileSize = size;
        info->nType = type;
        data.push_back(std::make_unique<PHOTO_DATA>());
        PHOTO_DATA* record = data.back().get();
        record->strFilePath = path;
        record->llFileSize = qint64(size);
        record->strDate = day;
        record->pPhotoInfo = info;
        record->bIsChecked = checked;
        record->nType = type;
        // Makes the day's entry at its first photo; within a day the photos keep the order they
        // were added in.
        map[day].append(record);
        return record;
    }
    // With a count of 0 the day gets no entry in the map.
    void addDay(const QString& day, int count, bool checked = false)
    {
        for (int i = 0; i < count; ++i)
            add(day, QString(), checked);
    }
};
