/*
 * Turns an XML property list into a tree of QVariants by recursive descent over a stream reader. A
 * file is first read whole into memory and then takes the same road as a device: the root element
 * is entered, its first child is parsed, and dicts and arrays call back into parseElement for
 * their contents. The functions share one reader and no other state, so each must leave it on the
 * end tag of its own element. An XML error anywhere discards the value built so far.
 */
#include "PListParser.h"

#include "BoundedFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QtDebug>

#include <limits>

namespace {
// Deeper nesting than any real property list; a deeper document is refused
// while it is read, before anything is built from it.
const int kMaxDepth = 256;
}

QVariant PListParser::parsePListFile(const QString& path)
{
    QByteArray content;
    if (!BoundedFile::Read(path, &content))
        return QVariant();
    // The buffer refers to content without copying it, so content must outlive the parse.
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    return parsePList(&buffer);
}

QVariant PListParser::parsePList(QIODevice* device)
{
    if (!device) {
        qWarning() << "PListParser Warning: Could not parse PList file!" << "no input";
        return QVariant();
    }
    QXmlStreamReader reader(device);
    QVariant value;
    // The first start element is the root, whose name is not tested; the second is the value
    // itself. Further children of the root are read but not kept.
    if (reader.readNextStartElement()) {
        if (reader.attributes().value(QLatin1String("version")) != QLatin1String("1.0"))
            qWarning() << "PListParser Warning: plist is using an unknown format version, parsing might fail unexpectedly";
        if (reader.readNextStartElement())
            value = parseElement(reader, 0);
    }
    // The rest must be well-formed too.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        qWarning() << "PListParser Warning: Could not parse PList file!";
        qWarning() << "Error at line" << reader.lineNumber() << "column" << reader.columnNumber() << ":"
                   << reader.errorString();
        return QVariant();
    }
    return value;
}

bool PListParser::readSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    // An empty file is a new, empty settings file.
    if (!device.isSequential() && device.size() == 0)
        return true;
    const QVariant value = parsePList(&device);
    // A failed parse and a root value that is no dict both end here, before map is touched.
    if (value.type() != QVariant::Map)
        return false;
    const QVariantMap entries = value.toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        map.insert(it.key(), it.value());
    return true;
}

QVariant PListParser::parseElement(QXmlStreamReader& reader, int depth)
{
    // The root's value has depth 0, so depth 256 still passes and 257 is refused. The raised error
    // also ends the callers' loops, because readNextStartElement returns false from then on.
    if (depth > kMaxDepth) {
        reader.raiseError(QStringLiteral("nested too deeply"));
        return QVariant();
    }
    const QString tag = reader.name().toString();
    if (tag == QLatin1String("dict"))
        return parseDict(reader, depth);
    if (tag == QLatin1String("array"))
        return parseArray(reader, depth);
    if (tag == QLatin1String("true") || tag == QLatin1String("false")) {
        reader.skipCurrentElement();
        return tag == QLatin1String("true");
    }
    const bool known = tag == QLatin1String("string") || tag == QLatin1String("data") || tag == QLatin1String("date")
                       || tag == QLatin1String("integer") || tag == QLatin1String("real");
    if (!known) {
        qWarning() << "PListParser Warning: Invalid tag found: " << tag;
        reader.skipCurrentElement();
        return QVariant();
    }
    const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    if (tag == QLatin1String("string"))
        return text;
    if (tag == QLatin1String("data"))
        return QByteArray::fromBase64(text.toLatin1());
    if (tag == QLatin1String("date"))
        return QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs).toUTC();
    bool ok = false;
    if (tag == QLatin1String("integer")) {
        // 7 becomes an int and 3000000000 a qlonglong, while 18446744073709551615 fails here and
        // is read as unsigned below. Text that fits neither range gives an invalid QVariant.
        const qlonglong number = text.trimmed().toLongLong(&ok);
        if (!ok) {
            // Above the signed range: kept as an unsigned number.
            const qulonglong big = text.trimmed().toULongLong(&ok);
            return ok ? QVariant(big) : QVariant();
        }
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return int(number);
        return number;
    }
    const double number = text.trimmed().toDouble(&ok);
    return ok ? QVariant(number) : QVariant();
}

QVariant PListParser::parseDict(QXmlStreamReader& reader, int depth)
{
    QVariantMap result;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("key")) {
            qWarning() << "PListParser Warning: Invalid tag found: " << reader.name().toString();
            reader.skipCurrentElement();
            continue;
        }
        const QString key = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        // False means the dict's own end tag was reached; reading on from there would consume the
        // parent's content.
        if (!reader.readNextStartElement())
            break; // a key without a value ends the dict
        // A repeated key keeps its last value. A value with an unknown tag is stored as an invalid
        // QVariant.
        result.insert(key, parseElement(reader, depth + 1));
    }
    return result;
}

QVariant PListParser::parseArray(QXmlStreamReader& reader, int depth)
{
    QVariantList result;
    while (reader.readNextStartElement())
        result.append(parseElement(reader, depth + 1));
    return result;
}
