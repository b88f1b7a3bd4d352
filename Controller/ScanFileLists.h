#pragma once

#include "ScanRecords.h"

// Which list of the store's scan results holds the files of a one-click kind.
class ScanFileLists
{
public:
    using FileList = QList<ScanResultInfo> ScanResultset::*;

    // The list of a file kind; null for the photo and app kinds and unknown ones.
    static FileList For(int kind);
};
