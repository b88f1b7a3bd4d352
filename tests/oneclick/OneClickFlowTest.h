#pragma once

// Base of the one-click flow tests: the main window of the test, its
// one-click pages, and the steps every flow test takes before and after
// each test function. Test classes derive from it and add their slots.

#include "AppPaths.h"
#include "AppStartup.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "ModalGate.h"
#include "OneClickTestTools.h"
#include "OneKeyCleanView.h"
#include "OneKeyClearPageIndex.h"
#include "ProgramGlobals.h"
#include "ProgramTranslation.h"

#include <QFile>
#include <QLabel>
#include <QObject>
#include <QSettings>

class OneClickFlowTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<MainView> m_window;

    KVOneKeyClearModel* oneClick() { return OneClickTest::model(m_window.get()); }
    int current() { return OneClickTest::page(m_window.get()); }
    template <typename Page>
    Page* pageAt(int index)
    {
        return qobject_cast<Page*>(oneClick()->Page(index));
    }
    void clickHome(const char* button)
    {
        pageAt<OneKeyCleanView>(ePageHome)->findChild<QPushButton*>(QLatin1String(button))->click();
    }
    static QString label(QWidget* page, const char* name)
    {
        return page->findChild<QLabel*>(QLatin1String(name))->text();
    }
    // The record the cleans keep for the test phone.
    static QString record(const char* key)
    {
        QSettings settings(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"), QSettings::IniFormat);
        return settings.value(QStringLiteral("cleanphone0001/") + QLatin1String(key)).toString();
    }

private slots:
    void initTestCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
    }
    void init()
    {
        ModalGate::clearAnswers();
        Delays::setScale(0.01);
        ProgramGlobals::reset();
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"));
    }
    void cleanup()
    {
        OneClickTest::playProfile(QByteArray());
        DriverTrace::waitForDeviceEvents();
        m_window.reset();
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        ModalGate::clearAnswers();
    }
};
