/*
 * Keeps the security level in a small file and turns its text back into a level. Reads go through
 * ReadText, which has BoundedFile check the path first; the callers then interpret the text either
 * by exact digit or as a number, with different results for odd content.
 */
#include "LevelFile.h"

#include "AppPaths.h"
#include "BoundedFile.h"

#include <QFile>

#include <limits>

QString LevelFile::Path()
{
    return AppPaths::executableDir() + QStringLiteral("/Level");
}

LevelFile::ReadResult LevelFile::ReadText(QByteArray* text)
{
    QByteArray content;
    switch (BoundedFile::Check(Path())) {
    case BoundedFile::Missing:
        return eMissing;
    case BoundedFile::Refused:
        return eUnreadable;
    case BoundedFile::Regular:
        if (!BoundedFile::Read(Path(), &content))
            return eUnreadable;
        break;
    }
    const int nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    *text = content;
    return eRead;
}

bool LevelFile::Write(int level)
{
    // Written over whatever its size, but never through a FIFO or device.
    if (!BoundedFile::Usable(Path(), std::numeric_limits<qint64>::max()))
        return false;
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Holds for single digits: level 2 gives the character '2'.
    const char digit = char('0' + level);
    const bool written = file.write(&digit, 1) == 1;
    file.close();
    // The byte may still sit in QFile's buffer after write, so a full disk can show up as late as
    // the flush in close; the error is therefore read afterwards.
    return written && file.error() == QFileDevice::NoError;
}

void LevelFile::CreateDefault()
{
    QFile file(Path());
    if (file.exists())
        return;
    if (file.open(QIODevice::WriteOnly))
        file.write("1", 1);
}

int LevelFile::DialogLevel()
{
    QByteArray text;
    if (ReadText(&text) != eRead)
        return 1;
    if (text == "0")
        return 0;
    if (text == "2")
        return 2;
    return 1;
}

int LevelFile::ConfirmationNumber()
{
    CreateDefault();
    QByteArray text;
    if (ReadText(&text) != eRead)
        text = "1";
    return QString::fromLatin1(text).toInt(nullptr, 10);
}

int LevelFile::LevelOfNumber(int number)
{
    if (number == 0)
        return 0;
    if (number == 2)
        return 2;
    return 1;
}

int LevelFile::StartupLevel(int current)
{
    QByteArray text;
    if (ReadText(&text) != eRead)
        return current;
    // Text "02" is the number 2 and gives Low here, while DialogLevel finds no exact match and
    // gives Medium.
    return LevelOfNumber(QString::fromLatin1(text).toInt(nullptr, 10));
}
