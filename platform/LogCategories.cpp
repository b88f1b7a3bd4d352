/*
 * Defines the categories that the header declares; the names given here are what logging rules
 * match.
 */
#include "LogCategories.h"

Q_LOGGING_CATEGORY(lcMain, "tidra.main")
Q_LOGGING_CATEGORY(lcController, "tidra.controller")
Q_LOGGING_CATEGORY(lcData, "tidra.data")
Q_LOGGING_CATEGORY(lcWidgets, "tidra.widgets")
Q_LOGGING_CATEGORY(lcEraseAll, "tidra.eraseall")
Q_LOGGING_CATEGORY(lcCommon, "tidra.common")
Q_LOGGING_CATEGORY(lcOneClick, "tidra.oneclick")
