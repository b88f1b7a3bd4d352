#pragma once

#include <QSettings>
#include <QVariant>

class QDomElement;
class QIODevice;

// Reads the XML property-list format into QVariant values: dict to
// QVariantMap, array to QVariantList, string, data (QByteArray), date
// (QDateTime, UTC), integer (int, or qlonglong when it does not fit), real
// (double) and true/false (bool).
class PListParser
{
public:
    // The root's value, or an invalid QVariant when the document is malformed.
    static QVariant parsePList(QIODevice* device);

    // A QSettings::ReadFunc: the top-level dict of the document as settings.
    static bool readSettings(QIODevice& device, QSettings::SettingsMap& map);

private:
    static QVariant parseElement(const QDomElement& element, int depth);
    static QVariant parseDict(const QDomElement& element, int depth);
    static QVariant parseArray(const QDomElement& element, int depth);
};
