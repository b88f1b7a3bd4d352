/*
 * Checks the values the skin hands out: fonts and colours by style number, the image folder and
 * the working folders. The tests share the global gSkin and the flag g_bIsCurrent4k, so init()
 * sets the font family, both image folders and the flag again before each test. Changes to these
 * made by one test therefore do not reach the next.
 */
#include "CSkin.h"
#include "TestEnvironment.h"

#include <QPixmap>
#include <QTest>

class TestSkin : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        gSkin.SetFontName(QStringLiteral("Avenir"));
        gSkin.SetImagePath(QStringLiteral(":/Resources/"));
        gSkin.SetImagePathEx(QStringLiteral(":/Resources_2k/"));
        g_bIsCurrent4k = false;
    }

    void newSkinIsEmpty()
    {
        // Uses an object of its own, because init() has already filled gSkin.
        const CSkin skin;
        QVERIFY(skin.GetImagePath().isEmpty());
        QVERIFY(skin.GetBackupPath().isEmpty());
        QVERIFY(skin.GetTempFilePath().isEmpty());
        QVERIFY(skin.GetTitleExText().isEmpty());
    }

    void fontTable_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("pixelSize");
        // The row number is the style and each row holds weight and pixel size: style 2 is weight
        // 62 at 15 pixels. The weights use the scale of Qt 5, where 50 is normal and 75 is bold.
        const int table[30][2] = {
            {50, 12}, {50, 11}, {62, 15}, {75, 14}, {50, 11}, {75, 11}, {50, 13}, {75, 13}, {50, 14}, {75, 14},
            {50, 15}, {75, 15}, {50, 16}, {75, 16}, {50, 17}, {75, 17}, {50, 18}, {75, 18}, {50, 19}, {75, 19},
            {50, 20}, {75, 20}, {50, 21}, {75, 21}, {50, 22}, {75, 22}, {50, 24}, {75, 24}, {75, 27}, {50, 28},
        };
        for (int i = 0; i < 30; ++i)
            QTest::addRow("style %d", i) << i << table[i][0] << table[i][1];
        // Styles outside 0 to 29 give weight 50 at 14 pixels, the same as style 8.
        QTest::newRow("30 is out of range") << 30 << 50 << 14;
        QTest::newRow("100 is out of range") << 100 << 50 << 14;
        QTest::newRow("-1 is out of range") << -1 << 50 << 14;
    }

    void fontTable()
    {
        QFETCH(int, style);
        QFETCH(int, weight);
        QFETCH(int, pixelSize);
        const QFont font = gSkin.GetFontStyle(CSkin::FontStyle(style));
        QCOMPARE(font.family(), QStringLiteral("Avenir"));
        QCOMPARE(font.weight(), weight);
        QCOMPARE(font.pixelSize(), pixelSize);
        QVERIFY(!font.italic());
        // Of the numbers tested, only style 28, the one with 27 pixels, asks for antialiasing.
        const bool antialias = font.styleStrategy() & QFont::PreferAntialias;
        QCOMPARE(antialias, style == 28);
    }

    void fontFollowsTheFamilySet()
    {
        gSkin.SetFontName(QStringLiteral("Lucida Grande"));
        QCOMPARE(gSkin.GetFontStyle(CSkin::FontStyle(8)).family(), QStringLiteral("Lucida Grande"));
    }

    void colourTable_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("colour");
        const QColor white(255, 255, 255);
        QTest::newRow("0") << 0 << white;
        QTest::newRow("1") << 1 << QColor(97, 108, 114);
        QTest::newRow("2") << 2 << white;
        QTest::newRow("3") << 3 << white;
        QTest::newRow("4") << 4 << QColor(204, 255, 238);
        QTest::newRow("5") << 5 << QColor(88, 88, 88);
        QTest::newRow("6") << 6 << QColor(85, 179, 104);
        QTest::newRow("7") << 7 << QColor(169, 169, 169);
        // Numbers outside 0 to 7 give white, on the negative side too.
        QTest::newRow("8 is out of range") << 8 << white;
        QTest::newRow("-3 is out of range") << -3 << white;
    }

    void colourTable()
    {
        QFETCH(int, style);
        QFETCH(QColor, colour);
        const QColor got = gSkin.GetColorStyle(CSkin::ColorStyle(style));
        QCOMPARE(got, colour);
        QCOMPARE(got.alpha(), 255);
    }

    void imageFolderFollowsTheScreenFlag()
    {
        // With the flag off, the folder set by SetImagePathEx() is used; with it on, the one set
        // by SetImagePath().
        QCOMPARE(gSkin.GetImagePath(), QStringLiteral(":/Resources_2k/"));
        g_bIsCurrent4k = true;
        QCOMPARE(gSkin.GetImagePath(), QStringLiteral(":/Resources/"));
        g_bIsCurrent4k = false;
    }

    void imageNamesWorkWithOrWithoutLeadingSlash()
    {
        gSkin.SetImagePathEx(QStringLiteral(":/skintest/"));
        const QPixmap plain(gSkin.GetImagePath() + QStringLiteral("tip_mark.png"));
        // The folder already ends in a slash, so this path contains two in a row and must still
        // load the same image.
        const QPixmap slashed(gSkin.GetImagePath() + QStringLiteral("/tip_mark.png"));
        // Two images that both failed to load would also compare equal, so the first must be a
        // real one.
        QVERIFY(!plain.isNull());
        QCOMPARE(slashed.toImage(), plain.toImage());
    }

    void workingFoldersAreKeptAsGiven()
    {
        gSkin.SetBackupPath(QStringLiteral("/tmp/export/"));
        gSkin.SetTempFilePath(QStringLiteral("/tmp/temp/"));
        // The text comes back unchanged, with its trailing slash.
        QCOMPARE(gSkin.GetBackupPath(), QStringLiteral("/tmp/export/"));
        QCOMPARE(gSkin.GetTempFilePath(), QStringLiteral("/tmp/temp/"));
    }
};

TIDRA_TEST_MAIN(TestSkin)
#include "tst_skin.moc"
