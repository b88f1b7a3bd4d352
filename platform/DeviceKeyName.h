#pragma once

#include <QString>

// The one rule that turns a device key into a folder or settings-group name,
// shared by the program and the simulated driver: ASCII letters, digits,
// "-" and "_" stay, every other character becomes "_", and an empty key is
// "_". The name never leaves the folder it is put in.
inline QString DeviceKeyName(const QString& key)
{
    if (key.isEmpty())
        return QStringLiteral("_");
    QString name = key;
    for (QChar& c : name) {
        const ushort u = c.unicode();
        const bool kept = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
                          || u == '_';
        if (!kept)
            c = QLatin1Char('_');
    }
    return name;
}
