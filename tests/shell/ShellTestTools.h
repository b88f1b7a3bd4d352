#pragma once

// Helpers of the application-shell tests: device profiles, the parts of the
// main window a test looks at, and a window built against the simulated
// driver.

#include "DriverTrace.h"
#include "KVCustomNOButton.h"
#include "KVModel.h"
#include "KVTabControlWidget.h"
#include "KvDriverTesting.h"
#include "MainView.h"
#include "ModalGate.h"
#include "PageIndexes.h"
#include "ProgramGlobals.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>
#include <string>

namespace ShellTest {

// Writes a profile into the temporary folder and plays it.
inline void playProfile(const QByteArray& json)
{
    static int serial = 0;
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/profile%1.json").arg(++serial);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    file.close();
    QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());
}

inline void playNoDevice()
{
    playProfile(R"({"devices": []})");
}

// One device that arrives when the test plugs it; extra keys are appended.
inline QByteArray device(const char* name, const char* extra = "")
{
    return QByteArray(R"({"name": ")") + name + R"(", "arriveAfterMs": -1)" + (extra[0] ? ", " : "") + extra
           + "}";
}

inline QStackedWidget* modelStack(MainView* window)
{
    return window->findChild<QStackedWidget*>(QStringLiteral("widgetMain"));
}

// The model of a tab; one not built yet is built, on its first page.
inline KVModel* model(MainView* window, int index)
{
    return window->Model(index);
}

// The current page of a model.
inline int page(MainView* window, int index)
{
    return model(window, index)->findChild<QStackedWidget*>()->currentIndex();
}

inline KVTabControlWidget* tabBar(MainView* window)
{
    return window->findChild<KVTabControlWidget*>(QStringLiteral("widgetLeft"));
}

inline QList<KVCustomNOButton*> tabs(MainView* window)
{
    return tabBar(window)->findChildren<KVCustomNOButton*>();
}

// One bit per enabled tab.
inline int enabledTabs(MainView* window)
{
    int bits = 0;
    const QList<KVCustomNOButton*> buttons = tabs(window);
    for (int i = 0; i < buttons.size(); ++i)
        bits |= buttons.at(i)->isEnabled() ? 1 << i : 0;
    return bits;
}

inline bool traceHas(const std::string& line)
{
    for (const std::string& entry : KvDriverTesting::trace()) {
        if (entry.rfind(line, 0) == 0)
            return true;
    }
    return false;
}

// Lets the driver's last reports reach the window, then closes it; the
// next test starts without a device.
inline void finish(std::unique_ptr<MainView>& window)
{
    // A run the test left under way is cut off by the device going: the
    // window says so once no other modal is open (it looks again every
    // Delays::PollFloor), and only that is answered here.
    ModalGate::clearAnswers();
    bool told = false;
    ModalGate::enqueue([&told](QWidget* dialog) -> QVariant {
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("label"));
        if (!text || !text->text().contains(QLatin1String("did not finish"))) {
            QTest::qFail("an unexpected modal while the window closes", __FILE__, __LINE__);
            return 0;
        }
        told = true;
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
        return 4;
    });
    // Whether the window has a run the device's leaving cuts off.
    const bool cutOff = window && window->RemovalCutsOffRun();
    playNoDevice();
    DriverTrace::waitForDeviceEvents();
    if (cutOff && !QTest::qWaitFor([&told] { return told; }, 30000))
        QTest::qFail("the window did not tell of the run the device's leaving cut off", __FILE__, __LINE__);
    window.reset();
    ProgramGlobals::reset();
    ModalGate::clearAnswers();
}

} // namespace ShellTest
