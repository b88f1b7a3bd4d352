/*
 * Picks one of four messages by error code, translates it and puts the code into it.
 */
#include "RestoreFailureText.h"

#include <QCoreApplication>

QString RestoreFailureText(int code)
{
    const char* text;
    switch (code) {
    case 1022:
        // QT_TRANSLATE_NOOP only marks the literal for translation and yields it unchanged; its
        // context must match the one passed to translate() below.
        text = QT_TRANSLATE_NOOP("DeviceRestartView", "Data erasing failed for unknown reason. Please restart the program and try it again. (Error code: %1)");
        break;
    case -40:
    case -36:
        text = QT_TRANSLATE_NOOP("DeviceRestartView", "Your iDevice doesn't have enough storage to process data. Please free up your device space and try it again. (Error code: %1)");
        break;
    case -35:
        text = QT_TRANSLATE_NOOP("DeviceRestartView", "Tidra Pro could not erase your device because it's locked with a passcode. You must enter your passcode on the device before it can be erased. (Error code: %1)");
        break;
    default:
        text = QT_TRANSLATE_NOOP("DeviceRestartView", "There may be unknown error with your iTunes. Please uninstall and reinstall iTunes to fix. Make sure you have the latest version of iTunes and try it again. (Error code: %1)");
        break;
    }
    // The lookup needs the source text with %1 still in it, so arg() comes last: for -36 the
    // English text ends in "(Error code: -36)".
    return QCoreApplication::translate("DeviceRestartView", text).arg(code);
}
