#include "PListParser.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QIODevice>
#include <QtDebug>

namespace {
// Deeper nesting than any real property list; stops runaway recursion.
const int kMaxDepth = 256;
}

QVariant PListParser::parsePList(QIODevice* device)
{
    if (!device) {
        qWarning() << "PListParser Warning: Could not parse PList file!" << "no input";
        return QVariant();
    }
    QDomDocument doc;
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    if (!doc.setContent(device, false, &errorMessage, &errorLine, &errorColumn)) {
        qWarning() << "PListParser Warning: Could not parse PList file!";
        qWarning() << "Error at line" << errorLine << "column" << errorColumn << ":" << errorMessage;
        return QVariant();
    }
    const QDomElement root = doc.documentElement();
    if (root.attribute(QStringLiteral("version")) != QLatin1String("1.0"))
        qWarning() << "PListParser Warning: plist is using an unknown format version, parsing might fail unexpectedly";
    const QDomElement first = root.firstChildElement();
    if (first.isNull())
        return QVariant();
    return parseElement(first, 0);
}

bool PListParser::readSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    // An empty file is a new, empty settings file.
    if (!device.isSequential() && device.size() == 0)
        return true;
    const QVariant value = parsePList(&device);
    if (value.type() != QVariant::Map)
        return false;
    const QVariantMap entries = value.toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        map.insert(it.key(), it.value());
    return true;
}

QVariant PListParser::parseElement(const QDomElement& element, int depth)
{
    if (depth > kMaxDepth) {
        qWarning() << "PListParser Warning: Invalid tag found: " << element.tagName() << "(nested too deeply)";
        return QVariant();
    }
    const QString tag = element.tagName();
    if (tag == QLatin1String("dict"))
        return parseDict(element, depth);
    if (tag == QLatin1String("array"))
        return parseArray(element, depth);
    if (tag == QLatin1String("string"))
        return element.text();
    if (tag == QLatin1String("data"))
        return QByteArray::fromBase64(element.text().toLatin1());
    if (tag == QLatin1String("date"))
        return QDateTime::fromString(element.text().trimmed(), Qt::ISODate).toUTC();
    if (tag == QLatin1String("integer")) {
        bool ok = false;
        const qlonglong number = element.text().trimmed().toLongLong(&ok);
        if (!ok)
            return QVariant();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return int(number);
        return number;
    }
    if (tag == QLatin1String("real")) {
        bool ok = false;
        const double number = element.text().trimmed().toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (tag == QLatin1String("true"))
        return true;
    if (tag == QLatin1String("false"))
        return false;
    qWarning() << "PListParser Warning: Invalid tag found: " << tag;
    return QVariant();
}

QVariant PListParser::parseDict(const QDomElement& element, int depth)
{
    QVariantMap result;
    QDomElement child = element.firstChildElement();
    while (!child.isNull()) {
        if (child.tagName() != QLatin1String("key")) {
            qWarning() << "PListParser Warning: Invalid tag found: " << child.tagName();
            child = child.nextSiblingElement();
            continue;
        }
        const QString key = child.text();
        const QDomElement value = child.nextSiblingElement();
        if (value.isNull())
            break;
        result.insert(key, parseElement(value, depth + 1));
        child = value.nextSiblingElement();
    }
    return result;
}

QVariant PListParser::parseArray(const QDomElement& element, int depth)
{
    QVariantList result;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        result.append(parseElement(child, depth + 1));
    return result;
}
