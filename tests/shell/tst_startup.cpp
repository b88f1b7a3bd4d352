/*
 * Checks AppStartup's helpers one at a time: the 4k decision, the centring of a window, the
 * loading of translations and the skin's folders. The two translation tests work on real files,
 * which copyQm brings from the build folder to the executable's folder. They call removeQm before
 * and after, so that neither starts with files left by an earlier run.
 */
#include "AppPaths.h"
#include "AppStartup.h"
#include "CSkin.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTranslator>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void screenIs4k_data();
    void screenIs4k();
    void centredIgnoresAvailableOffset();
    void translationsNeedQtTexts();
    void translationsInstalled();
    void skinFolders();

private:
    void copyQm(const char* name);
    void removeQm();
};

void TestStartup::screenIs4k_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("is4k");
    // 1280 points at a ratio of 2 make 2560 pixels, so the size alone would not count as 4k.
    QTest::newRow("retina laptop") << 2 << 1280 << 800 << true;
    QTest::newRow("wide desktop") << 1 << 2560 << 1440 << true;
    // The limit is exclusive: 2500 is not yet 4k, while 2560 in the row above is.
    QTest::newRow("exactly 2500") << 1 << 2500 << 1600 << false;
    // The width stays below the limit here, so the height alone must be enough.
    QTest::newRow("tall desktop") << 1 << 1600 << 2600 << true;
    QTest::newRow("full HD") << 1 << 1920 << 1080 << false;
}

void TestStartup::screenIs4k()
{
    QFETCH(int, ratio);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, is4k);
    QCOMPARE(AppStartup::Is4kScreen(ratio, width, height), is4k);
}

void TestStartup::centredIgnoresAvailableOffset()
{
    // (1440 - 1013) / 2 gives 213 and (875 - 662) / 2 gives 106; the area's top of 25 is not
    // added.
    QCOMPARE(AppStartup::CentredPosition(QRect(0, 25, 1440, 875), QSize(1013, 662)), QPoint(213, 106));
    // A window larger than the area gets a negative position, rounded towards zero: -13 / 2 is -6.
    QCOMPARE(AppStartup::CentredPosition(QRect(0, 0, 1000, 600), QSize(1013, 662)), QPoint(-6, -31));
}

void TestStartup::copyQm(const char* name)
{
    const QString from = TestEnvironment::buildDir() + QLatin1Char('/') + QLatin1String(name);
    QVERIFY2(QFile::exists(from), qPrintable(from));
    // QFile::copy does not overwrite, so an old copy has to be removed first.
    QVERIFY(QFile::copy(from, AppPaths::executableDir() + QLatin1Char('/') + QLatin1String(name)));
}

void TestStartup::removeQm()
{
    QFile::remove(AppPaths::executableDir() + QStringLiteral("/Chinese.qm"));
    QFile::remove(AppPaths::executableDir() + QStringLiteral("/qt_zh_CN.qm"));
}

void TestStartup::translationsNeedQtTexts()
{
    removeQm();
    copyQm("Chinese.qm");
    QTranslator translator;
    AppStartup::LoadTranslators(&translator, qApp);
    QVERIFY(translator.isEmpty());
    QCOMPARE(QCoreApplication::translate("MainView", "Kelvaro tidradesk_tovi"), QStringLiteral("Kelvaro tidradesk_tovi"));
    removeQm();
}

void TestStartup::translationsInstalled()
{
    removeQm();
    copyQm("Chinese.qm");
    copyQm("qt_zh_CN.qm");
    {
        // The inner block ends the translator's life before the last check; its destructor takes
        // it out of the application.
        QTranslator translator;
        AppStartup::LoadTranslators(&translator, qApp);
        QVERIFY(!translator.isEmpty());
        QCOMPARE(QCoreApplication::translate("MainView", "Kelvaro tidradesk_tovi"), QStringLiteral("Kelvaro Tidra Pro"));
        QCOMPARE(QCoreApplication::translate("MainView", "Erase All Data"), QStringLiteral("Erase All Data"));
    }
    // A translator that is gone translates nothing more.
    QCOMPARE(QCoreApplication::translate("MainView", "Kelvaro tidradesk_tovi"), QStringLiteral("Kelvaro tidradesk_tovi"));
    removeQm();
}

void TestStartup::skinFolders()
{
    AppStartup::ConfigureSkin();
    // The flag is read on each GetImagePath call, so the folder changes without configuring the
    // skin again.
    g_bIsCurrent4k = true;
    QCOMPARE(gSkin.GetImagePath(), QStringLiteral(":/Resources/"));
    g_bIsCurrent4k = false;
    QCOMPARE(gSkin.GetImagePath(), QStringLiteral(":/Resources_2k/"));
    QCOMPARE(gSkin.GetBackupPath(),
             AppPaths::homeDir() + QStringLiteral("/Library/Application Support/kelvaro/backup/"));
    QCOMPARE(gSkin.GetTempFilePath(), AppPaths::homeDir() + QStringLiteral("/Library/Application Support/kelvaro/temp/"));
}

TIDRA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
