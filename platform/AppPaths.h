#pragma once

#include <QString>

// Where the program keeps its files. The settings and link files live beside
// the executable; tests point that folder at a temporary one, either with
// setExecutableDir or with the environment variable TIDRA_APP_DIR.
class AppPaths
{
public:
    static QString executableDir();
    static void setExecutableDir(const QString& dir);

    // "<home>/Library/Application Support/kelvaro", the user's data folder.
    static QString applicationSupportDir();
    // The home folder (HOME, as Qt reads it).
    static QString homeDir();
};
