/*
 * Turns a backup error code into a translated message for the user. The switch picks an English
 * source text, which is then translated and completed with the code.
 */
#include "BackupFailureText.h"

#include <QCoreApplication>

QString BackupFailureText(int code)
{
    const char* text;
    // QT_TRANSLATE_NOOP only marks the literals for the translation tools and returns them
    // unchanged, so its context must equal the one passed to translate below.
    switch (code) {
    case 1022:
        text = QT_TRANSLATE_NOOP("BackupFailureText", "Data erasing failed for unknown reason. Please restart the program and try it again. (Error code: %1)");
        break;
    case -40:
        text = QT_TRANSLATE_NOOP("BackupFailureText", "Your iDevice doesn't have enough storage to process data. Please free up your device space and try it again. (Error code: %1)");
        break;
    case -38:
        text = QT_TRANSLATE_NOOP("BackupFailureText", "It failed to analyze your device. Please set up your iDevice first. Make sure you can access the Home screen and try it again. (Error code: %1)");
        break;
    case -36:
        text = QT_TRANSLATE_NOOP("BackupFailureText", "Your PC doesn't have enough storage for data processing. Please free up space in the disk which has the most available space and try it again. (Error code: %1)");
        break;
    case -35:
        text = QT_TRANSLATE_NOOP("BackupFailureText", "Tidra Pro could not erase your device because it's locked with a passcode. You must enter your passcode on the device before it can be erased. (Error code: %1)");
        break;
    case -19:
        text = QT_TRANSLATE_NOOP("BackupFailureText", "Please unlock your device and tap \"Trust\" from the pop-up alert on your device before you continue. (Error code: %1)");
        break;
    // Code 1003 has no case and would get this text too, which is why the model tests for it
    // beforehand.
    default:
        text = QT_TRANSLATE_NOOP("BackupFailureText", "There may be unknown error with your iTunes. Please uninstall and reinstall iTunes to fix. Make sure you have the latest version of iTunes and try it again. (Error code: %1)");
        break;
    }
    // The number goes in after the lookup, since the lookup needs the text with %1 intact. For -19
    // the message ends in "(Error code: -19)".
    return QCoreApplication::translate("BackupFailureText", text).arg(code);
}
