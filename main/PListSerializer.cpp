#include "PListSerializer.h"

#include "AppPaths.h"
#include "PListParser.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

QByteArray PListSerializer::toPList(const QVariant& value)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("plist"));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    doc.appendChild(root);
    appendValue(doc, root, value);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n")
           + doc.toByteArray(4);
}

bool PListSerializer::appendValue(QDomDocument& doc, QDomElement& parent, const QVariant& value)
{
    auto appendText = [&](const QString& tag, const QString& text) {
        QDomElement element = doc.createElement(tag);
        element.appendChild(doc.createTextNode(text));
        parent.appendChild(element);
    };

    switch (value.userType()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QDomElement dict = doc.createElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            QDomElement key = doc.createElement(QStringLiteral("key"));
            key.appendChild(doc.createTextNode(it.key()));
            dict.appendChild(key);
            if (!appendValue(doc, dict, it.value()))
                dict.removeChild(key);
        }
        parent.appendChild(dict);
        return true;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QDomElement array = doc.createElement(QStringLiteral("array"));
        const QVariantList list = value.toList();
        for (const QVariant& item : list)
            appendValue(doc, array, item);
        parent.appendChild(array);
        return true;
    }
    case QMetaType::Bool:
        parent.appendChild(doc.createElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false")));
        return true;
    case QMetaType::QDate:
        appendText(QStringLiteral("date"), QDateTime(value.toDate(), QTime(0, 0), Qt::UTC).toString(Qt::ISODate));
        return true;
    case QMetaType::QDateTime:
        appendText(QStringLiteral("date"), value.toDateTime().toUTC().toString(Qt::ISODate));
        return true;
    case QMetaType::QByteArray:
        appendText(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        return true;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        appendText(QStringLiteral("integer"), QString::number(value.toLongLong()));
        return true;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        appendText(QStringLiteral("integer"), QString::number(value.toULongLong()));
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        appendText(QStringLiteral("real"), QString::number(value.toDouble(), 'g', 17));
        return true;
    case QMetaType::QString:
        appendText(QStringLiteral("string"), value.toString());
        return true;
    default:
        break;
    }
    if (value.isValid() && value.canConvert<QString>()) {
        appendText(QStringLiteral("string"), value.toString());
        return true;
    }
    qWarning() << "PListSerializer::appendValue: value of type" << value.typeName() << "left out";
    return false;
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

bool PListSerializer::WriteKeyLanguageToPList(const QString& key, const QVariant& value)
{
    QVariantMap values;
    QFile file(PreferencesFile());
    if (file.open(QIODevice::ReadOnly)) {
        values = PListParser::parsePList(&file).toMap();
        file.close();
    }
    values.insert(key, value);
    return WriteToPList(values);
}

bool PListSerializer::WriteRecordPList(const QString& path, const QVariant& value)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "PListSerializer::WriteRecordPList: cannot write" << path << file.errorString();
        return false;
    }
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
    return device.write(text) == text.size();
}

QSettings::Format PListSerializer::settingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("plist"), PListParser::readSettings, PListSerializer::writeSettings);
    return format;
}
