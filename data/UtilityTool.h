#pragma once

#include <QString>

// Device model names and the log calls of the controller and the pages.
class UtilityTool
{
public:
    UtilityTool() = delete;

    // The model name for a product type from "deviceType_config.xml" beside
    // the executable (else "deviceTypeConfig.xml"); "iPhone" when the type is
    // empty or not listed, or the file is missing or malformed.
    static QString ReadDeviceInfoFromXML(const QString& productType);

    // Take a printf-style line and write it nowhere.
    static void WriteToLogFile(const char* format, ...);
    static void WriteToOutputWindow(const char* format, ...);
};
