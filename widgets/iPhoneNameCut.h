#pragma once

#include <QString>

// The device name, shortened in the middle when it is wider than 174 pixels
// in Avenir 12 px.
QString iPhoneNameCut(QString name);
