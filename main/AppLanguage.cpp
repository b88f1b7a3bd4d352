/*
 * Gives the shared language name its storage and its starting value.
 */
#include "AppLanguage.h"

QString g_sAppLanguage = QStringLiteral("Chinese");
