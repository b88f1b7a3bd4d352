#pragma once

#include <QByteArray>
#include <QString>

// The security level stored beside the executable in the file "Level": one
// ASCII digit, "0" High, "1" Medium, "2" Low.
class LevelFile
{
public:
    enum ReadResult { eMissing, eUnreadable, eRead };

    static QString Path();
    // The whole file up to its first NUL byte.
    static ReadResult ReadText(QByteArray* text);
    // Writes the level's digit and nothing else; false when the file could
    // not be opened for writing.
    static bool Write(int level);
    // Creates the file with "1" when it does not exist.
    static void CreateDefault();

    // The level dialog's reading: the exact digit, Medium otherwise.
    static int DialogLevel();
    // The confirmation page's reading: creates the file when missing and
    // returns its text as a decimal number ("1" when it cannot be opened,
    // 0 for text that is not a number).
    static int ConfirmationNumber();
    // The level a confirmation page makes of a number: 0 High, 2 Low,
    // anything else Medium.
    static int LevelOfNumber(int number);
    // The level to start the program with: the file's level by the
    // confirmation page's rules, or `current` when there is no readable
    // file. Creates nothing.
    static int StartupLevel(int current);
};
