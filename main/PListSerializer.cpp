/*
 * Builds XML property lists from QVariant trees and puts them on disk or hands them to QSettings.
 * toPList writes the document frame and appendValue recurses through maps and lists, with
 * IsWritable asked before a value goes out. Text passes through helpers that replace or escape
 * what XML would refuse or change. Storing a single preference reads the present file, changes one
 * key in the map and replaces the file with the result. For QSettings, the writer here is
 * registered together with the parser's reader as one format.
 */
#include "PListSerializer.h"

#include "AppPaths.h"
#include "BoundedFile.h"
#include "PListParser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <QtDebug>

namespace {

bool isXmlChar(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Text as XML can hold it: a character no XML document may contain (a
// control character, U+FFFE, U+FFFF, a lone surrogate) becomes U+FFFD, so
// one value can never make the whole file unreadable.
QString xmlText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool replaced = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character in two units, so both are copied and i moves past the
        // second; otherwise the low half would be met alone and replaced. For example, a, U+0001,
        // b comes out as a, U+FFFD, b.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
        } else if (!c.isSurrogate() && isXmlChar(c.unicode())) {
            result += c;
        } else {
            result += QChar(QChar::ReplacementCharacter);
            replaced = true;
        }
    }
    if (replaced)
        qWarning() << "PListSerializer: characters XML cannot hold were replaced in" << result.left(40);
    return result;
}

// Writes text so that a reader gives it back as it is: a carriage return
// as a character reference (a bare one would be read as a line end).
void writeText(QXmlStreamWriter& writer, const QString& text)
{
    // Splitting at the carriage returns leaves one between each two parts, so a reference goes
    // before every part but the first: a, CR, b is written as a&#13;b, and a lone CR as just the
    // reference.
    const QStringList parts = xmlText(text).split(QLatin1Char('\r'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        if (!parts.at(i).isEmpty())
            writer.writeCharacters(parts.at(i));
    }
}

void writeTextElement(QXmlStreamWriter& writer, const QString& tag, const QString& text)
{
    writer.writeStartElement(tag);
    writeText(writer, text);
    writer.writeEndElement();
}

QString dateText(const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    // Milliseconds appear only when there are some: a quarter second past ten ends in
    // 10:00:00.250Z, ten sharp in 10:00:00Z.
    return utc.toString(utc.time().msec() != 0 ? Qt::ISODateWithMs : Qt::ISODate);
}

} // namespace

QByteArray PListSerializer::toPList(const QVariant& value)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    writer.writeStartElement(QStringLiteral("plist"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // An unwritable root still gives a well-formed document, but with an empty plist element,
    // which the parser reads as an invalid QVariant.
    if (IsWritable(value))
        appendValue(writer, value);
    else
        qWarning() << "PListSerializer::appendValue: value of type" << value.typeName() << "left out";
    writer.writeEndElement();
    writer.writeEndDocument();
    return text;
}

bool PListSerializer::IsWritable(const QVariant& value)
{
    // Containers are named here because appendValue writes them by their items; whether an item
    // can be written is asked when its turn comes.
    switch (value.userType()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return true;
    default:
        // Every other kind written (bool, dates, data, numbers, text) converts to text.
        return value.isValid() && value.canConvert<QString>();
    }
}

// Expects a value IsWritable has accepted, since the default branch writes whatever toString()
// returns. Containers recurse, and the elements nest as the values do.
void PListSerializer::appendValue(QXmlStreamWriter& writer, const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        writer.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // Tested before the key is written: after a key without a value, the parser would take
            // the next key element as that value.
            if (!IsWritable(it.value())) {
                qWarning() << "PListSerializer::appendValue: value of type" << it.value().typeName() << "left out";
                continue;
            }
            writeTextElement(writer, QStringLiteral("key"), it.key());
            appendValue(writer, it.value());
        }
        writer.writeEndElement();
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        writer.writeStartElement(QStringLiteral("array"));
        const QVariantList list = value.toList();
        for (const QVariant& item : list) {
            if (IsWritable(item))
                appendValue(writer, item);
            else
                qWarning() << "PListSerializer::appendValue: value of type" << item.typeName() << "left out";
        }
        writer.writeEndElement();
        return;
    }
    case QMetaType::Bool:
        writer.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    case QMetaType::QDate:
        // Midnight is set in UTC so that dateText's conversion cannot move the date to a
        // neighbouring day. It reads back as a QDateTime.
        writeTextElement(writer, QStringLiteral("date"), dateText(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)));
        return;
    case QMetaType::QDateTime:
        writeTextElement(writer, QStringLiteral("date"), dateText(value.toDateTime()));
        return;
    case QMetaType::QByteArray:
        writeTextElement(writer, QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        return;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        // The width of the type is not recorded; the parser picks int or a 64-bit type by the size
        // of the number, so a qlonglong 5 returns as int 5.
        writeTextElement(writer, QStringLiteral("integer"), QString::number(value.toLongLong()));
        return;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        writeTextElement(writer, QStringLiteral("integer"), QString::number(value.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough to restore any finite double exactly: 0.1 is
        // written as 0.10000000000000001 and reads back as the same number.
        writeTextElement(writer, QStringLiteral("real"), QString::number(value.toDouble(), 'g', 17));
        return;
    default:
        writeTextElement(writer, QStringLiteral("string"), value.toString());
        return;
    }
}

QString PListSerializer::PreferencesFile()
{
    return AppPaths::homeDir() + QStringLiteral("/Library/Preferences/com.kelvaro.tidradesk.plist");
}

bool PListSerializer::WriteToPList(const QVariantMap& values)
{
    return WriteRecordPList(PreferencesFile(), values);
}

bool PListSerializer::WriteLanguageToPList(const QString& language)
{
    return WriteKeyLanguageToPList(QStringLiteral("CurrentLanguage"), language);
}

// Works for any key, not just the language, by reading the file, changing the map and writing it
// back whole.
bool PListSerializer::WriteKeyLanguageToPList(const QString& key, const QVariant& value)
{
    // A preferences file that is no regular file is left alone.
    if (!BoundedFile::Usable(PreferencesFile()))
        return false;
    // When the parse yields nothing, toMap() gives an empty map and the new file holds this key
    // alone.
    QVariantMap values = PListParser::parsePListFile(PreferencesFile()).toMap();
    values.insert(key, value);
    return WriteToPList(values);
}

bool PListSerializer::WriteRecordPList(const QString& path, const QVariant& value)
{
    // QSaveFile does not create missing folders. If this fails, the open below fails and reports
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "PListSerializer::WriteRecordPList: cannot write" << path << file.errorString();
        return false;
    }
    // The result needs no test here: QSaveFile remembers a write error and commit() then fails,
    // leaving the earlier file in place.
    file.write(toPList(value));
    if (!file.commit()) {
        qWarning() << "PListSerializer::WriteRecordPList: cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

bool PListSerializer::writeSettings(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QByteArray text = toPList(QVariantMap(map));
    // A short write or an error (-1) differs from the size and is reported to QSettings as
    // failure.
    return device.write(text) == text.size();
}

QSettings::Format PListSerializer::settingsFormat()
{
    // The static makes registration happen once; each call of registerFormat would otherwise take
    // another of the few custom format slots.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("plist"), PListParser::readSettings, PListSerializer::writeSettings);
    return format;
}
