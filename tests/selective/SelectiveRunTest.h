#pragma once

// Base of the whole-run tests of Erase Deleted Files and Erase Private Data:
// the window of the test with the phone connected, the feature's pages, and
// the steps every such test takes before and after each test function.

#include "SelectiveRunTools.h"

#include "AppStartup.h"
#include "ModalGate.h"
#include "ProgramTranslation.h"

#include <QList>
#include <QObject>

#include <memory>

class SelectiveRunTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<MainView> m_window;
    QList<int> m_pages;

    int page(int index) { return ScanFixture::currentPage(index); }
    void openWindow(const QByteArray& device) { SelectiveRun::openWindow(m_window, device); }
    KVScanResultView* scan(int index) { return SelectiveRun::scan(m_window.get(), index); }

private slots:
    void initTestCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
    }
    void init() { SelectiveRun::prepareRun(); }
    void cleanup()
    {
        SelectiveRun::closeWindow(m_window);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }
};
