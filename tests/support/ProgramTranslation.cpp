/*
 * Loads the Chinese translation and installs it in the application, once per process.
 */
#include "ProgramTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

bool ProgramTranslation::install()
{
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QStringLiteral(TIDRA_TRANSLATIONS_DIR "/Chinese.qm"))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    // Set only after a successful load, so a failed call can be repeated.
    translator = loaded;
    return true;
}
