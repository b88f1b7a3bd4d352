#pragma once

#include <QSettings>
#include <QVariant>

class QIODevice;
class QXmlStreamReader;

// Reads the XML property-list format into QVariant values: dict to
// QVariantMap, array to QVariantList, string, data (QByteArray), date
// (QDateTime, UTC), integer (int, or qlonglong / qulonglong when it does not
// fit), real (double) and true/false (bool). The document is read as a
// stream: one nested deeper than a fixed limit is refused as malformed.
class PListParser
{
public:
    // The root's value, or an invalid QVariant when the document is malformed.
    static QVariant parsePList(QIODevice* device);
    // The root's value of a file read by the rule of BoundedFile; invalid
    // when it is missing, refused or malformed.
    static QVariant parsePListFile(const QString& path);

    // A QSettings::ReadFunc: the top-level dict of the document as settings.
    static bool readSettings(QIODevice& device, QSettings::SettingsMap& map);

private:
    // Each reads from the start of its element to its end.
    static QVariant parseElement(QXmlStreamReader& reader, int depth);
    static QVariant parseDict(QXmlStreamReader& reader, int depth);
    static QVariant parseArray(QXmlStreamReader& reader, int depth);
};
