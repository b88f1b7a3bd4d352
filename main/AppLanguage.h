#pragma once

#include <QString>

// The interface language of this build ("Chinese"). It names the link file
// ("<language>_URL.xml") and lets pages pick layouts for longer texts.
extern QString g_sAppLanguage;
