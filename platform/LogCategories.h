#pragma once

#include <QLoggingCategory>

// The program's debug lines, one category per subsystem ("tidra.<name>").
// All are on in the program; the tests turn them off unless QT_LOGGING_RULES
// asks for them (for example QT_LOGGING_RULES="tidra.controller.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcMain)
Q_DECLARE_LOGGING_CATEGORY(lcController)
Q_DECLARE_LOGGING_CATEGORY(lcData)
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
Q_DECLARE_LOGGING_CATEGORY(lcEraseAll)
Q_DECLARE_LOGGING_CATEGORY(lcCommon)
Q_DECLARE_LOGGING_CATEGORY(lcOneClick)
