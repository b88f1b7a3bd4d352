#pragma once

// What the Erase All Data runs through the real main window share: device
// profiles for the simulated driver, the window with the feature open, the
// steps up to the backup, and the screenshots of each step.

#include "AppStartup.h"
#include "BackupFailureText.h"
#include "CGlobalData.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "EraseAllDataView.h"
#include "EraseTabPage.h"
#include "KVEraseAllDataModel.h"
#include "KvDriverTesting.h"
#include "LayoutFitCheck.h"
#include "LevelFile.h"
#include "MainView.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "PageIndexes.h"
#include "ProgramGlobals.h"
#include "ProgramTranslation.h"
#include "Screenshot.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace EraseAllFlow {
constexpr qint64 kTotal = 16000000000LL;
constexpr qint64 kSystem = 4000000000LL;

inline void playProfile(const QByteArray& devices)
{
    static int serial = 0;
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/flow%1.json").arg(++serial);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"devices\": [" + devices + "]}");
    file.close();
    QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());
}

// A small phone that arrives when plugged; extra keys are appended.
inline QByteArray phone(const QByteArray& extra = QByteArray())
{
    return "{\"name\": \"Flow Phone\", \"arriveAfterMs\": -1, \"totalBytes\": " + QByteArray::number(kTotal)
           + ", \"systemBytes\": " + QByteArray::number(kSystem) + ", \"usedBytes\": 3000000000"
           + (extra.isEmpty() ? QByteArray() : ", " + extra) + "}";
}

// A second phone, plugged by the test, with a key of its own.
inline const QByteArray kOtherPhone = "{\"name\": \"Other Phone\", \"deviceKey\": \"other-phone\", \"arriveAfterMs\": -1}";

inline bool traceHas(const QString& start)
{
    for (const std::string& line : KvDriverTesting::trace()) {
        if (QString::fromStdString(line).startsWith(start))
            return true;
    }
    return false;
}

// The driver's trace after the last line that starts with the marker.
inline QStringList traceAfter(const QString& marker)
{
    QStringList after;
    for (const std::string& line : KvDriverTesting::trace()) {
        const QString text = QString::fromStdString(line);
        if (text.startsWith(marker))
            after.clear();
        else
            after << text;
    }
    return after;
}

// The operations the driver ran, in order ("BackupDevData", "FillData", ...).
inline QStringList ranOperations()
{
    QStringList ops;
    for (const std::string& line : KvDriverTesting::trace()) {
        const QString text = QString::fromStdString(line);
        static const QRegularExpression erase(QStringLiteral("^(BackupDevData|EraseAllStep[1-4]|RestoreDevData|FillData)$"));
        const QString op = text.section(QLatin1Char(' '), 2, 2);
        if (text.startsWith(QStringLiteral("Run ")) && erase.match(op).hasMatch())
            ops << op;
    }
    return ops;
}

inline QStringList eraseOperations(int fills)
{
    QStringList ops{QStringLiteral("BackupDevData"), QStringLiteral("EraseAllStep1"), QStringLiteral("EraseAllStep2"),
                    QStringLiteral("EraseAllStep3"), QStringLiteral("EraseAllStep4"), QStringLiteral("RestoreDevData")};
    for (int i = 0; i < fills; ++i)
        ops << QStringLiteral("FillData");
    return ops;
}
class EraseAllFlowFixture : public QObject
{
protected:
    std::unique_ptr<MainView> m_window;
    QList<int> m_pages;
    int m_shot = 0;
    QString m_lastShot;

    KVEraseAllDataModel* model() { return qobject_cast<KVEraseAllDataModel*>(m_window->Model(eEraseAllDataModel)); }
    QStackedWidget* pages() { return model()->findChild<QStackedWidget*>(); }
    int page() { return pages()->currentIndex(); }

    // Every step of a run shows its texts and pictures whole. With
    // TIDRA_SCREENSHOTS set to a folder, the window is saved there at each
    // step (the pictures in docs/screenshots).
    void shoot(const QString& step)
    {
        if (!m_window)
            return;
        QCoreApplication::processEvents();
        LayoutFitCheck::verify(m_window.get(), __FILE__, __LINE__);
        LayoutFitCheck::verifyPictureGrounds(m_window.get(), __FILE__, __LINE__);
        QString run = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag())
            run += QLatin1Char('_') + QString::fromLatin1(QTest::currentDataTag()).toLower();
        run.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
        m_lastShot = QStringLiteral("erase_all_%1_%2_%3").arg(run).arg(++m_shot, 2, 10, QLatin1Char('0')).arg(step);
        Screenshot::saveAsItIs(m_window.get(), m_lastShot);
    }

    // The finished page's picture again once its tick has been drawn (the
    // page is shot as it comes, on the animation's first frame).
    bool shootFinishedAtLastFrame()
    {
        return m_lastShot.endsWith(QStringLiteral("_page%1").arg(EraseAllPages::Finished))
               && Screenshot::saveAtLastFrame(m_window.get(), m_lastShot);
    }

    bool tabsEnabled()
    {
        const QList<QPushButton*> buttons = m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>();
        for (QPushButton* button : buttons) {
            if (!button->isEnabled())
                return false;
        }
        return !buttons.isEmpty();
    }

    // The window with the device connected and Erase All Data shown.
    void openFeature(const QByteArray& device)
    {
        playProfile(device);
        m_window.reset(new MainView);
        m_window->show();
        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(), 30000);
        // The user picks the Erase All Data tab.
        m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>().at(1)->click();
        QCOMPARE(m_window->GetCurrentModelIndex(), 1);
        QCOMPARE(page(), EraseAllPages::Start);
        m_pages.clear();
        connect(pages(), &QStackedWidget::currentChanged, this, [this](int index) {
            m_pages << index;
            shoot(QStringLiteral("page%1").arg(index));
        });
        KvDriverTesting::clearTrace();
        m_shot = 0;
        shoot(QStringLiteral("start"));
    }

    void clickStart()
    {
        model()->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
    }

    // Start page, confirmation page and the typed "delete", up to the backup.
    void startErase()
    {
        clickStart();
        QCOMPARE(page(), EraseAllPages::Confirm);
        model()->m_pEraseAllDataSafe->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("delete"));
        shoot(QStringLiteral("typed"));
        answerMessageBox(1);
        model()->m_pEraseAllDataSafe->findChild<QPushButton*>(QStringLiteral("pushButton_erase"))->click();
        QCOMPARE(page(), EraseAllPages::Progress);
        QVERIFY(!tabsEnabled());
    }

    void setUpCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
    }
    // The level the program starts with: the Level file's, which the erase
    // pages read again when they are built.
    static void useLevel(int level)
    {
        QVERIFY(LevelFile::Write(level));
        MainView::s_iSetLevel = level;
    }

    void setUp()
    {
        ModalGate::clearAnswers();
        // The restart wait must outlast a slow machine; the driver keeps its own scale.
        Delays::setScale(0.05);
    }
    void tearDown()
    {
        playProfile(QByteArray());
        DriverTrace::waitForDeviceEvents();
        m_window.reset();
        ProgramGlobals::reset();
        useLevel(1);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        ModalGate::clearAnswers();
    }
};
} // namespace EraseAllFlow
