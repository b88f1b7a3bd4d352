#pragma once

// Shared steps of the one-click tests: a device profile written for the
// test, the main window with the device connected, the one-click model and
// its pages, and screenshots.

#include "CController.h"
#include "CGlobalData.h"
#include "KVOneKeyClearModel.h"
#include "KvDriverTesting.h"
#include "LayoutFitCheck.h"
#include "MainView.h"
#include "Screenshot.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace OneClickTest
{
inline void playProfile(const QByteArray& devices)
{
    static int serial = 0;
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/oneclick%1.json").arg(++serial);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"devices\": [" + devices + "]}");
    file.close();
    QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());
}

// A 64 GB phone (about 24 GB used) that arrives when plugged, with data.
inline QByteArray phone(const QByteArray& data, const QByteArray& extra = QByteArray())
{
    return "{\"name\": \"Clean Phone\", \"deviceKey\": \"cleanphone0001\", \"arriveAfterMs\": -1, "
           "\"totalBytes\": 64000000000, \"systemBytes\": 8000000000, \"usedBytes\": 16000000000, \"data\": "
           + data + (extra.isEmpty() ? QByteArray() : ", " + extra) + "}";
}

inline KVOneKeyClearModel* model(MainView* window)
{
    return qobject_cast<KVOneKeyClearModel*>(window->Model(eOneKeyClearModel));
}

inline int page(MainView* window)
{
    return model(window)->CurrentPage();
}

inline QList<QPushButton*> tabButtons(MainView* window)
{
    return window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>();
}

inline bool tabsEnabled(MainView* window)
{
    const QList<QPushButton*> buttons = tabButtons(window);
    for (QPushButton* button : buttons) {
        if (!button->isEnabled())
            return false;
    }
    return !buttons.isEmpty();
}

// The device's free space as it reads now.
inline qint64 freeSpace()
{
    CController::GetInstance()->GetIOSDeviceDetailInfo();
    return CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace;
}

// The free space the program last read from the device (what the device
// panel shows), without reading it again.
inline qint64 shownFreeSpace()
{
    return CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace;
}

// The main window with the profile's first device connected and ready.
inline void openWindow(std::unique_ptr<MainView>& window, const QByteArray& device)
{
    playProfile(device);
    window.reset(new MainView);
    window->show();
    KvDriverTesting::plug(0);
    QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(window.get()), 30000);
    QCOMPARE(window->GetCurrentModelIndex(), 0);
    QCOMPARE(page(window.get()), 0);
    // Every page a run shows is checked as it comes.
    MainView* shown = window.get();
    QObject::connect(model(shown)->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly), &QStackedWidget::currentChanged, shown,
                     [shown] { LayoutFitCheck::verify(shown, __FILE__, __LINE__); });
}

// Checks that nothing on the window is clipped and that no animation sits
// on a ground of its own (a fault fails the running test at the caller's
// line) and, with TIDRA_SCREENSHOTS set to a folder, saves the window there
// as one_click_<name>.png (docs/screenshots).
// With doneAnimation, the picture waits until the finished page's success
// animation rests on its last frame (the tick drawn), a failure if it never
// does.
inline bool shoot(MainView* window, const QString& name, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE(), bool doneAnimation = false)
{
    if (!window)
        return false;
    QCoreApplication::processEvents();
    const bool fits = LayoutFitCheck::verify(window, file, line);
    const bool grounds = LayoutFitCheck::verifyPictureGrounds(window, file, line);
    const QString picture = QStringLiteral("one_click_") + name;
    if (!doneAnimation) {
        Screenshot::save(window, picture);
    } else if (!Screenshot::saveAtLastFrame(window, picture)) {
        QTest::qFail(qPrintable(picture + QStringLiteral(": the animation did not reach its last frame")), file, line);
        return false;
    }
    return fits && grounds;
}

// A finished page, pictured once its tick is drawn.
inline bool shootDone(MainView* window, const QString& name, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE())
{
    return shoot(window, name, file, line, true);
}
} // namespace OneClickTest
