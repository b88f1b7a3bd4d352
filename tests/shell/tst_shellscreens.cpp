// Every screen of the shell as a user meets it, from start-up to the
// dialogs of the Help menu: each shows its texts and pictures whole. With
// TIDRA_SCREENSHOTS set to a folder each one is also saved there (the
// pictures in docs/screenshots).

#include "AppStartup.h"
#include "AutoUpdate.h"
#include "DeviceInfoWidget.h"
#include "DriverTrace.h"
#include "EraseTabPage.h"
#include "KVEraseAllDataModel.h"
#include "LayoutFitCheck.h"
#include "PageSequence.h"
#include "ProgramTranslation.h"
#include "Screenshot.h"
#include "ShellTestTools.h"
#include "libAutoUpdate.h"

#include <QLabel>
#include <QMenu>
#include <QStackedWidget>

using namespace ShellTest;

class TestShellScreens : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;

    void openWindow(const QByteArray& devices)
    {
        playProfile("{\"devices\": [" + devices + "]}");
        m_window.reset(new MainView(nullptr));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Checks the window as shown and saves it under the name.
    void look(QWidget* window, const QString& name)
    {
        QCoreApplication::processEvents();
        LayoutFitCheck::verify(window, __FILE__, __LINE__);
        Screenshot::save(window, name);
    }

    void triggerMenu(const QString& text)
    {
        for (QAction* action : m_window->findChild<QMenu*>(QStringLiteral("helpMenu"))->actions()) {
            if (action->text() == text)
                action->trigger();
        }
    }

    // Answers the next modal after a look at it.
    void lookAtNextModal(const QString& name, int result)
    {
        ModalGate::enqueue([this, name, result](QWidget* dialog) -> QVariant {
            Screenshot::save(dialog, name);
            return result;
        });
    }

private slots:
    void initTestCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
    }
    void cleanup()
    {
        finish(m_window);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }

    void withoutDevice()
    {
        openWindow(QByteArray());
        look(m_window.get(), QStringLiteral("shell_1_no_device"));
        auto* link = m_window->findChild<QLabel*>(QStringLiteral("labelLink"));
        QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("11")));
        QCOMPARE(page(m_window.get(), eDeviceConnectModel), 2);
        look(m_window.get(), QStringLiteral("shell_2_guide"));
        // The guide reads its pictures when it first shows.
        for (const char* name : {"labelPng1", "labelPng2", "labelPng3"})
            QVERIFY(!m_window->findChild<QLabel*>(QLatin1String(name))->pixmap(Qt::ReturnByValue).isNull());
    }

    void connecting()
    {
        openWindow(device("Anna's iPhone", R"("productType": "iPhone12,1", "connectMs": 600000)"));
        auto* stack = model(m_window.get(), eDeviceConnectModel)->findChild<QStackedWidget*>();
        PageSequence pages(stack);
        // The connecting page lasts only as long as the connection: it is
        // looked at the moment it is shown, whatever the machine's speed.
        bool looked = false;
        connect(stack, &QStackedWidget::currentChanged, &pages, [&](int shown) {
            if (shown != 1 || looked)
                return;
            looked = true;
            QCOMPARE(stack->currentIndex(), 1);
            LayoutFitCheck::verify(m_window.get(), __FILE__, __LINE__);
            Screenshot::save(m_window.get(), QStringLiteral("shell_3_connecting"));
        });
        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, DriverTrace::hangTimeout(600000));
        QVERIFY(looked);
        QCOMPARE(pages.shown().value(0), 1);
    }

    void readyDeviceWithItsModelName()
    {
        openWindow(device("Anna's iPhone", R"("productType": "iPhone12,1")"));
        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 20000);
        look(m_window.get(), QStringLiteral("shell_4_ready"));
        tabs(m_window.get()).at(eEraseAllDataModel)->click();
        auto* panel = KVEraseAllDataModel::GetInstance()->findChild<EraseTabPage*>()->findChild<DeviceInfoWidget*>();
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("labelName"))->text(), QStringLiteral("Anna's iPhone (iPhone 11)"));
        look(m_window.get(), QStringLiteral("shell_5_erase_all_data"));
    }

    // The modal dialogs are checked by the gate before their answer.
    void helpMenuDialogs()
    {
        openWindow(QByteArray());
        lookAtNextModal(QStringLiteral("shell_about"), 0);
        triggerMenu(QStringLiteral("&About"));
        lookAtNextModal(QStringLiteral("shell_security_level"), 0);
        triggerMenu(QStringLiteral("Set Security Level"));
        lookAtNextModal(QStringLiteral("shell_exit"), 8);
        triggerMenu(QStringLiteral("&Exit"));
        QCOMPARE(ModalGate::history().size(), 3);
    }

    void updateDialog()
    {
        openWindow(QByteArray());
        // Nothing listens there: the check fails at once.
        libAutoUpdate::SetServiceBase(QStringLiteral("http://127.0.0.1:9"));
        libAutoUpdate::SetAllowedSchemes({QStringLiteral("http")});
        auto* dialog = new AutoUpdate(m_window.get());
        dialog->show();
        look(dialog, QStringLiteral("shell_update_checking"));
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("label_what_new_text"));
        QTRY_VERIFY_WITH_TIMEOUT(!text->text().startsWith(QStringLiteral("Checking")), 30000);
        look(dialog, QStringLiteral("shell_update_failed"));
    }
};

TIDRA_TEST_MAIN(TestShellScreens)
#include "tst_shellscreens.moc"
