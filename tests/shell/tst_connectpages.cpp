/*
 * Checks which page the device-connection widget shows while no phone takes part. Each test builds
 * its own widget, drives it by raising signals, clicking a button or calling slots directly, then
 * reads the current index of its page stack. A data-driven test builds the guide page alone under
 * several languages and looks at where its remedy text lands.
 */
#include "AppLanguage.h"
#include "CDevConnectGuide.h"
#include "DevConnectNullView.h"
#include "DeviceConnectModel.h"
#include "KVStyleButton.h"
#include "KVStyleLink.h"
#include "PageIndexes.h"
#include "TestEnvironment.h"

#include <QLabel>
#include <QMovie>
#include <QStackedWidget>
#include <QTest>

class TestConnectPages : public QObject
{
    Q_OBJECT

private slots:
    void startsOnNoDevicePage();
    void guideAndBack();
    void hiddenPagesIgnoreTheirButtons();
    void remedyPlacedForLongLanguages_data();
    void remedyPlacedForLongLanguages();

private:
    // Takes the stack nearest to the model in its object tree, which must exist since the result
    // is not checked for null.
    static int page(DeviceConnectModel& model) { return model.findChild<QStackedWidget*>()->currentIndex(); }
};

void TestConnectPages::startsOnNoDevicePage()
{
    DeviceConnectModel model;
    model.show();
    QCOMPARE(page(model), ConnectPages::NoDevice);
    auto* picture = model.findChild<DevConnectNullView*>()->findChild<QLabel*>(QStringLiteral("label_img"));
    // A failed check returns from the test, so the next line never follows a null movie.
    QVERIFY(picture->movie());
    QVERIFY(picture->movie()->fileName().endsWith(QLatin1String("device_not_connect.gif")));
}

void TestConnectPages::guideAndBack()
{
    DeviceConnectModel model;
    model.show();
    auto* link = model.findChild<DevConnectNullView*>()->findChild<QLabel*>(QStringLiteral("labelLink"));
    auto* back = model.findChild<CDevConnectGuide*>()->findChild<KVStyleButton*>(QStringLiteral("pushButtonBack"));
    // The second round shows that going back leaves the link and the button working.
    for (int round = 0; round < 2; ++round) {
        emit link->linkActivated(QStringLiteral("11"));
        QCOMPARE(page(model), ConnectPages::Guide);
        QVERIFY(model.findChild<CDevConnectGuide*>()->isVisible());
        back->click();
        QCOMPARE(page(model), ConnectPages::NoDevice);
    }
}

void TestConnectPages::hiddenPagesIgnoreTheirButtons()
{
    DeviceConnectModel model;
    model.show();
    // With Connecting current, neither page whose slot is called below is the one on show, so both
    // calls must leave the index alone.
    model.SwitchPage(ConnectPages::Connecting);
    auto* nullView = model.findChild<DevConnectNullView*>();
    nullView->slotDeviceTip(QStringLiteral("11"));
    QCOMPARE(page(model), ConnectPages::Connecting);
    model.findChild<CDevConnectGuide*>()->SlotPushButtonBackClicked();
    QCOMPARE(page(model), ConnectPages::Connecting);
}

void TestConnectPages::remedyPlacedForLongLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("moved");
    QTest::newRow("French") << "French" << true;
    QTest::newRow("German") << "German" << true;
    QTest::newRow("Dutch") << "Dutch" << true;
    // The language name is matched with its case: "French" moves the remedy, "french" does not.
    QTest::newRow("lower-case french") << "french" << false;
    QTest::newRow("Chinese") << "Chinese" << false;
}

void TestConnectPages::remedyPlacedForLongLanguages()
{
    QFETCH(QString, language);
    QFETCH(bool, moved);
    const QString saved = g_sAppLanguage;
    // The global is changed only while the guide is constructed and restored before any check,
    // since a failing check returns early and would leave it set for later rows.
    g_sAppLanguage = language;
    CDevConnectGuide guide;
    g_sAppLanguage = saved;
    auto* remedy = guide.findChild<KVStyleLink*>(QStringLiteral("labelCorvessa"));
    // Rows with moved false pass at any position other than (644, 9).
    QCOMPARE(remedy->pos() == QPoint(644, 9), moved);
    QVERIFY(remedy->text().contains(QLatin1String("Make sure iTunes can recognize it first.")));
    QVERIFY(!remedy->text().contains(QLatin1String("href")));
}

TIDRA_TEST_MAIN(TestConnectPages)
#include "tst_connectpages.moc"
