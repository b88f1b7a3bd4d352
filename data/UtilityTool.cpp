/*
 * Turns a device's product type into a model name by searching an XML table beside the executable,
 * and supplies two log calls that discard their arguments. The lookup starts from a default name
 * and replaces it only on a match, so a failed step returns that default.
 */
#include "UtilityTool.h"

#include "AppPaths.h"
#include "BoundedFile.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

QString UtilityTool::ReadDeviceInfoFromXML(const QString& productType)
{
    QString model = QStringLiteral("iPhone");
    // An empty string is contained in every string, so without this exit the first well-formed
    // entry would match below.
    if (productType.isEmpty())
        return model;

    const QString dir = AppPaths::executableDir();
    QString path = dir + QStringLiteral("/deviceType_config.xml");
    if (!QFile::exists(path))
        path = dir + QStringLiteral("/deviceTypeConfig.xml");
    QByteArray content;
    if (!BoundedFile::Read(path, &content))
        return model;
    QDomDocument document;
    if (!document.setContent(content))
        return model;

    // Within one "devices" element the first match wins; a later "devices"
    // element with a match overrides an earlier one.
    for (QDomNode devices = document.documentElement().firstChild(); !devices.isNull();
         devices = devices.nextSibling()) {
        if (!devices.isElement() || devices.nodeName() != QLatin1String("devices"))
            continue;
        for (QDomNode entry = devices.firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
            if (!entry.isElement() || entry.nodeName() != QLatin1String("devieType"))
                continue;
            const QDomNodeList parts = entry.childNodes();
            // Name first, product types second; a comment inside the entry also counts as a child
            // node and gets the entry skipped.
            if (parts.count() != 2 || !parts.at(0).isElement() || !parts.at(1).isElement())
                continue;
            // Substring test, so one entry can serve several types: "iPhone10,1 iPhone10,4"
            // matches "iPhone10,4".
            if (parts.at(1).toElement().text().contains(productType)) {
                model = parts.at(0).toElement().text();
                break;
            }
        }
    }
    return model;
}

void UtilityTool::WriteToLogFile(const char*, ...)
{
}

void UtilityTool::WriteToOutputWindow(const char*, ...)
{
}
